// The skins on sale: for tooth skins and gem skins alike a price list (read by the number of priced
// skins owned, cyclically), a picture description per skin and what the skin is (a tooth material,
// a gem template's name); tooth skins also give the colour of the spots where gems go. The
// SkinsInstaller binds the one SkinsConfig. Index 8 of each kind is the skin a rewarded video
// unlocks. The content paints the pictures before the scene is built. Data and its JSON reading
// only; ownership, prices and unlocking are SkinsController's (game/economy).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "game/base/config_reader.h"
#include "game/config/material_config.h"

namespace game {

// The outline a skin's shop picture is painted in.
enum class SkinShape { Tooth, Round, Heart, Star, Moon, Skull, Drop };
std::span<const EnumName<SkinShape>> EnumNames(SkinShape);

// How a shop picture is painted: the outline, filled with one colour or, with several, with bands
// from top to bottom (a rainbow), and whether it sparkles.
struct SkinPicture {
  SkinShape shape = SkinShape::Tooth;
  std::vector<engine::Color> colors;
  bool sparkle = false;
};
void Read(ConfigReader& reader, SkinPicture& picture);

using SkinSprite = std::shared_ptr<const engine::Sprite>;

struct SkinsConfig {
  // The skin a rewarded video unlocks, never drawn and never priced.
  static constexpr int kVideoSkin = 8;
  // The shop grid holds nine cells, the video cell last.
  static constexpr std::size_t kLeastSkins = kVideoSkin + 1;

  // Teeth Skins
  std::vector<std::int32_t> teethSkinsCosts;
  std::vector<SkinPicture> teethSkinsPictures;  // written "teethSkinsSprites"
  std::vector<MaterialConfig> teethSkinsLooks;  // written "teethSkins"
  std::vector<engine::Color> teethSpotColorsForGems;
  // Gems Skins
  std::vector<std::int32_t> gemsSkinsCosts;
  std::vector<SkinPicture> gemSkinsPictures;  // written "gemSkinsSprites"
  std::vector<std::string> gemsSkins;         // gem template names

  // Made when the file is read: the material of each tooth skin, by index.
  std::vector<std::shared_ptr<engine::Material>> teethSkins;
  // Painted by the content before the scene is built, by index; empty until then.
  std::vector<SkinSprite> teethSkinsSprites;
  std::vector<SkinSprite> gemSkinsSprites;
};
// Refuses empty cost lists, fewer than nine skins of a kind and lists of one kind whose lengths
// differ, naming the field.
void Read(ConfigReader& reader, SkinsConfig& config);

// ---- The installer: binds its one config

class SkinsInstaller : public engine::Installer {
 public:
  // The installer asset the main scene loads ("assets/skins/skins_installer.json").
  static constexpr const char* kAsset = "skins/skins_installer";

  std::shared_ptr<SkinsConfig> _config;

  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, SkinsInstaller& installer);

}  // namespace game
