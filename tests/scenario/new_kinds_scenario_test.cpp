// The bot playing extraction, grills and engraving in the real game headless: it wins each kind's
// intro stage, each tooth's channels come in their order, an engraving at high precision scores
// nearly perfect, and an extraction cut short by a skip or the stress limit finishes by itself
// without announcing anything after the stage's end or handing the tool back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/client/stress_controller.h"
#include "game/issues/engraving/engrave_controller.h"
#include "game/issues/engraving/engraving.h"
#include "game/issues/engraving/gem_view.h"
#include "game/issues/extraction/dead_tooth.h"
#include "game/issues/grills/golden_grills.h"
#include "game/issues/grills/golden_grills_fragment.h"
#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"
#include "game/tools/tool.h"
#include "game/tools/tool_mover.h"
#include "game/tools/tools_controller.h"
#include "game/ui/skip_level_button.h"
#include "scenario/whole_game_fixture.h"

namespace game {
namespace {

using Issue = ToothIssueDefinition;

// The intro stages' places in the shipped list.
const int kExtractionIntro = testing_support::ShippedStageIndex("extraction_intro");
const int kGrillsIntro = testing_support::ShippedStageIndex("grills_intro");
const int kEngravingIntro = testing_support::ShippedStageIndex("engraving_intro");

// A journal of the channels of one tooth's issue, in the order they came.
class NewKindsTest : public testing_support::WholeGameTest {
 protected:
  NewKindsTest() {
    Note(DeadTooth::RemovingStarted, "grip");
    Note(DeadTooth::Pulled, "pulled");
    Note(DeadTooth::Removed, "removed");
    Note(GoldenGrills::Removed, "grill");
    Note(Engraving::Fixed, "engraved");
    Note(EngraveController::TotalAccuracyChanged, "accuracy");
    _subscriptions += DeadTooth::ProgressChanged.Subscribe([this](float) { NoteOnce("progress"); });
    _subscriptions += GoldenGrills::ProgressChanged.Subscribe([this] { NoteOnce("progress"); });
    _subscriptions += GemView::Attached.Subscribe([this] { NoteOnce("gem"); });
    _subscriptions += Tooth::ReadyToClean.Subscribe([this](Tooth& tooth, Issue issue) {
      journal.push_back("ready " + std::to_string(tooth.toothId) + " " + IssueName(issue));
    });
    _subscriptions += Tooth::IssueFixed.Subscribe([this](Tooth& tooth, Issue issue) {
      journal.push_back("fixed " + std::to_string(tooth.toothId) + " " + IssueName(issue));
    });
    _subscriptions += Tooth::ToothFixed.Subscribe(
        [this](Tooth& tooth) { journal.push_back("tooth fixed " + std::to_string(tooth.toothId)); });
    _subscriptions += TeethController::CleaningStageChanged.Subscribe(
        [this](Issue current, Issue, int) { journal.push_back(std::string("stage ") + IssueName(current)); });
    _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool, bool) { journal.push_back("end"); });
  }

  template <typename... Args>
  void Note(engine::Channel<Args...>& channel, const char* what) {
    _subscriptions += channel.Subscribe([this, what](Args...) { journal.emplace_back(what); });
  }
  // Repeated reports count once in a row.
  void NoteOnce(const char* what) {
    if (journal.empty() || journal.back() != what) journal.emplace_back(what);
  }
  // What befell `tooth`: its ready line, then the work since the tooth fixed before it, up to its
  // own "tooth fixed", leaving out the stage's announcements and other teeth's lines (the bot
  // works one tooth at a time, so the unnamed channels in between are this tooth's).
  std::vector<std::string> StoryOf(int tooth) const {
    const std::string id = " " + std::to_string(tooth);
    auto names = [&id](const std::string& entry) {
      return entry.ends_with(id) || entry.find(id + " ") != std::string::npos;
    };
    auto namesAnyTooth = [](const std::string& entry) { return std::any_of(entry.begin(), entry.end(), ::isdigit); };
    std::vector<std::string> story;
    for (const std::string& entry : journal)
      if (entry.starts_with("ready") && names(entry)) story.push_back(entry);
    std::vector<std::string> segment;
    for (const std::string& entry : journal) {
      if (entry.starts_with("stage ") || entry == "end" || entry.starts_with("ready")) continue;
      if (namesAnyTooth(entry) && !names(entry)) {
        if (entry.starts_with("tooth fixed")) segment.clear();
        continue;
      }
      segment.push_back(entry);
      if (entry == "tooth fixed" + id) break;
    }
    story.insert(story.end(), segment.begin(), segment.end());
    return story;
  }
  // Plays the stored stage with the bot to its end.
  const AutoplayStageResult& Play(int stage, const AutoplaySkill& skill = {}) {
    Launch(stage);
    AutoplayBot& bot = AddBot(1, skill);
    EXPECT_TRUE(RunUntil([&bot] { return bot.Done(); }, 120)) << "stage " << stage << " did not end";
    return bot.Results().at(0);
  }

  std::vector<std::string> journal;

