// The sound of the real game played by the bot: the theme loops from the start, the next patient
// whooshes in, the drill runs while plaque comes off and falls silent after, coins ring as the
// teeth are paid for, and the stage ends on its jingle; with both switches off all of it still
// plays, silently.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_journal.h"
#include "game/audio/music_controller.h"
#include "game/audio/sfx_controller.h"
#include "scenario/whole_game_fixture.h"

namespace game {
namespace {

using Event = engine::AudioJournal::Event;
using testing_support::WholeGameTest;

class GameSoundTest : public WholeGameTest {
 protected:
  GameSoundTest() { engine::AudioJournal::Clear(); }
  ~GameSoundTest() override { engine::AudioJournal::Clear(); }

  // Where the first record of `event` for `clip` stands in the journal; -1 when there is none.
  static long First(Event event, const std::string& clip) {
    const auto& records = engine::AudioJournal::Records();
    const auto it =
        std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.event == event && r.clip == clip; });
    return it == records.end() ? -1 : static_cast<long>(it - records.begin());
  }
  static long Last(Event event, const std::string& clip) {
    const auto& records = engine::AudioJournal::Records();
    for (long i = static_cast<long>(records.size()) - 1; i >= 0; --i)
      if (records[i].event == event && records[i].clip == clip) return i;
    return -1;
  }
};

TEST_F(GameSoundTest, AWonStageSoundsFromThePatientsArrivalToTheJingle) {
  Launch(3);
  AutoplayBot& bot = AddBot(1, AutoplaySkill{0.85f, 0.25f, 0.7f});
  ASSERT_TRUE(RunUntil([&bot] { return bot.Done(); }, 240));
  ASSERT_EQ(bot.Results().at(0).outcome, StageOutcome::Success);
  runtime->Step(1);  // the drill fades out after the last fragment

  EXPECT_EQ(First(Event::Started, "music/theme"), 0) << "the theme starts on the first frame";
  const long arrival = First(Event::Started, "sfx/patient_changing");
  const long drill = First(Event::Started, "sfx/drill_loop");
  const long coin = First(Event::Started, "sfx/gold_earned");
  const long jingle = First(Event::Started, "sfx/stage_success");
  ASSERT_GE(arrival, 0);
  EXPECT_GT(drill, arrival);
  EXPECT_GT(coin, drill) << "the plaque is paid for once it is off";
  EXPECT_GT(jingle, coin);
  EXPECT_GT(Last(Event::Silenced, "sfx/drill_loop"), Last(Event::Resumed, "sfx/drill_loop"))
      << "the drill is silent after the work";
  EXPECT_EQ(First(Event::Started, "sfx/stage_failed"), -1);
  for (const auto& record : engine::AudioJournal::Records())
    if (record.event == Event::Started && record.clip != "sfx/drill_loop") {
      EXPECT_GT(record.gain, 0) << record.clip;
    }
}

TEST_F(GameSoundTest, WithBothSwitchesOffALostStageStillPlaysEverySoundSilently) {
  store.SetInt(SFXController::kEnabledKey, 0);
  store.SetInt(MusicController::kEnabledKey, 0);
  Launch(testing_support::ShippedStageIndex("stage_57"));  // plaque first, on a client who stresses quickly
  AutoplayBot& bot = AddBot(1, AutoplaySkill{1, 0.1f, 0});
  ASSERT_TRUE(RunUntil([&bot] { return bot.Done(); }, 120));
  ASSERT_EQ(bot.Results().at(0).outcome, StageOutcome::Failed);

  EXPECT_GE(First(Event::Started, "music/theme"), 0);
  EXPECT_GE(First(Event::Started, "sfx/drill_loop"), 0);
  EXPECT_GE(First(Event::Started, "sfx/stage_failed"), 0);
  for (const auto& record : engine::AudioJournal::Records()) {
    EXPECT_EQ(record.gain, 0) << record.clip;
    EXPECT_NE(record.event, Event::Resumed) << record.clip;
  }
}

}  // namespace
}  // namespace game
