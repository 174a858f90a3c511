// The debug windows as testers use them: the feature toggles start from each feature's effective
// state, any change stores every toggle, Reset stores no key; the inspector lists an asset's
// fields on first opening and takes edits through the reader's checks; the keys open and close
// the windows; a release build keeps them away.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_find.h"
#include "game/config/feature_flags.h"
#include "game/config/features_list_config.h"
#include "game/debug/debug_screens.h"
#include "game/debug/debug_window_keys.h"
#include "game/debug/scriptable_inspector.h"
#include "game/ui/window.h"

namespace game {
namespace {

// One scalar that can be edited and one list, which the inspector shows as read-only text.
struct Tuning {
  float speed = 2;
  std::vector<int> ids{11, 21};
};
void Read(ConfigReader& r, Tuning& t) {
  r.Field("speed", t.speed, Range{0, 10});
  r.Field("ids", t.ids);
}

class DebugWindowsTest : public ::testing::Test {
 protected:
  // A sixteenth of a second is exact in a float, so frame times add up without rounding.
  static constexpr float kFrame = 1.0f / 16;

  // The order matters: the build flag, the bound configs and the stored value are in place before
  // BuildDebugScreens and the first frame, which turn them into windows and toggles.
  explicit DebugWindowsTest(bool development = true) {
    engine::Application::SetDevelopmentBuild(development);
    engine::Input::Reset();
    // The three entries cover a feature on in the list, one off in the list, and one off in the
    // list but switched on by the value stored below.
    features->featuresList = {{"on_by_default", true}, {"off_by_default", false}, {"stored_on", false}};
    runtime.container().BindInstance(features);
    auto inspected = std::make_shared<ScriptableInspectorConfig>();
    // The inspector gets the same object that the fixture keeps, so a test can see an edit
    // directly in tuning->speed.
    inspected->configs.push_back(Inspect("tuning", tuning));
    runtime.container().BindInstance(inspected);
    store.SetInt("stored_on", 1);
    canvas = &content::BuildDebugScreens(runtime);
    runtime.Step(kFrame);
  }
  ~DebugWindowsTest() override {
    // The build flag and the input state are shared by the whole process, so they are put back for
    // the tests that follow.
    engine::Application::SetDevelopmentBuild(_development);
    engine::Input::Reset();
  }

  void Press(engine::KeyCode key) {
    // The key state is set first and then one frame runs, in which the window keys can react to
    // it.
    engine::Input::PressKey(key);
    runtime.Step(kFrame);
  }
  Window& WindowNamed(const char* name) { return *runtime.Find(name)->GetComponent<Window>(); }
  engine::ui::Toggle& ToggleOf(const std::string& feature) {
    return *engine::ui::FindToggle(runtime, "FeatureToggle_" + feature);
  }
  // An absent key gives an empty optional, which keeps "stored as 0" apart from "not stored"; the
  // Reset test depends on that difference.
  std::map<std::string, std::optional<int>> Stored() const {
    std::map<std::string, std::optional<int>> stored;
    for (const FeaturesDefinitions& entry : features->featuresList)
      stored[entry.FeatureId] = store.TryGetInt(entry.FeatureId);
    return stored;
  }

  // Members are destroyed in reverse order, so the runtime goes before the binding, and the
  // binding before the store. The scene therefore does not outlive the store it writes to.
  engine::SettingsStore store;
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  engine::Runtime runtime;
  std::shared_ptr<FeaturesListConfig> features = std::make_shared<FeaturesListConfig>();
  std::shared_ptr<Tuning> tuning = std::make_shared<Tuning>();
  engine::GameObject* canvas = nullptr;

