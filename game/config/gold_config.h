// The gold tuning: what each fixed issue pays and how the floating "$" labels fly. The
// GoldInstaller binds the one GoldConfig. Data and its JSON reading only; the balance and the
// income rules live in game/economy (GoldController).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/di/container.h"
#include "game/base/config_reader.h"

namespace game {

// ---- The tuning (defaults are those of a newly created asset)

struct GoldConfig {
  std::int32_t plaqueRemovedIncome = 1;      // a tooth's plaque cleaned
  std::int32_t cariesRemovedIncome = 1;      // a cavity filled
  std::int32_t decayRemovedIncome = 1;       // a decayed tooth pulled out
  std::int32_t decayReplacedIncome = 1;      // the new tooth set in its place
  std::int32_t bracesPlacedIncome = 1;       // a bracket attached
  std::int32_t goldPaintedIncome = 1;        // a golden grill applied
  std::int32_t toothEngravedIncome = 1;      // the engraving stage at full accuracy
  std::int32_t toothSharpenedIncome = 1;     // a tooth shaped
  float floatingLabelMoveSpeed = 5;          // approach rate of a label's scale and position, per second
  float floatingLabelInitialDistance = 300;  // canvas units a label first flies out from its start
  float floatingLabelInitialTime = 1;        // seconds a label stays up before it shrinks and flies away
};
void Read(ConfigReader& reader, GoldConfig& config);

// ---- The installer: binds its one config

class GoldInstaller : public engine::Installer {
 public:
  // The installer asset the main scene loads ("assets/gold/gold_installer.json").
  static constexpr const char* kAsset = "gold/gold_installer";

  std::shared_ptr<GoldConfig> config;

  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, GoldInstaller& installer);

}  // namespace game
