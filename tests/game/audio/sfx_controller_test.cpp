// The sound effects as the game events call them: the drill loop while plaque comes off and its
// fade after, one flake sound per burst, the one-shots of coins, taps and stage ends, the
// extraction's pulling steps and the roulette, and the switch that silences all of it.
#include "game/audio/sfx_controller.h"

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "game/audio/sfx_button.h"
#include "game/audio/sfx_enabled_toggle.h"
#include "game/economy/gold_controller.h"
#include "game/economy/skins_controller.h"
#include "game/issues/braces/braces.h"
#include "game/issues/cavities/hole.h"
#include "game/issues/engraving/gem_view.h"
#include "game/issues/extraction/dead_tooth.h"
#include "game/issues/grills/golden_grills_fragment.h"
#include "game/issues/plaque/decay_fragment.h"
#include "game/stages/stages_controller.h"
#include "tests/game/audio/audio_fixture.h"

namespace game {
namespace {

using Event = engine::AudioJournal::Event;
using Names = std::vector<std::string>;

// Tests call Build themselves, so they can first put a value in the store and see what the
// controller makes of it on its first frame. Sounds are read back through Take, which hands over
// only the entries of the asked kind added since the last call, so a Take whose result is dropped
// clears the way for the next check.
class SfxFixture : public AudioFixture {
 protected:
  SFXController& Build() {
    controller = &runtime.CreateObject("SFX").AddComponent<SFXController>();
    // Subscribed before the first frame runs, because the stored state is announced in that frame
    // and a later listener would miss it.
    _subs += SFXController::SoundEffectsEnabled.Subscribe([this](bool on) { announced.push_back(on); });
    runtime.Step(kFrame);  // the first frame applies the switch
    return *controller;
  }
  bool IsPeel(const std::string& name) const { return name.starts_with("sfx/plaque_peel_"); }

  SFXController* controller = nullptr;
  std::vector<bool> announced;