 private:
  // Member initializers run before the constructor's body, so this holds the flag as it was before
  // the fixture changed it.
  bool _development = engine::Application::IsDevelopmentBuild();
};

TEST_F(DebugWindowsTest, TogglesStartFromEachFeaturesEffectiveState) {
  EXPECT_TRUE(ToggleOf("on_by_default").IsOn());
  EXPECT_FALSE(ToggleOf("off_by_default").IsOn());
  EXPECT_TRUE(ToggleOf("stored_on").IsOn());
}

TEST_F(DebugWindowsTest, ATouchedToggleStoresEveryToggleAndResetStoresNone) {
  EXPECT_FALSE(ToggleOf("off_by_default").Click()) << "a closed window takes no touches";
  Press(DebugWindowKeys::kFeaturesKey);
  ASSERT_TRUE(ToggleOf("off_by_default").Click());
  using Stored = std::map<std::string, std::optional<int>>;
  // One click stores the untouched toggles too, each with the state it shows: on_by_default gets
  // its 1 although nobody pressed it. The local alias hides the fixture's method of the same name,
  // hence the explicit this.
  EXPECT_EQ(this->Stored(), (Stored{{"on_by_default", 1}, {"off_by_default", 1}, {"stored_on", 1}}));
  ASSERT_TRUE(ToggleOf("on_by_default").Click());
  EXPECT_EQ(this->Stored(), (Stored{{"on_by_default", 0}, {"off_by_default", 1}, {"stored_on", 1}}));
  // The stored 0 wins over the list, which still says true.
  EXPECT_FALSE(IsFeatureEnabled(*features, "on_by_default"));

  ASSERT_TRUE(engine::ui::FindButton(runtime, "DebugFeaturesResetButton")->Click());
  // Empty braces are empty optionals: the keys are gone, not set to 0.
  EXPECT_EQ(this->Stored(), (Stored{{"on_by_default", {}}, {"off_by_default", {}}, {"stored_on", {}}}));
  // The features follow the list again, and the toggles show it.
  EXPECT_TRUE(ToggleOf("on_by_default").IsOn());
  // Its 1 was put into the store by the fixture and has been removed with the others, so the
  // list's false counts again.
  EXPECT_FALSE(ToggleOf("stored_on").IsOn());
}

TEST_F(DebugWindowsTest, KeysOpenAndCloseTheWindowsOneAtATime) {
  Window& featuresWindow = WindowNamed("DebugFeaturesWindow");
  Window& inspector = WindowNamed("DebugInspectorWindow");
  struct Step {
    engine::KeyCode key;
    bool features, inspector;
  };
  // The steps run on the same windows, each from the state the last one left. Opening the
  // inspector closes the features window, pressing the same key again leaves both closed, and the
  // features key then works in the same two ways.
  const Step steps[] = {{DebugWindowKeys::kFeaturesKey, true, false},
                        {DebugWindowKeys::kInspectorKey, false, true},
                        {DebugWindowKeys::kInspectorKey, false, false},
                        {DebugWindowKeys::kFeaturesKey, true, false},
                        {DebugWindowKeys::kFeaturesKey, false, false}};
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(featuresWindow.IsOpened(), step.features);
    EXPECT_EQ(inspector.IsOpened(), step.inspector);
  }
}

TEST_F(DebugWindowsTest, TheInspectorListsOnFirstOpeningAndEditsGoThroughTheReader) {
  auto* list = canvas->GetComponentInChildren<ScriptableInspectorList>(true);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->Fields().empty()) << "nothing is built before the window first opens";
  Press(DebugWindowKeys::kInspectorKey);
  runtime.Step(kFrame);  // the list's first frame
  ASSERT_EQ(list->Fields().size(), 2u);
  ScriptableInspectorFieldWidget& speed = *list->FindField("tuning", "", "/speed");
  ScriptableInspectorFieldWidget& ids = *list->FindField("tuning", "", "/ids");
  EXPECT_EQ(speed.field->GetText(), "2");
  EXPECT_EQ(ids.field->GetText(), "[11, 21]");
  EXPECT_FALSE(ids.field->Interactable()) << "lists are read-only";

  // Setting the text is enough to apply the edit; the input does not have to be left first.
  speed.field->SetText("7.5");
  EXPECT_EQ(tuning->speed, 7.5f) << "an edit inside the range applies at once";
  EXPECT_EQ(speed.LastRefusal(), "");
  speed.field->SetText("12");
  EXPECT_EQ(tuning->speed, 7.5f) << "outside the range it is refused";
  EXPECT_EQ(speed.LastRefusal(), "expected a value in [0, 10], got 12");
  EXPECT_EQ(speed.details->GetText(), "expected a value in [0, 10], got 12");
  // Going in and out of the input stands for a tester finishing the edit, after which the refused
  // 12 gives way to the value in force.
  speed.field->ActivateInputField();
  speed.field->DeactivateInputField();
  EXPECT_EQ(speed.field->GetText(), "7.5") << "leaving the input shows the value that stayed";
}

class ReleaseDebugWindowsTest : public DebugWindowsTest {
 protected:
  // The flag has to go through the base constructor, because the screens are already built when
  // this body runs.
  ReleaseDebugWindowsTest() : DebugWindowsTest(false) {}
};

TEST_F(ReleaseDebugWindowsTest, AReleaseBuildKeepsTheDebugWindowsAway) {
  EXPECT_FALSE(canvas->ActiveSelf());
  // The lookup is made directly because ToggleOf dereferences its result, which is null here.
  EXPECT_EQ(engine::ui::FindToggle(runtime, "FeatureToggle_on_by_default"), nullptr);
  Press(DebugWindowKeys::kFeaturesKey);
  // Windows may still exist below the inactive canvas, so the loop checks that the key opened none
  // of them.
  for (const Window* window : canvas->GetComponentsInChildren<Window>(true)) EXPECT_FALSE(window->IsOpened());
}

}  // namespace
}  // namespace game
