// The comparison task bar: its count from the stage's configuration (and that the shipped stages
// are authored so that count is right), its layout and slide numbers, the slide starting from
// its start, and a stage that ends mid-slide leaving the slide and the expansion touching nothing.
#include "game/ui/task_bar.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/animator.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/config/features_list_config.h"
#include "game/config/stage_config.h"
#include "game/content/task_row.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/ui/task_bar_controller.h"

namespace game {
namespace {

using Issue = ToothIssueDefinition;

TEST(TaskCountTest, CountsFixedKindsOnceAndRandomKindsByTheirMinimums) {
  struct Case {
    const char* what;
    std::vector<ToothIssue> fixed;
    int topPlague, botCaries, topGrills;
    int count;
  };
  // A minimum above zero adds one task however large it is, and a fixed kind adds one however many
  // teeth carry it. In the first case plaque gives 1, braces on two teeth give 1 and engravings
  // give 1, which makes 3. The two groups are not compared with each other, so plaque in both
  // gives 2.
  const Case cases[] = {
      {"plaque minimum 2, braces on two teeth, engravings on one",
       {{11, Issue::Braces}, {21, Issue::Braces}, {31, Issue::Engravings}},
       2,
       0,
       0,
       3},
      {"nothing at all", {}, 0, 0, 0, 0},
      {"random kinds on either jaw", {}, 1, 2, 3, 3},
      {"a kind both fixed and random counts twice", {{11, Issue::Plaque}}, 2, 0, 0, 2},
      {"a reserved tooth counts as a kind", {{12, Issue::None}}, 2, 0, 0, 2},
  };
  for (const Case& c : cases) {
    // A fresh configuration for each case, so no minimum from the case before carries over.
    StageConfig stage;
    stage.teethIssues = c.fixed;
    stage.topPlagueMin = c.topPlague;
    stage.botCariesMin = c.botCaries;
    stage.topGoldenGrillsMin = c.topGrills;
    EXPECT_EQ(TaskCount(stage), c.count) << c.what;
  }
}

// The bar's count is right for a stage exactly when every kind it can spawn is counted once.
TEST(TaskCountTest, EveryShippedStageIsAuthoredSoTheConfigurationCountIsRight) {
  AssetLoader loader;
  const auto installer = loader.Load<StagesInstaller>(StagesInstaller::kAsset);
  for (const auto& stage : installer.stages_control) {
    SCOPED_TRACE(stage->pacientName);
    // A set, because the same kind on several teeth is one task.
    std::set<Issue> possible;
    for (const ToothIssue& entry : stage->teethIssues) {
      EXPECT_NE(entry.issue, Issue::None) << "a reserved tooth is counted as a task";
      possible.insert(entry.issue);
    }
    const struct {
      Issue issue;
      int topMin, topMax, botMin, botMax;
    } randoms[] = {
        {Issue::Plaque, stage->topPlagueMin, stage->topPlagueMax, stage->botPlagueMin, stage->botPlagueMax},
        {Issue::Caries, stage->topCariesMin, stage->topCariesMax, stage->botCariesMin, stage->botCariesMax},
        {Issue::Decay, stage->topDecayedMin, stage->topDecayedMax, stage->botDecayedMin, stage->botDecayedMax},
        {Issue::GoldenGrill, stage->topGoldenGrillsMin, stage->topGoldenGrillsdMax, stage->botGoldenGrillsMin,
         stage->botGoldenGrillsdMax},
    };
    for (const auto& random : randoms) {
      // A kind is counted when either jaw has a minimum above zero. It is drawable when it is
      // counted or a maximum is above 1; a range of 0 to 1 is taken to spawn nothing. A stage with
      // minimum 0 and maximum 2 would therefore fail here, since the kind could appear without a
      // place in the bar.
      const bool counted = random.topMin > 0 || random.botMin > 0;
      const bool drawable = random.topMax > 1 || random.botMax > 1 || counted;
      EXPECT_EQ(counted, drawable) << IssueName(random.issue) << " can spawn without being counted";
      if (counted) {
        // The insert fails when the kind is already in the set as a fixed one, which is the case
        // that TaskCount would count twice.
        EXPECT_TRUE(possible.insert(random.issue).second) << IssueName(random.issue) << " counted twice";
      }
    }
    // Once the checks above hold, the number of different kinds and the configuration's count have
    // to agree.
    EXPECT_EQ(TaskCount(*stage), static_cast<int>(possible.size()));
  }
}

TEST(TaskBarNumbersTest, LayoutSlideAndExpansionPositions) {
  constexpr float s = 20;
  // With a spacing of 20 the first step is 100 + 3 * 20 = 160, and the next is 100 + 20 = 120,
  // which gives 280. The wider gap comes after the first element.
  EXPECT_FLOAT_EQ(ElementStartX(0, s), 0);
  EXPECT_FLOAT_EQ(ElementStartX(1, s), 160);
  EXPECT_FLOAT_EQ(ElementStartX(2, s), 280);
  // First completion of three: 0 + 2 < 3, so the slide takes 100 + 3s; the second only 100 + s.
  EXPECT_FLOAT_EQ(SlideEndX(130, 0, 3, s), -30);
  // The second completion fails the test 1 + 2 < 3, so the bar moves by 120, from -30 to -150.
  EXPECT_FLOAT_EQ(SlideEndX(-30, 1, 3, s), -150);
  // Expanding puts the wide gap of 160 on both sides of element 1. Compared with the starting
  // layout just element 2 moves, from 280 to 320.
  const float expanded[] = {0, 160, 320};
  for (int a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(ElementExpandedX(a, 1, s), expanded[a]);
}

TEST(TaskBarNumbersTest, TheSlideStartsAtItsStartAndEndsAtItsEnd) {
  struct Case {
    float t, factor;
  };
  // The first number is the time left and runs down from 0.7: with 0.35 left the slide is half
  // done. The last frame usually overshoots zero, so a negative rest has to stay at 1 and not
  // carry the bar past its end.
  const Case cases[] = {{0.7f, 0}, {0.7f - 1.0f / 60, (1.0f / 60) / 0.7f}, {0.35f, 0.5f}, {0, 1}, {-0.01f, 1}};
  for (const Case& c : cases) EXPECT_NEAR(SlideFactor(c.t, 0.7f), c.factor, 1e-6) << c.t;
}

// The bar on a canvas, with the "task_bar" feature as given.
engine::GameObject& BuildBar(engine::Runtime& runtime, bool featureOn) {
  auto features = std::make_shared<FeaturesListConfig>();
  features->featuresList = {{content::kTaskBarFeature, featureOn}};
  // Bound before the bar is built, so the feature list is there when the bar's components ask for
  // it.
  runtime.container().BindInstance(features);
  engine::GameObject& canvas = engine::ui::CreateCanvas(runtime, "Canvas");
  engine::GameObject& slot = engine::ui::CreateElement(runtime, "TaskRowSlot", canvas);
  content::BuildTaskBar(slot);
  return slot;
}

TEST(TaskBarFeatureTest, WithoutTheFeatureTheBarIsGoneAfterItsFirstFrame) {
  engine::SettingsStore store;
  const engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  engine::Runtime runtime;
  BuildBar(runtime, false);
  // Without this check the null at the end would prove nothing, as a bar that was not built at all
  // would pass too.
  ASSERT_NE(runtime.FindObjectOfType<TaskBar>(), nullptr);
  runtime.Step(1.0f / 60);
  EXPECT_EQ(runtime.FindObjectOfType<TaskBar>(), nullptr);
}

class TaskBarTest : public ::testing::Test {
 protected:
  // A sixteenth is exact in binary, so adding up frames brings no rounding error into the timing.
  static constexpr float kFrame = 1.0f / 16;

  TaskBarTest() {
    BuildBar(runtime, true);
    // The first frame decides whether the bar stays, so the pointer is fetched after it.
    runtime.Step(kFrame);
    bar = runtime.FindObjectOfType<TaskBar>();
    // One random kind on each jaw and one fixed kind make three tasks.
    stage.topPlagueMin = 1;
    stage.botCariesMin = 1;
    stage.teethIssues = {{11, Issue::Braces}};
    StagesController::RequestStageSpawn.Raise(0, stage);
    StagesController::StageStarted.Raise(0, stage);
  }
  void Seconds(float seconds) {
    // Runs whole frames and rounds up: 0.25 s is 4 frames, while 0.7 s becomes 12 frames, or 0.75
    // s.
    for (float t = 0; t < seconds; t += kFrame) runtime.Step(kFrame);
  }
  float BarX() const { return bar->taskBarPivot->AnchoredPosition().x; }
  float ElementX(int index) const {
    // The element is looked up through its handle on each call. After a stage has ended an old
    // handle gives null, so this may be used just for elements of the current stage.
    return bar->ElementAt(bar->Handle(index))->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().x;
  }

  engine::SettingsStore store;
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  engine::Runtime runtime;
  StageConfig stage;
  TaskBar* bar = nullptr;
};

TEST_F(TaskBarTest, ACompletionMarksTheTaskSlidesTheNextUnderTheFrameAndOpensTheRow) {
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->ElementCount(), 3);
  // The width of 360 equals three times 100 + 20, one share for each task.
  EXPECT_EQ(bar->taskBarPivot->SizeDelta(), engine::Vector2(360, 100));
  EXPECT_EQ(bar->decoBar->SizeDelta(), engine::Vector2(360, 10));
  EXPECT_FLOAT_EQ(BarX(), 130);
  // The new kind comes first and the completed one second. The mark and currentTask change inside
  // this call, before a frame runs.
  TeethController::CleaningStageChanged.Raise(Issue::Caries, Issue::Plaque, 1);
  EXPECT_EQ(bar->IconAt(bar->Handle(0))->GetSprite(), bar->taskCompleteSprite);
  EXPECT_EQ(bar->currentTask, 1);
  runtime.Step(kFrame);
  // One frame covers 0.0625 / 0.7 of the 160, about 14.3, so the bar stands near 115.7. A slide
  // that skipped its start would already be further on.
  EXPECT_NEAR(BarX(), 130 - 160 * kFrame / 0.7f, 1e-3) << "the first frame moves one frame's share";
  Seconds(0.7f + 0.3f + 0.5f + kFrame);
  EXPECT_FLOAT_EQ(BarX(), -30);
  const float expanded[] = {0, 160, 320};
  for (int a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(ElementX(a), expanded[a]);
}

TEST_F(TaskBarTest, AStageEndingMidSlideLeavesTheOldSlideTouchingNothing) {
  TeethController::CleaningStageChanged.Raise(Issue::Caries, Issue::Plaque, 1);
  // Four frames into a slide of 0.7 s, so the stage ends while the bar is still moving.
  Seconds(0.25f);
  // Taken before the finish, because it has to name an element that the finish removes. It must
  // then resolve to null and not to an element of the next stage.
  const TaskElementHandle old = bar->Handle(1);
  StagesController::StageFinished.Raise(0, true, false);
  EXPECT_EQ(bar->ElementAt(old), nullptr);
  EXPECT_FALSE(bar->taskBarPivot->gameObject().ActiveSelf());
  // The next stage comes in before the old slide and expansion would have ended.
  StagesController::RequestStageSpawn.Raise(1, stage);
  StagesController::StageStarted.Raise(1, stage);
  // Long enough for the old slide and expansion to have run out. Had either survived, the bar
  // would have left 130 or the third element would stand at 320 instead of 280.
  Seconds(2);
  EXPECT_FLOAT_EQ(BarX(), 130);
  for (int a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(ElementX(a), ElementStartX(a, bar->elementSpacing));
}

TEST_F(TaskBarTest, MoreChangesThanCountedTasksMarkNoIconButStillAdvance) {
  const Issue walk[] = {Issue::Plaque, Issue::Caries, Issue::Decay, Issue::Braces, Issue::None};
  // Each step completes walk[i - 1] and moves to walk[i], so the five entries make four
  // completions on a stage with three tasks.
  for (int i = 1; i < 5; ++i) {
    TeethController::CleaningStageChanged.Raise(walk[i], walk[i - 1], 1);
    // 28 frames let one slide and its expansion finish before the next change begins.
    Seconds(1.75f);
  }
  EXPECT_EQ(bar->currentTask, 4);
  EXPECT_EQ(bar->ElementCount(), 3);
  // Just the first completion takes the wide step of 160; the three after it take 120 each, the
  // uncounted one included, which ends at -390.
  EXPECT_FLOAT_EQ(BarX(), 130 - 160 - 120 - 120 - 120);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class TaskBarControllerTest : public TaskBarTest {
 protected:
  // The base constructor has already built the bar and sent the three-task stage, so the rows are
  // showing that stage when the pointer is fetched.
  TaskBarControllerTest() { rows = runtime.FindObjectOfType<TaskBarController>(); }
  void Request(const StageConfig& config) { StagesController::RequestStageSpawn.Raise(0, config); }
  // This overload completes a task and lets time pass; the one below with a slot and a row merely
  // reads whether that slot shows the completed sprite.
  void Complete(Issue previous) {
    TeethController::CleaningStageChanged.Raise(Issue::None, previous, 0);
    Seconds(0.75f);  // the delay, and the frame's clip
  }
  bool Complete(int slot, const engine::GameObject& row) const {
    return rows->SlotSprite(row, slot) == rows->taskCompleteSprite.get();
  }
  float FrameScale() const { return rows->taskFrame->transform().LocalScale().x; }
  const engine::GameObject& Slot(const engine::GameObject& row, int index) const {
    // Slots are numbered from 1 and the number goes to GetChild unchanged, so child 0 of a row is
    // not a slot.
    return row.transform().GetChild(static_cast<std::size_t>(index))->gameObject();
  }

  TaskBarController* rows = nullptr;
};

TEST_F(TaskBarControllerTest, AThreeTaskStageMovesTheFrameAlongItsRow) {
  ASSERT_NE(rows, nullptr);
  const engine::GameObject& three = *rows->threeTasks;
  EXPECT_TRUE(three.ActiveSelf());
  EXPECT_FALSE(rows->twoTasks->ActiveSelf());
  EXPECT_EQ(rows->FrameHolder(), &Slot(three, 1));
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(rows->SlotSprite(three, slot), rows->taskNotCompleteSprite.get());
  Complete(Issue::Plaque);
  // Completing a task marks the slot the frame was on and moves the frame to the next one, which
  // stays unmarked until its own completion.
  EXPECT_TRUE(Complete(1, three));
  EXPECT_FALSE(Complete(2, three));
  EXPECT_EQ(rows->FrameHolder(), &Slot(three, 2));
  Complete(Issue::Caries);
  Complete(Issue::Braces);
  EXPECT_TRUE(Complete(3, three));
  EXPECT_EQ(rows->FrameHolder(), &Slot(three, 3)) << "no slot after the last: the frame stays";
  // Here currentTask starts at 1, unlike the count in TaskBar, which starts at 0, so three
  // completions lead to 4.
  EXPECT_EQ(rows->currentTask, 4);
}

TEST_F(TaskBarControllerTest, ATwoTaskStageMarksSlotOneEachTimeAndAnExtraCompletionLeavesTheFrameHidden) {
  StageConfig two;
  two.topPlagueMin = 1;
  two.teethIssues = {{31, Issue::Caries}};
  // Replaces the three-task stage from the constructor, so the rows have to swap as well: the old
  // row goes off when the new one comes on.
  Request(two);
  const engine::GameObject& row = *rows->twoTasks;
  EXPECT_TRUE(row.ActiveSelf());
  EXPECT_FALSE(rows->threeTasks->ActiveSelf());
  EXPECT_EQ(rows->FrameHolder(), &Slot(row, 1));
  Complete(Issue::Plaque);
  Complete(Issue::Caries);
  EXPECT_TRUE(Complete(1, row));
  EXPECT_FALSE(Complete(2, row));
  EXPECT_EQ(rows->FrameHolder(), &Slot(row, 2));
  EXPECT_FLOAT_EQ(FrameScale(), 1);
  Complete(Issue::Braces);  // the teeth carried a kind the configuration did not count
  EXPECT_FLOAT_EQ(FrameScale(), 0) << "hidden, and nothing shows it again";
  EXPECT_EQ(rows->currentTask, 3);
}

TEST_F(TaskBarControllerTest, EveryStageStartsItsFirstCompletionOnSlotOne) {
  // One completion first, so currentTask and slot 1 have both left their starting state and the
  // reset below has something to undo.
  Complete(Issue::Plaque);
  StagesController::StageFinished.Raise(0, true, false);
  // No start is raised for this stage, so the request alone has to bring back the count and the
  // sprites.
  Request(stage);
  EXPECT_EQ(rows->currentTask, 1);
  EXPECT_FALSE(Complete(1, *rows->threeTasks)) << "a new request resets the slots";
  Complete(Issue::Plaque);
  EXPECT_TRUE(Complete(1, *rows->threeTasks));
  EXPECT_FALSE(Complete(2, *rows->threeTasks));
}

}  // namespace
}  // namespace game