 private:
  engine::Subscriptions _subs;
};

TEST_F(SfxFixture, PlaqueComingOffRunsTheDrillLoopWithOneFlakeSoundPerBurstAndFadesItAfter) {
  Build();
  // Twenty fragments within 0.05 s: one flake sound, one start of the loop.
  for (int frame = 0; frame < 3; ++frame) {
    // Seven raises in each of three frames make 21 fragments, yet the burst is shorter than the
    // gap a flake sound needs before it may play again.
    for (int i = 0; i < 7; ++i) DecayFragment::Removed.Raise();
    runtime.Step(kFrame);
  }
  const Names started = Take();
  ASSERT_EQ(started.size(), 2u) << ::testing::PrintToString(started);
  EXPECT_EQ(started[0], "sfx/drill_loop loop");
  EXPECT_TRUE(IsPeel(started[1])) << started[1];
  EXPECT_EQ(Take(Event::Resumed), Names{"sfx/drill_loop loop"}) << "the loop fades in";

  // Work every 0.15 s keeps it at full volume; a flake sound may play again after 0.1 s.
  for (int i = 0; i < 6; ++i) {
    Run(0.15f);
    DecayFragment::Removed.Raise();
  }
  EXPECT_GT(controller->LoopPlayer().Volume(), 0.9f);
  EXPECT_EQ(Take().size(), 6u) << "one flake sound per fragment 0.15 s apart, the loop not restarted";
  EXPECT_TRUE(Take(Event::Silenced).empty());

  // Then the work stops: the loop falls silent but is never stopped.
  Run(2);
  EXPECT_EQ(controller->LoopPlayer().Volume(), 0);
  // The source keeps playing at volume 0, which is why the journal holds a Silenced entry and no
  // Stopped one.
  EXPECT_TRUE(controller->LoopPlayer().IsPlaying());
  EXPECT_EQ(Take(Event::Silenced), Names{"sfx/drill_loop loop"});
  EXPECT_TRUE(Take(Event::Stopped).empty());
}

TEST_F(SfxFixture, AnotherKindOfWorkSwitchesTheLoopToItsOwnSound) {
  Build();
  DecayFragment::Removed.Raise();
  Take();
  Hole::FillingUp.Raise();
  EXPECT_EQ(Take(), Names{"sfx/foam_loop loop"});
  // No frame has run since the raise, so the old loop is stopped and the new one started inside
  // the event's handler.
  EXPECT_EQ(Take(Event::Stopped), Names{"sfx/drill_loop"});
  GoldenGrillsFragment::Removed.Raise();
  EXPECT_EQ(controller->LoopPlayer().Clip()->Name(), "sfx/paint_loop");
}

TEST_F(SfxFixture, EachEventPlaysItsOneShot) {
  Build();
  const StageConfig stage;
  struct Case {
    const char* what;
    std::function<void()> raise;
    Names played;
  };
  // No frame runs between the rows. That works because each sound is expected by one row only, and
  // the limit of one start per frame counts each clip apart.
  const Case cases[] = {
      {"coins paid", [] { GoldController::RequestFloatingLabel.Raise(6); }, {"sfx/gold_earned"}},
      {"nothing paid", [] { GoldController::RequestFloatingLabel.Raise(0); }, {}},
      {"stage won", [] { StagesController::StageFinished.Raise(0, true, false); }, {"sfx/stage_success"}},
      {"stage lost", [] { StagesController::StageFinished.Raise(0, false, false); }, {"sfx/stage_failed"}},
      {"stage skipped", [] { StagesController::StageFinished.Raise(0, false, true); }, {}},
      {"next patient", [&stage] { StagesController::RequestStageSpawn.Raise(1, stage); }, {"sfx/patient_changing"}},
      {"positive tap", [] { SFXButton::RequestPositiveSoundEffect.Raise(); }, {"sfx/tap_positive"}},
      {"negative tap", [] { SFXButton::RequestNegativeSoundEffect.Raise(); }, {"sfx/tap_negative"}},
      {"purchase", [] { SFXButton::RequestPurchaseSoundEffect.Raise(); }, {"sfx/shop_purchase"}},
      {"skin unlocked", [] { SkinsController::GemSkinUnlocked.Raise(2, 300); }, {"sfx/skin_unlocked"}},
  };
  for (const Case& c : cases) {
    c.raise();
    EXPECT_EQ(Take(), c.played) << c.what;
  }
  // Picked from their lists.
  Braces::Attached.Raise();
  GemView::Attached.Raise();
  const Names picked = Take();
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_TRUE(picked[0].starts_with("sfx/bracket_click_")) << picked[0];
  EXPECT_TRUE(picked[1].starts_with("sfx/gem_sparkle_")) << picked[1];
}

TEST_F(SfxFixture, OneClipStartsOncePerFrameHoweverManyEventsAskForIt) {
  Build();
  // Three teeth paid for by one Accept: one coin sound, not three stacked into a clipping peak.
  for (int i = 0; i < 3; ++i) GoldController::RequestFloatingLabel.Raise(6);
  SFXButton::RequestPositiveSoundEffect.Raise();
  // The limit is kept for each clip: two of the three coin raises are dropped, while the tap in
  // the same frame still sounds.
  EXPECT_EQ(Take(), (Names{"sfx/gold_earned", "sfx/tap_positive"}));
  Run(kFrame);
  GoldController::RequestFloatingLabel.Raise(6);
  EXPECT_EQ(Take(), Names{"sfx/gold_earned"}) << "the next frame plays it again";
}

TEST_F(SfxFixture, ExtractionPlaysOnePullingSoundPerStepTakingAtMostOneStepPerReport) {
  Build();
  DeadTooth::RemovingStarted.Raise();
  ASSERT_EQ(Take().size(), 1u) << "the grip clicks";
  struct Step {
    float progress;
    bool sounds;
  };
  // The table fits evenly spaced steps of about 0.15. 0.16 passes the first mark; 0.5 is beyond
  // both 0.30 and 0.45 but takes only the second step; 0.51 takes the third, still owed from 0.45;
  // 0.55 falls short of the fourth at 0.60 and stays silent.
  const Step steps[] = {{0.1f, false}, {0.16f, true}, {0.5f, true}, {0.51f, true}, {0.55f, false}};
  // Each report comes in a frame of its own, as the pull reports once a frame.
  for (const Step& step : steps) {
    Run(kFrame);
    DeadTooth::ProgressChanged.Raise(step.progress);
    const Names played = Take();
    EXPECT_EQ(played.size(), step.sounds ? 1u : 0u) << step.progress;
    for (const std::string& name : played) EXPECT_TRUE(name.starts_with("sfx/pull_creak_")) << name;
  }
  // A new grip starts counting again.
  Run(kFrame);
  DeadTooth::RemovingStarted.Raise();
  Run(kFrame);
  DeadTooth::ProgressChanged.Raise(0.16f);
  // The two are the grip's click and one creak. Were the step count kept from the first pull, 0.16
  // would lie below the next mark and only the grip would sound.
  EXPECT_EQ(Take().size(), 2u);
}

TEST_F(SfxFixture, TheRouletteJumpsFifteenTimesATenthOfASecondApartAndTwoRunAlongside) {
  Build();
  SkinsController::ToothSkinUnlockingStarted.Raise();
  Run(0.05f);
  // Starting half an interval after the first roulette keeps their jumps in different frames,
  // where the limit of one start per clip and frame cannot merge them.
  SkinsController::GemSkinUnlockingStarted.Raise();
  EXPECT_EQ(Take().size(), 2u) << "each starts at once";
  Run(0.7f);
  const std::size_t halfway = Take().size();
  // At 0.75 s the first roulette has added its jumps from 0.1 to 0.7 s, seven of them, and the
  // second six or seven, its last falling due right at 0.75 s. The range leaves room for frame
  // rounding.
  EXPECT_GE(halfway, 12u);
  EXPECT_LE(halfway, 14u);
  Run(2);
  // Two times fifteen is 30, less the two first jumps already taken. The 2 s run well past the
  // last jump, due near 1.45 s, so a sixteenth would show up as well.
  EXPECT_EQ(halfway + Take().size(), 28u) << "fifteen each in all";
}

TEST_F(SfxFixture, SwitchedOffEveryHandlerRunsAndNothingIsHeard) {
  store.SetInt(SFXController::kEnabledKey, 0);
  Build();
  EXPECT_EQ(announced, std::vector<bool>{false});
  DecayFragment::Removed.Raise();
  GoldController::RequestFloatingLabel.Raise(3);
  StagesController::StageFinished.Raise(0, true, false);
  Run(0.1f);
  const auto& records = engine::AudioJournal::Records();
  ASSERT_EQ(Take().size(), 4u) << "loop, flake, coin and jingle all started";
  for (const auto& record : records) EXPECT_EQ(record.gain, 0) << record.clip;
  EXPECT_TRUE(Take(Event::Resumed).empty());

  // The switch turns it on, stores it and says so; the playing loop becomes audible.
  SFXEnabledToggle::SfxToggled.Raise();
  EXPECT_EQ(store.TryGetInt(SFXController::kEnabledKey), 1);
  EXPECT_EQ(announced, (std::vector<bool>{false, true}));
  EXPECT_EQ(Take(Event::Resumed), Names{"sfx/drill_loop loop"});
  SFXEnabledToggle::SfxToggled.Raise();
  EXPECT_EQ(store.TryGetInt(SFXController::kEnabledKey), 0);
}

TEST_F(SfxFixture, OnlyAStoredOneSwitchesTheEffectsOn) {
  for (int stored : {2, -1}) {
    store.SetInt(SFXController::kEnabledKey, stored);
    EXPECT_FALSE(SFXController::StoredEnabled()) << stored;
  }
  store.DeleteKey(SFXController::kEnabledKey);
  EXPECT_TRUE(SFXController::StoredEnabled()) << "on when nothing is stored";
}

TEST_F(SfxFixture, TheSwitchButtonShowsTheStateEvenWhenMadeAfterTheFirstFrame) {
  store.SetInt(SFXController::kEnabledKey, 0);
  Build();
  engine::GameObject& object = runtime.CreateObject("SfxToggle");
  auto& button = object.AddComponent<engine::ui::Button>();
  // The controller announced its state during Build, before this component existed, so the toggle
  // cannot have it from that event.
  auto& toggle = object.AddComponent<SFXEnabledToggle>();
  EXPECT_FALSE(toggle.CurrentlyActive()) << "read from the store when created";
  button.Click();
  EXPECT_TRUE(controller->CanPlay());
  EXPECT_TRUE(toggle.CurrentlyActive());
}

TEST_F(SfxFixture, AButtonAsksForTheFirstKindItIsMarkedWith) {
  Build();
  struct Case {
    bool positive, negative, purchase;
    Names played;
  };
  // Positive wins over negative and negative over purchase; a button with no mark stays silent.
  const Case cases[] = {
      {true, true, true, {"sfx/tap_positive"}},
      {false, true, true, {"sfx/tap_negative"}},
      {false, false, true, {"sfx/shop_purchase"}},
      {false, false, false, {}},
  };
  for (const Case& c : cases) {
    engine::GameObject& object = runtime.CreateObject("Button");
    auto& button = object.AddComponent<engine::ui::Button>();
    auto& sound = object.AddComponent<SFXButton>();
    // The marks are set after the component is added and no frame runs before the click, so they
    // have to be read at the click.
    sound.isPositive = c.positive;
    sound.isNegative = c.negative;
    sound.isPurchase = c.purchase;
    button.Click();
    EXPECT_EQ(Take(), c.played) << c.positive << c.negative << c.purchase;
  }
}

}  // namespace
}  // namespace game
