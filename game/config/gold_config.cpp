#include "game/config/gold_config.h"

namespace game {

void Read(ConfigReader& r, GoldConfig& c) {
  // A single fix paying more than this would make the skins' prices (hundreds) meaningless, and it
  // keeps a stage's pay, even multiplied by five, far from the balance's integer limit.
  constexpr Range kIncome{0, 1000};
  r.Field("plaqueRemovedIncome", c.plaqueRemovedIncome, kIncome);
  r.Field("cariesRemovedIncome", c.cariesRemovedIncome, kIncome);
  r.Field("decayRemovedIncome", c.decayRemovedIncome, kIncome);
  r.Field("decayReplacedIncome", c.decayReplacedIncome, kIncome);
  r.Field("bracesPlacedIncome", c.bracesPlacedIncome, kIncome);
  r.Field("goldPaintedIncome", c.goldPaintedIncome, kIncome);
  r.Field("toothEngravedIncome", c.toothEngravedIncome, kIncome);
  r.Field("toothSharpenedIncome", c.toothSharpenedIncome, kIncome);
  // A label that never moves would sit on the tool forever; one faster than 100 per second arrives
  // in its first frame.
  r.Field("floatingLabelMoveSpeed", c.floatingLabelMoveSpeed, Range{0.1, 100});
  // The canvas is about a thousand units across: farther than two of them leaves the screen.
  r.Field("floatingLabelInitialDistance", c.floatingLabelInitialDistance, Range{0, 2000});
  r.Field("floatingLabelInitialTime", c.floatingLabelInitialTime, Range{0, 10});
}

void GoldInstaller::InstallBindings(engine::Container& container) { container.BindInstance<GoldConfig>(config); }

void Read(ConfigReader& r, GoldInstaller& installer) { r.Field("config", installer.config, Required{}); }

}  // namespace game
