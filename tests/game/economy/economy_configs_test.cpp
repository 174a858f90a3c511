// The shipped skins and upgrades files read as the shop expects (nine skins a kind, the first tooth
// skin gold, prices in the hundreds ending with nothing left to buy), and the readers refuse what
// would break the shop or the upgrade bar at the field that is wrong.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/base/config_reader.h"
#include "game/config/skins_config.h"
#include "game/config/studio_upgrades_config.h"

namespace game {
namespace {

using nlohmann::json;

TEST(EconomyConfigs, TheShippedSkinsSellEightSkinsAKindInTheHundredsWithTheFirstToothSkinGold) {
  AssetLoader loader;
  // The material values and prices are checked on what the loader returns, so a shipped file that
  // no longer passes the reader's own checks fails this test as well.
  const SkinsConfig& skins = *loader.Load<SkinsInstaller>(SkinsInstaller::kAsset)._config;
  ASSERT_EQ(skins.teethSkins.size(), 9u);
  ASSERT_EQ(skins.gemsSkins.size(), 9u);
  EXPECT_EQ(skins.teethSkins[0]->name, "Gold Skin") << "grills and replacement teeth show gold from the start";
  EXPECT_EQ(skins.teethSkins[0]->GetFloat(engine::Material::kMetallic), 1) << "gold reads as metal";
  for (const auto* costs : {&skins.teethSkinsCosts, &skins.gemsSkinsCosts}) {
    // Seven skins to buy after the free first one: entries 1..7 are prices, entry 8 says sold out.
    ASSERT_EQ(costs->size(), 9u);
    // The index is the number of skins already owned, so entry 1 is the price of the second skin.
    // The bounds allow 100 to 999.
    for (std::size_t owned = 1; owned < 8; ++owned) {
      EXPECT_GE((*costs)[owned], 100) << owned;
      EXPECT_LT((*costs)[owned], 1000) << owned;
    }
    EXPECT_EQ((*costs)[8], 0);
  }
  const StudioUpgradesConfig& upgrades = *loader.Load<StudioUpgradesInstaller>(StudioUpgradesInstaller::kAsset).config;
  ASSERT_FALSE(upgrades.Upgrades.empty());
  // Sprite ids count from 1 in list order: the upgrade at index 0 needs id 1 and the next one id
  // 2. A gap, a repeat or a swapped pair fails here.
  for (std::size_t k = 0; k < upgrades.Upgrades.size(); ++k) EXPECT_EQ(upgrades.Upgrades[k].unlockSpriteId, k + 1);
}

// A skins document with `kind` skins of each kind, the lists as long as the skins.
json SkinsDocument(int teeth, int gems) {
  // Both cost lists stay two entries long whatever the counts. The cases with nine, ten and twelve
  // skins are accepted like this, so the reader does not tie the number of prices to the number of
  // skins.
  json doc = {{"teethSkinsCosts", {0, 100}}, {"gemsSkinsCosts", {0, 50}}};
  // Indexing a missing key creates a null value, and push_back turns that into an array. With a
  // count of 0 the lists would therefore be absent from the document and not empty.
  for (int i = 0; i < teeth; ++i) {
    doc["teethSkinsSprites"].push_back({{"colors", {"#ffffff"}}});
    doc["teethSkins"].push_back({{"name", "Skin"}, {"color", "#ffffff"}});
    doc["teethSpotColorsForGems"].push_back("#ff0000");
  }
  for (int i = 0; i < gems; ++i) {
    doc["gemSkinsSprites"].push_back({{"shape", "Heart"}, {"colors", {"#ff0000"}}});
    doc["gemsSkins"].push_back("Gem");
  }
  return doc;
}

TEST(EconomyConfigs, TheSkinsReaderRefusesEmptyCostsShortListsAndUnequalLengthsAtTheirField) {
  struct Case {
    const char* what;
    json document;
    const char* field;  // empty when accepted
  };
  // Each refused document starts from the accepted one with nine skins a kind and breaks one
  // thing, so the reported field can be traced to that change.
  json emptyCosts = SkinsDocument(9, 9);
  emptyCosts["teethSkinsCosts"] = json::array();
  json negativePrice = SkinsDocument(9, 9);
  negativePrice["gemsSkinsCosts"] = {0, -5};
  json missingSpot = SkinsDocument(9, 9);
  // Leaves eight spot colours for nine tooth skins. The error is expected at the list whose length
  // does not match, not at teethSkins.
  missingSpot["teethSpotColorsForGems"].erase(0);
  json extraPicture = SkinsDocument(9, 9);
  // The added picture has its colours, so what is wrong is the count: ten pictures for nine gem
  // skins.
  extraPicture["gemSkinsSprites"].push_back({{"colors", {"#000000"}}});
  json noColours = SkinsDocument(9, 9);
  noColours["teethSkinsSprites"][2]["colors"] = json::array();
  json fullMetal = SkinsDocument(9, 9);
  // Both values sit exactly on a bound, 1 for metallic and 0 for iridescence, and must be
  // accepted; 1.5 and -0.2 below lie just outside the allowed range.
  fullMetal["teethSkins"][0]["metallic"] = 1;
  fullMetal["teethSkins"][8]["iridescence"] = 0;
  json tooMetal = SkinsDocument(9, 9);
  tooMetal["teethSkins"][3]["metallic"] = 1.5;
  json negativeShimmer = SkinsDocument(9, 9);
  negativeShimmer["teethSkins"][8]["iridescence"] = -0.2;
  const Case cases[] = {
      {"nine a kind", SkinsDocument(9, 9), ""},
      {"more than nine", SkinsDocument(12, 10), ""},
      {"no tooth prices", emptyCosts, "/teethSkinsCosts"},
      {"a negative price", negativePrice, "/gemsSkinsCosts/1"},
      {"eight tooth skins: no video cell", SkinsDocument(8, 9), "/teethSkins"},
      {"eight gem skins", SkinsDocument(9, 8), "/gemsSkins"},
      {"a spot colour short", missingSpot, "/teethSpotColorsForGems"},
      {"a picture too many", extraPicture, "/gemSkinsSprites"},
      {"a picture without colours", noColours, "/teethSkinsSprites/2/colors"},
      {"metal and shimmer at their edges", fullMetal, ""},
      {"more than full metal", tooMetal, "/teethSkins/3/metallic"},
      {"a negative shimmer", negativeShimmer, "/teethSkins/8/iridescence"},
  };
  AssetLoader loader;
  // Either outcome is checked. A document wrongly accepted reaches EXPECT_STREQ with a non-empty
  // field, and one wrongly refused lands in the catch, where its pointer is compared with the
  // empty field.
  for (const Case& c : cases) {
    try {
      const auto read = loader.Read<SkinsConfig>(c.document, "skins/x.json");
      EXPECT_STREQ(c.field, "") << c.what << " was accepted";
      // This has to stop the test, because the loop below uses one index for both lists.
      ASSERT_EQ(read.teethSkins.size(), read.teethSkinsLooks.size()) << "one material per tooth skin";
      for (std::size_t i = 0; i < read.teethSkins.size(); ++i) {
        // The look read from the file must arrive unchanged in the material built from it,
        // including the edge values of the accepted documents.
        EXPECT_EQ(read.teethSkins[i]->GetFloat(engine::Material::kMetallic), read.teethSkinsLooks[i].metallic);
        EXPECT_EQ(read.teethSkins[i]->GetFloat(engine::Material::kIridescence), read.teethSkinsLooks[i].iridescence);
      }
    } catch (const ConfigError& error) {
      EXPECT_EQ(error.Pointer(), c.field) << c.what << ": " << error.what();
      // The name passed to Read is only a label for errors here, since the document is already in
      // memory.
      EXPECT_EQ(error.File(), "skins/x.json");
    }
  }
}

TEST(EconomyConfigs, AnUpgradeCostingNoStageIsRefusedAtItsField) {
  struct Case {
    const char* document;
    const char* field;
  };
  // In the second row the first upgrade is valid, so the pointer has to name index 1 and not
  // simply the first entry. The last two rows show that unlockSpriteId has no default and that an
  // unknown sprite name is refused.
  const Case cases[] = {
      {R"({"Upgrades": [{"costInStages": 1, "unlockSpriteId": 1, "upgradeSprite": "Rug"}]})", ""},
      {R"({"Upgrades": [{"costInStages": 2, "unlockSpriteId": 1, "upgradeSprite": "Rug"},
                        {"costInStages": 0, "unlockSpriteId": 2, "upgradeSprite": "Rug"}]})",
       "/Upgrades/1/costInStages"},
      {R"({"Upgrades": [{"costInStages": -3, "unlockSpriteId": 1, "upgradeSprite": "Rug"}]})",
       "/Upgrades/0/costInStages"},
      {R"({"Upgrades": [{"costInStages": 1, "upgradeSprite": "Rug"}]})", "/Upgrades/0/unlockSpriteId"},
      {R"({"Upgrades": [{"costInStages": 1, "unlockSpriteId": 1, "upgradeSprite": "Sofa"}]})",
       "/Upgrades/0/upgradeSprite"},
  };
  AssetLoader loader;
  for (const Case& c : cases) {
    try {
      // The result is dropped, as the test asks only whether the read throws and at which field.
      loader.Read<StudioUpgradesConfig>(json::parse(c.document), "upgrades/x.json");
      EXPECT_STREQ(c.field, "") << c.document << " was accepted";
    } catch (const ConfigError& error) {
      EXPECT_EQ(error.Pointer(), c.field) << c.document << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace game
