/*
 * Reads the shop's tooth and gem skins, which are kept as parallel lists where one index stands
 * for one skin. Once the fields are read, the list lengths are compared, and the tooth looks are
 * then turned into materials. Adding a tooth skin therefore means extending its picture and spot
 * colour lists too.
 */
#include "game/config/skins_config.h"

#include <array>

namespace game {

namespace {

// A price past this is no price a stage's tens of gold could ever reach.
constexpr Range kPrice{0, 1000000};

// A template because the compared lists hold different element types. With 5 pictures against 6
// looks, the message says the field "has 5 entries, but teethSkins has 6 skins".
template <typename T>
void RequireLength(ConfigReader& r, const char* field, const std::vector<T>& list, std::size_t skins,
                   const char* skinsField) {
  if (list.size() != skins)
    r.Fail(field, "has " + std::to_string(list.size()) + " entries, but " + skinsField + " has " +
                      std::to_string(skins) + " skins");
}

// The video skin's index is fixed in code, so a short list is reported here with both numbers in
// the message.
void RequireEnoughSkins(ConfigReader& r, const char* field, std::size_t skins) {
  if (skins < SkinsConfig::kLeastSkins)
    r.Fail(field, "has " + std::to_string(skins) + " skins; the shop needs at least " +
                      std::to_string(SkinsConfig::kLeastSkins) + " (the video skin is index " +
                      std::to_string(SkinsConfig::kVideoSkin) + ")");
}

}  // namespace

std::span<const EnumName<SkinShape>> EnumNames(SkinShape) {
  static constexpr std::array<EnumName<SkinShape>, 7> kNames{{
      {"Tooth", SkinShape::Tooth},
      {"Round", SkinShape::Round},
      {"Heart", SkinShape::Heart},
      {"Star", SkinShape::Star},
      {"Moon", SkinShape::Moon},
      {"Skull", SkinShape::Skull},
      {"Drop", SkinShape::Drop},
  }};
  return kNames;
}

void Read(ConfigReader& r, SkinPicture& picture) {
  r.Field("shape", picture.shape);
  r.Field("colors", picture.colors, Required{}, NonEmpty{});
  r.Field("sparkle", picture.sparkle);
}

void Read(ConfigReader& r, SkinsConfig& c) {
  r.Field("teethSkinsCosts", c.teethSkinsCosts, Required{}, NonEmpty{}, kPrice);
  // The asset's key says Sprites while the member says Pictures; the length check below reports
  // the key, as that is what the asset's editor sees.
  r.Array("teethSkinsSprites", c.teethSkinsPictures, Required{});
  r.Array("teethSkins", c.teethSkinsLooks, Required{});
  r.Field("teethSpotColorsForGems", c.teethSpotColorsForGems, Required{});
  r.Field("gemsSkinsCosts", c.gemsSkinsCosts, Required{}, NonEmpty{}, kPrice);
  r.Array("gemSkinsSprites", c.gemSkinsPictures, Required{});
  r.Field("gemsSkins", c.gemsSkins, Required{}, TemplateRef{});

  // These checks wait until all lists are read because they compare one with another.
  // teethSkinsLooks and gemsSkins set the expected lengths.
  RequireEnoughSkins(r, "teethSkins", c.teethSkinsLooks.size());
  RequireLength(r, "teethSkinsSprites", c.teethSkinsPictures, c.teethSkinsLooks.size(), "teethSkins");
  RequireLength(r, "teethSpotColorsForGems", c.teethSpotColorsForGems, c.teethSkinsLooks.size(), "teethSkins");
  RequireEnoughSkins(r, "gemsSkins", c.gemsSkins.size());
  RequireLength(r, "gemSkinsSprites", c.gemSkinsPictures, c.gemsSkins.size(), "gemsSkins");

  // Cleared first so that reading into a filled config does not append to old materials;
  // teethSkins[i] must stay the material of teethSkinsLooks[i].
  c.teethSkins.clear();
  for (const MaterialConfig& look : c.teethSkinsLooks) c.teethSkins.push_back(MakeMaterial(look));
}

void SkinsInstaller::InstallBindings(engine::Container& container) { container.BindInstance<SkinsConfig>(_config); }

void Read(ConfigReader& r, SkinsInstaller& installer) { r.Field("_config", installer._config, Required{}); }

}  // namespace game
