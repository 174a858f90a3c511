// The studio's upgrades in the order they are reached: each costs a number of won stages, makes
// one decoration of the studio visible and may hide another, and names the picture the upgrade
// window shows. The StudioUpgradesInstaller binds the one StudioUpgradesConfig. Data and its JSON
// reading only; the points, the level and the window are StudioUpgradesController's and
// StudioUpgradedWindow's (game/economy).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/di/container.h"
#include "engine/render/image.h"
#include "game/base/config_reader.h"

namespace game {

// The decorations the content builds and paints; each has its own picture.
enum class StudioDecoration { SmilePoster, ToothPoster, Monstera, FloorLamp, FishTank, Rug, WallClock, ToyShelf };
std::span<const EnumName<StudioDecoration>> EnumNames(StudioDecoration);

struct StudioUpgrade {
  std::int32_t costInStages = 1;    // won stages needed from the previous upgrade
  std::int32_t unlockSpriteId = 0;  // the decoration this upgrade shows
  std::int32_t lockSpriteId = -1;   // the decoration it hides; an id no decoration has hides nothing
  StudioDecoration upgradePicture = StudioDecoration::SmilePoster;  // written "upgradeSprite"
  // Painted by the content before the scene is built; null until then.
  std::shared_ptr<const engine::Sprite> upgradeSprite;
};
// Refuses a cost below one stage.
void Read(ConfigReader& reader, StudioUpgrade& upgrade);
// {"cost", "unlock", "lock"}
std::string TraceValue(const StudioUpgrade& upgrade);

struct StudioUpgradesConfig {
  std::vector<StudioUpgrade> Upgrades;
};
void Read(ConfigReader& reader, StudioUpgradesConfig& config);

// ---- The installer: binds its one config

class StudioUpgradesInstaller : public engine::Installer {
 public:
  // The installer asset the main scene loads ("assets/upgrades/studio_upgrades_installer.json").
  static constexpr const char* kAsset = "upgrades/studio_upgrades_installer";

  std::shared_ptr<StudioUpgradesConfig> config;

  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, StudioUpgradesInstaller& installer);

}  // namespace game
