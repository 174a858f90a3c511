// The haptics: which pulse each moment of the work plays, the limits on the repeating ones, the
// extraction's strength curve and the player's switch, read back from the vibration journal.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/vibration.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/audio/haptics_controller.h"
#include "game/audio/toggle_haptics_button.h"
#include "game/config/haptics_config.h"
#include "game/issues/braces/braces.h"
#include "game/issues/cavities/hole.h"
#include "game/issues/engraving/gem_view.h"
#include "game/issues/extraction/dead_tooth.h"
#include "game/issues/grills/golden_grills.h"
#include "game/issues/plaque/decay_fragment.h"
#include "game/issues/shaping/sharpening_fragment.h"
#include "game/teeth/tooth.h"

namespace game {
namespace {

using enum engine::HapticPattern;
using engine::HapticPattern;
using engine::Vibration;

// The controller is not built by the fixture, so a test can first change the config, the stored
// switch or the motor support. The config is shared with the container, so edits to it reach the
// controller.
class HapticsTest : public ::testing::Test {
 protected:
  // The journal, the motor support and the log echo are global, so they are set on the way in and
  // put back on the way out, or one test would leak into the next.
  HapticsTest() {
    engine::Log::SetEcho(false);
    Vibration::ClearJournal();
    Vibration::SetSupported(true);
    _runtime.container().BindInstance(_config);
  }
  ~HapticsTest() override {
    Vibration::ClearJournal();
    Vibration::SetSupported(true);
    engine::Log::SetEcho(true);
  }

  // Writes the stored switch before the controller exists, as a saved game would have it. With
  // nullopt the store is left alone, so the controller has to fall back on its own default.
  HapticFeedbackController& Controller(std::optional<int> stored = 1) {
    if (stored) _store.SetInt("HapticsEnabled", *stored);
    return _runtime.CreateObject("Haptics").AddComponent<HapticFeedbackController>();
  }
  Tooth& AnyTooth() { return _runtime.CreateObject("Tooth").AddComponent<Tooth>(); }
  // The patterns in the order they were played, counted from the last ClearJournal and not from
  // the last call.
  static std::vector<HapticPattern> Played() {
    std::vector<HapticPattern> patterns;
    for (const auto& played : Vibration::Journal()) patterns.push_back(played.pattern);
    return patterns;
  }

