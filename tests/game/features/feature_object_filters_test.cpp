// Scene objects that go or stay on their first frame by feature flag.
#include "game/features/feature_object_filters.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"

namespace game {
namespace {

// Selects the component to attach in the loop's switch, since AddComponent needs its type written
// out at compile time.
enum class Filter { OnFeature, OnMissingFeature, KeepOnEnabled };

// survives is the expected answer after one frame. The KeepOnEnabled rows expect the same as the
// OnFeature rows: gone with the feature on, there with it off.
struct FilterCase {
  Filter filter;
  bool enabled;
  bool survives;
};

TEST(FeatureObjectFilterTest, SceneObjectsGoOrStayByFeatureOnTheirFirstFrame) {
  engine::SettingsStore store;  // memory only
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  const FilterCase cases[] = {
      {Filter::OnFeature, true, false},       {Filter::OnFeature, false, true},
      {Filter::OnMissingFeature, true, true}, {Filter::OnMissingFeature, false, false},
      {Filter::KeepOnEnabled, true, false},   {Filter::KeepOnEnabled, false, true},
  };
  for (const FilterCase& c : cases) {
    // A new runtime for each case, so Find cannot pick up a "Switched" object left by an earlier
    // one.
    engine::Runtime runtime;
    auto features = std::make_shared<FeaturesListConfig>(FeaturesListConfig{{{"banner", c.enabled}}});
    runtime.container().BindInstance(features);
    engine::GameObject& object = runtime.CreateObject("Switched");
    FeatureObjectFilter* filter = nullptr;
    switch (c.filter) {
      case Filter::OnFeature:
        filter = &object.AddComponent<DestroyGameobjectOnFeature>();
        break;
      case Filter::OnMissingFeature:
        filter = &object.AddComponent<DestroyGameobjectOnMissingFeature>();
        break;
      case Filter::KeepOnEnabled:
        filter = &object.AddComponent<KeepGameobjectOnEnabledFeature>();
        break;
    }
    // Must be set before the Step below, because the object goes or stays on that first frame.
    filter->requiredFeature = "banner";
    runtime.Step(1.0f / 60);
    // Looks the object up by name instead of using the reference, which may dangle once the frame
    // has destroyed it.
    EXPECT_EQ(runtime.Find("Switched") != nullptr, c.survives)
        << "filter " << static_cast<int>(c.filter) << " with the feature " << (c.enabled ? "on" : "off");
  }
}

}  // namespace
}  // namespace game
