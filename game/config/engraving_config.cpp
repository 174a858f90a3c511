/*
 * Reads the engraving's spot patterns and gem tuning and binds them as one config. GetView later
 * searches the patterns read here by id.
 */
#include "game/config/engraving_config.h"

#include <algorithm>

namespace game {

void Read(ConfigReader& r, EngravingViewEntry& entry) {
  r.Field("id", entry.id, Required{}, NonEmpty{});
  r.Field("view", entry.view, Required{}, TemplateRef{});
}

const EngravingViewEntry* EngravingConfig::GetView(const std::string& id) const {
  const auto found = std::find_if(_engravingViews.begin(), _engravingViews.end(),
                                  [&id](const EngravingViewEntry& entry) { return entry.id == id; });
  // Points into _engravingViews, so the result holds only while that vector is left unchanged.
  return found != _engravingViews.end() ? &*found : nullptr;
}

void Read(ConfigReader& r, EngravingConfig& c) {
  r.Array("_engravingViews", c._engravingViews);
  r.Field("gemAppearDistance", c.gemAppearDistance, Range{0, 5});
  r.Field("gemFlyInSpeed", c.gemFlyInSpeed, Range{0, 100});
  r.Field("raycastDistance", c.raycastDistance, Range{0, 10});
  r.Field("gemPlaceDelayTimer", c.gemPlaceDelayTimer, Range{0, 10});
  // The lower bound stays above 0 because this also scales the collider's radius, which 0 would
  // shrink to nothing.
  r.Field("gemScale", c.gemScale, Range{0.01, 10});
  // The range admits 10, but the check below then fails: the maximum distance also ends at 10 and
  // has to be greater.
  r.Field("gemPerfectDistance", c.gemPerfectDistance, Range{0, 10});
  r.Field("gemMaximumDistance", c.gemMaximumDistance, Range{0, 10});
  // The score runs from the maximum distance down to the perfect one; equal or reversed bounds
  // leave it no range to run over.
  if (c.gemMaximumDistance <= c.gemPerfectDistance) r.Fail("gemMaximumDistance", "must be above gemPerfectDistance");
}

void EngravingInstaller::InstallBindings(engine::Container& container) {
  container.BindInstance<EngravingConfig>(config);
}

void Read(ConfigReader& r, EngravingInstaller& installer) { r.Field("config", installer.config, Required{}); }

}  // namespace game