 private:
  engine::Subscriptions _subscriptions;
};

TEST_F(NewKindsTest, TheBotPullsEveryDecayedToothAndEachGoesGripPullPushFixed) {
  const AutoplayStageResult& result = Play(kExtractionIntro);
  EXPECT_EQ(result.outcome, StageOutcome::Success);
  EXPECT_EQ(StoryOf(12), (std::vector<std::string>{"ready 12 Decay", "grip", "progress", "pulled", "progress",
                                                   "removed", "fixed 12 Decay", "tooth fixed 12"}));
}

TEST_F(NewKindsTest, TheBotSpraysEveryGrillAndEachGoesReadyProgressGrillFixed) {
  const AutoplayStageResult& result = Play(kGrillsIntro);
  EXPECT_EQ(result.outcome, StageOutcome::Success);
  EXPECT_EQ(StoryOf(21), (std::vector<std::string>{"ready 21 GoldenGrill", "progress", "grill", "fixed 21 GoldenGrill",
                                                   "tooth fixed 21"}));
}

TEST_F(NewKindsTest, AtHighPrecisionTheBotEngravesEveryPatternNearlyPerfectAndAcceptsThem) {
  int working = 0;
  engine::Subscription heard = Tool::Working.Subscribe([&working](bool on) { working += on ? 1 : 0; });
  const AutoplayStageResult& result = Play(kEngravingIntro, AutoplaySkill{1, 0.2f, 0.7f});
  EXPECT_EQ(result.outcome, StageOutcome::Success);
  const auto* engravings = runtime->FindObjectOfType<EngraveController>();
  ASSERT_TRUE(engravings->StageAccuracy().has_value());
  EXPECT_GE(*engravings->StageAccuracy(), 0.9f);
  EXPECT_GT(working, 0) << "the engraver works on the tooth, and the client feels it";
  const std::vector<std::string> story = StoryOf(11);
  ASSERT_GE(story.size(), 4u);
  EXPECT_EQ(story.front(), "ready 11 Engravings");
  EXPECT_EQ(story[1], "gem");
  EXPECT_EQ(std::vector<std::string>(story.end() - 2, story.end()),
            (std::vector<std::string>{"fixed 11 Engravings", "tooth fixed 11"}));
}

TEST_F(NewKindsTest, TheBotWinsAStageOfEveryKindOnSeveralSeeds) {
  // Every kind the bot plays, on their own teeth: more kinds than a shipped stage asks for.
  testing_support::OwnStageList list({"stages/grand_studio"});
  assets = &list.Loader();
  for (const std::uint64_t seed : {1u, 4u}) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    flow.clear();
    const AutoplayStageResult& result = Play(0);
    EXPECT_EQ(result.outcome, StageOutcome::Success);
    ASSERT_EQ(result.kinds.size(), 7u);
    for (const AutoplayKindCount& kind : result.kinds) EXPECT_GT(kind.teethFixed, 0) << IssueName(kind.kind);
    runtime.reset();
  }
}

// Two decayed teeth; the bot grips one and the stage is cut short mid-pull.
class CutShortTest : public NewKindsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CutShortTest, AGrippedExtractionFinishesByItselfAfterOneEndAndTheToolStaysPutAway) {
  const bool bySkip = GetParam();
  Launch(kExtractionIntro);
  AutoplayBot& bot = AddBot(1);
  ASSERT_TRUE(RunUntil([this] { return journal.size() > 2 && journal.back() == "progress"; }, 30)) << "no pull began";
  runtime->Destroy(bot.gameObject());
  if (bySkip) {
    SkipLevelButton::SkipLevelRequested.Raise();
  } else {
    StressController::LimitReached.Raise();
  }
  const std::size_t atEnd = journal.size();
  RunUntil([] { return false; }, 4);

  EXPECT_EQ(std::count(flow.begin(), flow.end(),
                       "finished " + std::to_string(kExtractionIntro) + (bySkip ? " success skipped" : " failure")),
            1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "end"), 1);
  const std::vector<std::string> after(journal.begin() + static_cast<long>(atEnd), journal.end());
  EXPECT_NE(std::find(after.begin(), after.end(), "removed"), after.end()) << "the extraction finished by itself";
  for (const std::string& entry : after) {
    EXPECT_EQ(entry.find("ready"), std::string::npos) << "re-announced after the end: " << entry;
    EXPECT_EQ(entry.find("stage "), std::string::npos) << "re-announced after the end: " << entry;
  }
  auto* tools = runtime->FindObjectOfType<ToolsController>();
  for (engine::GameObject* tool : tools->toolObjects) {
    if (tool == nullptr) continue;
    EXPECT_FALSE(tool->ActiveSelf()) << tool->Name() << " is shown after the end";
    EXPECT_FALSE(tool->GetComponent<ToolMover>()->CanMove()) << tool->Name() << " can be steered after the end";
  }
}

INSTANTIATE_TEST_SUITE_P(SkipOrStressLimit, CutShortTest, ::testing::Bool());

}  // namespace
}  // namespace game
