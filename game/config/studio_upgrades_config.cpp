/*
 * Turns the upgrades' JSON into one bound config: reading the installer fills its config, which
 * reads each entry of Upgrades, whose picture name is matched against the name table.
 * InstallBindings comes after that read, since it binds the pointer the read fills.
 */
#include "game/config/studio_upgrades_config.h"

#include <array>
#include <string>

namespace game {

std::span<const EnumName<StudioDecoration>> EnumNames(StudioDecoration) {
  // Static because the returned span only points at the table, which must outlive the call.
  static constexpr std::array<EnumName<StudioDecoration>, 8> kNames{{
      {"SmilePoster", StudioDecoration::SmilePoster},
      {"ToothPoster", StudioDecoration::ToothPoster},
      {"Monstera", StudioDecoration::Monstera},
      {"FloorLamp", StudioDecoration::FloorLamp},
      {"FishTank", StudioDecoration::FishTank},
      {"Rug", StudioDecoration::Rug},
      {"WallClock", StudioDecoration::WallClock},
      {"ToyShelf", StudioDecoration::ToyShelf},
  }};
  return kNames;
}

void Read(ConfigReader& r, StudioUpgrade& u) {
  // A cost of 0 would reach the upgrade with no stage won, and the bar would divide by it.
  r.Field("costInStages", u.costInStages, Required{}, Range{1, 1000});
  r.Field("unlockSpriteId", u.unlockSpriteId, Required{});
  r.Field("lockSpriteId", u.lockSpriteId);
  // Fills the enum, not the member named upgradeSprite, which stays null here.
  r.Field("upgradeSprite", u.upgradePicture, Required{});
}

std::string TraceValue(const StudioUpgrade& u) {
  // A default upgrade gives {"cost":1,"unlock":0,"lock":-1}; the picture is left out.
  return "{\"cost\":" + std::to_string(u.costInStages) + ",\"unlock\":" + std::to_string(u.unlockSpriteId) +
         ",\"lock\":" + std::to_string(u.lockSpriteId) + "}";
}

void Read(ConfigReader& r, StudioUpgradesConfig& c) { r.Array("Upgrades", c.Upgrades, Required{}); }

void StudioUpgradesInstaller::InstallBindings(engine::Container& container) {
  container.BindInstance<StudioUpgradesConfig>(config);
}

void Read(ConfigReader& r, StudioUpgradesInstaller& installer) { r.Field("config", installer.config, Required{}); }

}  // namespace game
