// The shipped sound configs name only sounds the game makes, and the reader refuses a list with
// nothing to pick from or a name no sound answers to, at that field.
#include "game/config/audio_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/clip_library.h"
#include "game/base/config_reader.h"
#include "game/content/sounds.h"

namespace game {
namespace {

// Parses the file afresh on each call, so a caller may alter its copy freely. A file that cannot
// be read makes the parse throw.
nlohmann::json Shipped(const char* file) {
  std::ifstream in(std::string(SMILE_ASSETS_DIR) + "/audio/" + file);
  return nlohmann::json::parse(in);
}

TEST(AudioConfig, TheShippedConfigsNameTheGamesOwnSounds) {
  // Sounds are registered before anything is loaded, because the reader turns names into clips and
  // refuses a name it cannot find.
  content::RegisterSounds();
  AssetLoader loader;
  const auto sfx = loader.Load<SFXInstaller>(SFXInstaller::kAsset).config;
  ASSERT_NE(sfx, nullptr);
  EXPECT_GE(sfx->plaquePeeled.size(), 2u) << "a run of flakes does not repeat one sound";
  EXPECT_EQ(sfx->drillLoop->Name(), "sfx/drill_loop");
  EXPECT_EQ(sfx->drillWorking, nullptr) << "a tool sound nothing plays is left out";
  const auto music = loader.Load<MusicInstaller>(MusicInstaller::kAsset).config;
  ASSERT_NE(music, nullptr);
  EXPECT_GT(music->theme->LengthSeconds(), 10) << "a theme, not a jingle";
  EXPECT_LT(music->volume, 1) << "the music sits under the effects";
}

TEST(AudioConfig, EmptyListsUnknownSoundsAndMissingClipsAreRefusedAtTheirField) {
  content::RegisterSounds();
  AssetLoader loader;
  struct Case {
    const char* field;
    nlohmann::json value;  // null: the field is removed
    const char* pointer;   // empty when accepted
  };
  // "sfx/drill" is refused although "sfx/drill_loop" exists, so names must match whole. A bad
  // entry in a list is reported at the list, not at its index. The last row is the control: a
  // known name is accepted.
  const Case cases[] = {
      {"plaquePeeled", nlohmann::json::array(), "/plaquePeeled"},
      {"gemAttached", {"sfx/gem_sparkle_1", "sfx/no_such_sound"}, "/gemAttached"},
      {"drillLoop", "sfx/drill", "/drillLoop"},
      {"tapPositive", "", "/tapPositive"},
      {"toothFixed", nullptr, "/toothFixed"},
      {"goldEarned", 3, "/goldEarned"},
      {"engraverWorking", "sfx/tap_positive", ""},
  };
  for (const Case& c : cases) {
    // Each case starts from the full shipped document, so the one altered field is the only thing
    // that can be refused.
    nlohmann::json document = Shipped("sfx_config.json");
    if (c.value.is_null())
      document.erase(c.field);
    else
      document[c.field] = c.value;
    try {
      loader.Read<SFXConfig>(document, "audio/x.json");
      // Reached when nothing was thrown, which is right just for a case with an empty pointer.
      EXPECT_STREQ(c.pointer, "") << c.field << " was accepted";
    } catch (const ConfigError& error) {
      EXPECT_EQ(error.Pointer(), c.pointer) << c.field << ": " << error.what();
    }
  }
  // In turn: an unknown clip, a volume above the allowed range, and a document without its theme.
  const char* bad[] = {R"({"theme": "music/none"})", R"({"theme": "music/theme", "volume": 1.5})", "{}"};
  for (const char* document : bad)
    EXPECT_THROW(loader.Read<MusicConfig>(nlohmann::json::parse(document), "audio/m.json"), ConfigError) << document;
}

}  // namespace
}  // namespace game
