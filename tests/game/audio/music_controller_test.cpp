// The theme loops from the first frame; the switch mutes it without losing its place, stores
// the choice under "MusicEnabled", and a switch button made late still shows the stored state.
#include "game/audio/music_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "game/audio/music_enabled_toggle.h"
#include "tests/game/audio/audio_fixture.h"

namespace game {
namespace {

using Event = engine::AudioJournal::Event;
using Names = std::vector<std::string>;

// Adds a music controller to the sound fixture and records each on or off announcement in order.
class MusicFixture : public AudioFixture {
 protected:
  // Subscribes before the first step, because that is when the controller announces its starting
  // state. A second call in the same test would subscribe again and record every later
  // announcement twice.
  MusicController& Build() {
    controller = &runtime.CreateObject("Music").AddComponent<MusicController>();
    _subs += MusicController::MusicEnabled.Subscribe([this](bool on) { announced.push_back(on); });
    runtime.Step(kFrame);
    return *controller;
  }

  MusicController* controller = nullptr;
  std::vector<bool> announced;

 private:
  // Declared after the vector its callback fills, so the callback is disconnected before the
  // vector is destroyed.
  engine::Subscriptions _subs;
};

TEST_F(MusicFixture, TheThemeLoopsAndTheSwitchMutesItWhereItIs) {
  Build();
  EXPECT_EQ(Take(), Names{"music/theme loop"});
  EXPECT_GT(engine::AudioJournal::Records().back().gain, 0) << "audible with nothing stored";
  EXPECT_EQ(announced, std::vector<bool>{true});

  const float length = controller->Player().Clip()->LengthSeconds();
  // Runs one second past the clip's end. A restart would leave a second Started record, which the
  // check below would catch.
  Run(length + 1);
  EXPECT_TRUE(controller->Player().IsPlaying()) << "past its length it goes round again";
  EXPECT_TRUE(Take().empty()) << "looped by the output, not restarted";

  MusicEnabledToggle::MusicToggle.Raise();
  EXPECT_EQ(store.TryGetInt(MusicController::kEnabledKey), 0);
  EXPECT_EQ(Take(Event::Silenced), Names{"music/theme loop"});
  const float mutedAt = controller->Player().Time();
  // Half a second of game time has to move the muted theme on by as much. The tolerance of 0.05 s
  // is three frames.
  Run(0.5f);
  EXPECT_TRUE(controller->Player().IsPlaying());
  EXPECT_NEAR(controller->Player().Time(), mutedAt + 0.5f, 0.05f) << "muted, it keeps its position";

  MusicEnabledToggle::MusicToggle.Raise();
  EXPECT_EQ(store.TryGetInt(MusicController::kEnabledKey), 1);
  EXPECT_EQ(Take(Event::Resumed), Names{"music/theme loop"});
  EXPECT_TRUE(Take().empty()) << "audible again at its current position";
  EXPECT_EQ(announced, (std::vector<bool>{true, false, true}));
}

TEST_F(MusicFixture, StoredOffTheThemeStartsSilentAndAnythingButOneIsOff) {
  // The value 2 shows that the switch is on for a stored 1 and not for just anything other than 0.
  // Both rounds share one runtime, and Take returns just the records that are new since the round
  // before.
  for (int stored : {0, 2}) {
    store.SetInt(MusicController::kEnabledKey, stored);
    auto& music = runtime.CreateObject("Music").AddComponent<MusicController>();
    runtime.Step(kFrame);
    EXPECT_FALSE(music.CanPlay()) << stored;
    const Names started = Take();
    ASSERT_EQ(started, Names{"music/theme loop"}) << stored;
    EXPECT_EQ(engine::AudioJournal::Records().back().gain, 0) << stored;
    EXPECT_TRUE(Take(Event::Resumed).empty()) << stored;
  }
}

TEST_F(MusicFixture, TheSwitchButtonShowsTheStateEvenWhenMadeAfterTheFirstFrame) {
  store.SetInt(MusicController::kEnabledKey, 0);
  Build();
  // Made after the first frame, the button has missed the starting announcement and cannot rely on
  // it for its state.
  engine::GameObject& object = runtime.CreateObject("MusicToggle");
  auto& button = object.AddComponent<engine::ui::Button>();
  auto& toggle = object.AddComponent<MusicEnabledToggle>();
  EXPECT_FALSE(toggle.CurrentlyActive());
  // One click has to reach both sides: the controller becomes audible and the button shows it.
  button.Click();
  EXPECT_TRUE(controller->CanPlay());
  EXPECT_TRUE(toggle.CurrentlyActive());
}

}  // namespace
}  // namespace game