  std::shared_ptr<HapticFeedbackConfig> _config = std::make_shared<HapticFeedbackConfig>();
  engine::SettingsStore _store;
  // Members are destroyed in reverse order: the runtime with its components goes first, then the
  // binding, then the store they were using.
  engine::SettingsStore::Binding _binding = engine::SettingsStore::Bind(_store);
  engine::Runtime _runtime;
};

TEST_F(HapticsTest, EachEventPlaysItsConfiguredPattern) {
  // Distinct patterns, so a crossed wire shows.
  _config->toothFixed = Success;
  _config->bracesBasePlaced = Warning;
  _config->engravingGemAttached = Failure;
  _config->sharpeningPeelingRight = LightImpact;
  _config->sharpeningPeelingWrong = HeavyImpact;
  _config->decayRemovingStarted = MediumImpact;
  Controller();
  Tooth::ToothFixed.Raise(AnyTooth());
  Braces::Attached.Raise();
  GemView::Attached.Raise();
  // The flag picks the pattern: true plays the one for a right removal, false the one for a wrong
  // removal.
  SharpeningFragment::Removed.Raise(true);
  SharpeningFragment::Removed.Raise(false);
  DeadTooth::RemovingStarted.Raise();
  EXPECT_EQ(Played(), (std::vector{Success, Warning, Failure, LightImpact, HeavyImpact, MediumImpact}));
}

TEST_F(HapticsTest, PlaqueAndGrillPulsesAreLimitedToOnePerGap) {
  Controller();
  // Each report comes before its step, so the ten fall at 0 to 0.045 s. Both kinds pulse in the
  // first round, which shows that they do not share a limiter.
  for (int i = 0; i < 10; ++i) {
    DecayFragment::Removed.Raise();
    GoldenGrills::ProgressChanged.Raise();
    _runtime.Step(0.005f);
  }
  EXPECT_EQ(Played(), (std::vector{Selection, MediumImpact})) << "ten knock-offs within 0.05 s buzz once";
  // Now 0.11 s after the first pulses.
  _runtime.Step(0.06f);
  DecayFragment::Removed.Raise();
  GoldenGrills::ProgressChanged.Raise();
  EXPECT_EQ(Played().size(), 4u) << "the gap is over";
}

TEST_F(HapticsTest, CavityPulsesFollowProgressStepsAndNeverAtTheEnd) {
  Controller();
  // The steps to 0.05 and 0.1 are too small to be felt. At 0.16 a pulse plays and the marker moves
  // on, and 0.3 is far enough beyond it for the second.
  for (float progress : {0.05f, 0.1f, 0.16f, 0.3f}) Hole::ProgressChanged.Raise(progress);
  EXPECT_EQ(Played().size(), 2u) << "at 0.16 and 0.3";
  Hole::ProgressChanged.Raise(1.0f);
  EXPECT_EQ(Played().size(), 2u) << "a filled cavity gets the fixed tooth's pulse instead";
  // The finished cavity left the marker at 0.3, so the drop to 0 is itself a step and pulses.
  Hole::ProgressChanged.Raise(0.0f);
  EXPECT_EQ(Played().size(), 3u) << "the next cavity starts from the last marker, 0.3";
}

TEST_F(HapticsTest, ExtractionPulsesAreStrongestAtItsStartAndEnd) {
  Controller();
  DeadTooth::RemovingStarted.Raise();
  // The extra 0.001 lifts each report just over its tenth, so float rounding cannot leave one
  // short of its mark.
  for (int step = 1; step <= 9; ++step) DeadTooth::ProgressChanged.Raise(step * 0.1f + 0.001f);
  DeadTooth::ProgressChanged.Raise(1.0f);
  // The default grip pulse is Selection. After it come heavy at 0.1, medium at 0.2 and 0.3, light
  // from 0.4 to 0.6, medium at 0.7 and 0.8, and heavy at 0.9.
  EXPECT_EQ(Played(), (std::vector{Selection, HeavyImpact, MediumImpact, MediumImpact, LightImpact, LightImpact,
                                   LightImpact, MediumImpact, MediumImpact, HeavyImpact}))
      << "grip, then 0.1 to 0.9; the finished extraction adds none";
}

TEST_F(HapticsTest, ExtractionJumpCatchesUpOneStepPerReport) {
  Controller();
  DeadTooth::RemovingStarted.Raise();
  // Drops the grip's own pulse, so that the checks below see progress pulses alone.
  Vibration::ClearJournal();
  // The jump spans three tenths, but one report plays one pulse and moves the marker by one tenth.
  DeadTooth::ProgressChanged.Raise(0.35f);
  EXPECT_EQ(Played(), (std::vector{HeavyImpact})) << "one pulse, marker at 0.1";
  DeadTooth::ProgressChanged.Raise(0.35f);
  DeadTooth::ProgressChanged.Raise(0.35f);
  // The marker is at 0.3 by now and the next mark, 0.4, is above 0.35, so this report plays
  // nothing.
  DeadTooth::ProgressChanged.Raise(0.35f);
  EXPECT_EQ(Played(), (std::vector{HeavyImpact, MediumImpact, MediumImpact})) << "0.2, 0.3, then caught up";
  DeadTooth::RemovingStarted.Raise();
  // From a marker back at 0 this passes 0.1 and plays the first, heavy pulse. Had the marker
  // stayed at 0.3, the last entry would be the grip's Selection.
  DeadTooth::ProgressChanged.Raise(0.15f);
  EXPECT_EQ(Played().back(), HeavyImpact) << "a new grip starts the marker over";
}

TEST_F(HapticsTest, SwitchedOffNothingVibratesAndNoLimiterOrMarkerMoves) {
  Controller(0);
  DecayFragment::Removed.Raise();
  GoldenGrills::ProgressChanged.Raise();
  Hole::ProgressChanged.Raise(0.5f);
  DeadTooth::RemovingStarted.Raise();
  DeadTooth::ProgressChanged.Raise(0.5f);
  SharpeningFragment::Removed.Raise(false);
  Braces::Attached.Raise();
  GemView::Attached.Raise();
  Tooth::ToothFixed.Raise(AnyTooth());
  EXPECT_TRUE(Played().empty());

  // Switched back on at once: no limiter was set and the cavity marker is still at 0.
  ToggleHapticsButton::HapticsToggled.Raise(true);
  DecayFragment::Removed.Raise();
  GoldenGrills::ProgressChanged.Raise();
  Hole::ProgressChanged.Raise(0.15f);
  EXPECT_EQ(Played(), (std::vector{Selection, MediumImpact, Selection}));
}

TEST_F(HapticsTest, SwitchAndControllerStartFromTheSameDefault) {
  for (const bool supported : {true, false}) {
    SCOPED_TRACE(supported ? "device vibrates" : "device has no motor");
    Vibration::SetSupported(supported);
    // With no stored choice, both sides must take their state from whether the device can vibrate.
    _store.DeleteKey("HapticsEnabled");
    auto& controller = Controller(std::nullopt);
    auto& button = _runtime.CreateObject("Switch").AddComponent<ToggleHapticsButton>();
    EXPECT_EQ(controller.CurrentlyActive(), supported);
    EXPECT_EQ(button.CurrentlyActive(), supported);
  }
}

TEST_F(HapticsTest, SwitchClickFlipsStoresAndShowsTheStateWithoutVibrating) {
  auto& controller = Controller(1);
  engine::GameObject& object = _runtime.CreateObject("Switch");
  auto& image = object.AddComponent<engine::ui::Image>();
  // Blank sprites are enough, since the checks compare which object is shown and not its picture.
  auto on = std::make_shared<engine::Sprite>();
  auto off = std::make_shared<engine::Sprite>();
  engine::ui::Button& clickable = object.AddComponent<engine::ui::Button>();
  auto& button = object.AddComponent<ToggleHapticsButton>();
  button.activeSprite = on;
  button.inactiveSprite = off;
  std::vector<bool> heard;
  // The subscription lasts as long as this object. It is declared after the vector it writes to,
  // so it ends first.
  engine::Subscription listen = ToggleHapticsButton::HapticsToggled.Subscribe([&](bool v) { heard.push_back(v); });

  clickable.onClick.Raise();
  // The fallback -1 tells a missing key from a stored 0.
  EXPECT_EQ(_store.GetInt("HapticsEnabled", -1), 0);
  EXPECT_EQ(image.GetSprite(), off);
  EXPECT_FALSE(controller.CurrentlyActive());
  clickable.onClick.Raise();
  EXPECT_EQ(_store.GetInt("HapticsEnabled", -1), 1);
  EXPECT_EQ(image.GetSprite(), on);
  EXPECT_TRUE(controller.CurrentlyActive());
  EXPECT_EQ(heard, (std::vector{false, true}));
  // Switching back on gives no confirming pulse either.
  EXPECT_TRUE(Played().empty());
}

}  // namespace
}  // namespace game
