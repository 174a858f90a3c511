// The task row as the gameplay screen shows it, built by its content builder and driven by the
// teeth controller's channels: where the positions stand, which show, what each says as the
// cleaning stages of a mixed stage come and go, and the row's eased sizes and delayed changes.
#include "game/content/task_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/render/animator.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_particles.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"
#include "game/ui/task_icons.h"
#include "game/ui/task_labels.h"
#include "game/ui/task_row_state.h"

namespace game {
namespace {

using Issue = ToothIssueDefinition;
constexpr Issue None = Issue::None, Plaque = Issue::Plaque, Caries = Issue::Caries, Braces = Issue::Braces,
                Engravings = Issue::Engravings, GoldenGrill = Issue::GoldenGrill;

// Drives the row with no teeth controller in the scene: the tests raise its static channels
// themselves, then read the components the builder made. Each test gets a new runtime and row, so
// nothing carries over but the headless setting, which the destructor restores.
class TaskRowTest : public ::testing::Test {
 protected:
  // A power of two, so the timers add up exactly.
  static constexpr float kFrame = 1.0f / 16;

  // The closing step gives the built components one frame before a test raises anything, so the
  // checks begin from a row that has already run.
  TaskRowTest() {
    engine::Application::SetHeadless(true);  // the icons keep their sizes and skip their paint
    engine::GameObject& canvas = engine::ui::CreateCanvas(runtime, "Canvas");
    engine::GameObject& slot = engine::ui::CreateElement(runtime, "TaskRowSlot", canvas);
    content::BuildTaskRow(slot);
    runtime.Step(kFrame);
  }

  void Define(const std::vector<Issue>& issues) { TeethController::DefinedLevelIssues.Raise(issues); }
  void Change(Issue current, Issue previous, int count) {
    TeethController::CleaningStageChanged.Raise(current, previous, count);
  }
  void Fix(Issue issue) { Tooth::IssueFixed.Raise(tooth, issue); }
  // Runs whole frames until the time is covered: Seconds(1.125f) is 18 frames, Seconds(0) is none,
  // and a length that is no multiple of kFrame rounds up to the next frame.
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) runtime.Step(kFrame);
  }

  // The part of a position; the number hides itself, so inactive parts count too.
  template <typename T>
  T& At(int order) {
    return *Position(order).gameObject().template GetComponentInChildren<T>(true);
  }
  // Looks a position up by its taskOrder, so the order in which the runtime returns the widgets
  // does not matter. An order nobody has throws, which fails the test instead of handing back a
  // bad reference.
  TaskWidget& Position(int order) {
    for (TaskWidget* widget : runtime.FindObjectsOfType<TaskWidget>())
      if (widget->taskOrder == order) return *widget;
    throw std::runtime_error("no such position");
  }
  engine::ui::Image& Icon(int order) {
    return *At<TaskIconController>(order).gameObject().GetComponent<engine::ui::Image>();
  }
  TaskNumberController& Number(int order) { return At<TaskNumberController>(order); }
  engine::Animator& Panel() { return *runtime.Find("TaskPanel")->GetComponent<engine::Animator>(); }
  engine::GameObject& CurrentIcon() { return *runtime.Find("CurrentIcon"); }
  std::string Text() { return ReadTaskRow(runtime).text; }
  // Gives one entry per position, unused ones included, so an expected list needs five values even
  // when the stage has fewer kinds.
  std::vector<bool> Checks() {
    std::vector<bool> checks;
    for (int order = 0; order < content::kTaskPositions; ++order)
      checks.push_back(At<TaskIconFinished>(order).IsChecked());
    return checks;
  }

  ~TaskRowTest() override { engine::Application::SetHeadless(_headless); }

  // Initialised before the constructor body calls SetHeadless(true), so it holds the setting the
  // process had before this test.
  bool _headless = engine::Application::IsHeadless();
  engine::Runtime runtime;
  // Declared after runtime because runtime creates it. All fixes are raised with this one tooth,
  // so it is the issue passed along that tells them apart.
  Tooth& tooth = runtime.CreateObject("Tooth").AddComponent<Tooth>();
};

// Positions stand 200 apart, with the shown ones centred on 0: x = (order - (shown - 1) / 2) *
// 200. With two kinds, position 0 is at (0 - 0.5) * 200 = -100 and position 1 at 100. Positions
// past the last kind carry on the same spacing while hidden.
TEST_F(TaskRowTest, PositionsAreCentredAndOnlyTheStagesKindsShow) {
  struct Case {
    std::vector<Issue> issues;
    std::vector<float> x;  // of positions 0..4
    int shown;
  };
  const Case cases[] = {
      {{Plaque}, {0, 200, 400, 600, 800}, 1},
      {{Plaque, Caries}, {-100, 100, 300, 500, 700}, 2},
      {{Plaque, Caries, Braces}, {-200, 0, 200, 400, 600}, 3},
      {{Plaque, Caries, Issue::Decay, GoldenGrill, Braces}, {-400, -200, 0, 200, 400}, 5},
  };
  // The same row is defined again for each case with no reset between, so a Define has to replace
  // the whole layout of the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Define(c.issues);
    for (int order = 0; order < content::kTaskPositions; ++order) {
      engine::GameObject& position = Position(order).gameObject();
      EXPECT_FLOAT_EQ(position.GetComponent<engine::ui::RectTransform>()->LocalPosition().x, c.x[order]);
      const bool shown = order < c.shown;
      EXPECT_EQ(position.GetComponent<engine::ui::CanvasGroup>()->Alpha(), shown ? 1 : 0);
      EXPECT_EQ(Icon(order).Enabled(), shown);
      EXPECT_EQ(At<TaskIconBackgroundController>(order).AssociatedIssue(), shown ? c.issues[order] : None);
    }
    EXPECT_EQ(static_cast<int>(ReadTaskRow(runtime).tasks.size()), c.shown);
  }
  Define({Plaque, Caries});
  EXPECT_EQ(Icon(1).GetSprite(), At<TaskIconController>(1).SpriteFor(Caries));
  EXPECT_NE(Icon(0).GetSprite(), Icon(1).GetSprite());
}

// Each step builds on the row left by the step before, so the steps cannot be reordered: a task's
// done mark comes from the change that leaves its kind, and previous must be the current of the
// step above.
TEST_F(TaskRowTest, AMixedStageWalksTheRowFromFirstTaskToLast) {
  Define({Plaque, Caries, Braces, Engravings});
  struct Step {
    Issue current, previous;
    int count, fixes;
    std::vector<TaskRowEntry> expected;  // counts as shown once the fixes are in
    const char* text;
  };
  const auto task = [](Issue kind, std::optional<int> count, bool done, bool current) {
    return TaskRowEntry{kind, count, done, current};
  };
  const Step steps[] = {
      {Plaque,
       None,
       4,
       4,
       {task(Plaque, 1, false, true), task(Caries, {}, false, false), task(Braces, {}, false, false),
        task(Engravings, {}, false, false)},
       "Clean Plaque"},
      {Caries,
       Plaque,
       2,
       1,
       {task(Plaque, {}, true, false), task(Caries, 1, false, true), task(Braces, {}, false, false),
        task(Engravings, {}, false, false)},
       "Fill Cavities"},
      {Braces,
       Caries,
       3,
       0,
       {task(Plaque, {}, true, false), task(Caries, {}, true, false), task(Braces, 3, false, true),
        task(Engravings, {}, false, false)},
       "Attach Braces"},
      // Engravings never show a count.
      {Engravings,
       Braces,
       2,
       2,
       {task(Plaque, {}, true, false), task(Caries, {}, true, false), task(Braces, {}, true, false),
        task(Engravings, {}, false, true)},
       "Pimp them up!"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(IssueName(step.current));
    Change(step.current, step.previous, step.count);
    // A shown count is the stage's count less the fixes, but not below 1: Plaque goes 4, 3, 2, 1
    // and its fourth fix leaves 1, while Caries goes from 2 to 1 and Braces stays at 3.
    for (int i = 0; i < step.fixes; ++i) Fix(step.current);
    // Eighteen frames outlast both delays of a change, the half second with the panel away and the
    // full second before the new text.
    Seconds(1.125f);
    const TaskRowState row = ReadTaskRow(runtime);
    // Stops the test on a size mismatch, because the loop below indexes both lists with the same
    // k.
    ASSERT_EQ(row.tasks.size(), step.expected.size());
    for (std::size_t k = 0; k < row.tasks.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(row.tasks[k].kind, step.expected[k].kind);
      EXPECT_EQ(row.tasks[k].count, step.expected[k].count);
      EXPECT_EQ(row.tasks[k].done, step.expected[k].done);
      EXPECT_EQ(row.tasks[k].current, step.expected[k].current);
    }
    EXPECT_EQ(row.text, step.text);
    EXPECT_TRUE(Panel().GetBool(TaskAnimationController::kShowing));
  }
  // The last task done: every check up, the panel away, the text empty.
  Change(None, Engravings, 0);
  TeethController::AllTeethFixed.Raise();
  Seconds(1.125f);
  // Four kinds were defined, so the fifth position has no task to finish and its check stays down.
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_FALSE(Panel().GetBool(TaskAnimationController::kShowing));
  EXPECT_EQ(Text(), "");
  for (const TaskRowEntry& entry : ReadTaskRow(runtime).tasks) EXPECT_FALSE(entry.current);
  // The next stage's first change takes every check down.
  Define({Caries});
  // The checks are read with no frame stepped after this, so they must come down within the raise
  // itself.
  Change(Caries, None, 1);
  EXPECT_EQ(Checks(), std::vector<bool>(5, false));
}

TEST_F(TaskRowTest, TheNumberBumpsAndEasesBackAndTheDiscSwellsAtTheirRates) {
  Define({Plaque, Caries});
  Change(Plaque, None, 4);
  TaskNumberController& number = Number(0);
  ASSERT_TRUE(number.gameObject().ActiveSelf());
  EXPECT_EQ(number.Label()->GetText(), "x4");
  EXPECT_FLOAT_EQ(number.Label()->transform().LocalScale().x, 1.5f);
  // One long frame instead of Seconds(0.25f), because the easing covers a share of the remaining
  // distance each frame. Four frames of 1/16 s at a factor of 0.125 would leave 0.5 * 0.875^4,
  // about 0.29, above 1 instead of 0.25.
  runtime.Step(0.25f);  // factor 0.25 x 2 = 0.5 of the way back to 1
  EXPECT_FLOAT_EQ(number.Label()->transform().LocalScale().x, 1.25f);
  // factor 0.25 x 3 = 0.75 of the way from 1 (after the first frame's swelling) toward 2.2
  const float before = At<TaskIconBackgroundController>(0).transform().LocalScale().x;
  // The expected size is worked out from the measured one. A disc that starts at 1 reaches 1 + 1.2
  // * 0.75 = 1.9 in the first long frame and 1.9 + 0.3 * 0.75 = 2.125 in this one.
  runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(At<TaskIconBackgroundController>(0).transform().LocalScale().x, before + (2.2f - before) * 0.75f);
  EXPECT_FLOAT_EQ(At<TaskIconBackgroundController>(1).transform().LocalScale().x, 1);
  // Each fix counts down and bumps again; the last keeps "x1" until the change.
  Fix(Plaque);
  EXPECT_EQ(number.Label()->GetText(), "x3");
  EXPECT_FLOAT_EQ(number.Label()->transform().LocalScale().x, 1.5f);
  Fix(Caries);  // another kind's fix is not this position's
  // With the earlier one these make four Plaque fixes against a count of four, so the last arrives
  // when the label already says "x1" and must not turn it into "x0".
  Fix(Plaque);
  Fix(Plaque);
  Fix(Plaque);
  EXPECT_EQ(number.Label()->GetText(), "x1");
  Change(Caries, Plaque, 2);
  EXPECT_FALSE(number.gameObject().ActiveSelf());
  EXPECT_TRUE(Number(1).gameObject().ActiveSelf());
}

// Follows one change along its timeline: the panel and text go at once, the panel returns with the
// new icon after half a second, and the text follows after a full second.
TEST_F(TaskRowTest, AChangeHidesThePanelForHalfASecondSwapsTheIconThenTheText) {
  Define({Plaque, Caries});
  Change(Plaque, None, 2);
  auto& icon = *CurrentIcon().GetComponent<engine::ui::Image>();
  const auto& sprites = *CurrentIcon().GetComponent<TaskIconController>();
  EXPECT_EQ(icon.GetSprite(), sprites.SpriteFor(Plaque)) << "a stage's first icon shows at once";
  // Lets the first stage's text appear, so that the empty text checked later is the work of the
  // second change.
  Seconds(1);
  ASSERT_EQ(Text(), "Clean Plaque");
  Change(Caries, Plaque, 1);
  struct Moment {
    float at;
    bool showing;
    Issue icon;
    const char* text;
  };
  // The moments lie one frame of 0.0625 s on either side of 0.5 s and 1 s, so the test does not
  // depend on which side the exact frame falls. The entry at 0 checks what the change does before
  // any frame runs.
  const Moment moments[] = {
      {0, false, Plaque, ""},
      {0.4375f, false, Plaque, ""},
      {0.5625f, true, Caries, ""},
      {0.9375f, true, Caries, ""},
      {1.0625f, true, Caries, "Fill Cavities"},
  };
  float now = 0;
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.at);
    // Steps just the difference from the previous moment, here 0, 7, 2, 6 and 2 frames, so that
    // all checks watch the same change.
    Seconds(moment.at - now);
    now = moment.at;
    EXPECT_EQ(Panel().GetBool(TaskAnimationController::kShowing), moment.showing);
    EXPECT_EQ(icon.GetSprite(), sprites.SpriteFor(moment.icon));
    EXPECT_EQ(Text(), moment.text);
  }
}

TEST_F(TaskRowTest, ThePanelStaysAwayWhenTheStageEndsDuringTheHalfSecond) {
  Define({Plaque, Caries});
  Change(Plaque, None, 1);
  Change(Caries, Plaque, 1);
  // Half of the hiding time has passed when the stage ends. The full second stepped afterwards
  // goes beyond the moment at which the panel would have returned, so a leftover delay would show
  // up.
  Seconds(0.25f);
  Change(None, Caries, 0);
  Seconds(1);
  EXPECT_FALSE(Panel().GetBool(TaskAnimationController::kShowing));
}

TEST_F(TaskRowTest, ANewStageRightAfterAnEndKeepsItsFirstIconAndPanel) {
  Define({Plaque, Caries});
  Change(Plaque, None, 1);
  Change(Caries, Plaque, 1);
  // No frame runs between these raises and the next stage's first change, so the delay begun by
  // the Caries change has had no time to run out. The second stepped at the end outlasts it, and
  // must leave the new stage's panel and icon in place.
  Change(None, Caries, 0);  // skipped at once
  Define({Caries});
  Change(Caries, None, 1);
  Seconds(1);
  EXPECT_EQ(CurrentIcon().GetComponent<engine::ui::Image>()->GetSprite(),
            CurrentIcon().GetComponent<TaskIconController>()->SpriteFor(Caries));
  EXPECT_TRUE(Panel().GetBool(TaskAnimationController::kShowing));
}

TEST_F(TaskRowTest, ACheckBurstsItsSparkleAndTheDecorativeTasksShine) {
  Define({Plaque, GoldenGrill, Engravings});
  auto& shine = *runtime.Find("TaskShine")->GetComponent<TaskShineParticles>();
  auto& burst = At<engine::ui::CanvasParticles>(0);
  struct Case {
    Issue current, previous;
    bool shining;
  };
  const Case cases[] = {
      {Plaque, None, false}, {GoldenGrill, Plaque, true}, {Engravings, GoldenGrill, true}, {None, Engravings, false}};
  // No frame runs between the changes, so the shine and the burst must react within the raise. The
  // burst is checked at GoldenGrill because that change finishes position 0 while position 1 is
  // still being worked on.
  for (const Case& c : cases) {
    Change(c.current, c.previous, 1);
    EXPECT_EQ(shine.IsPlaying(), c.shining) << IssueName(c.current);
    if (c.current == GoldenGrill) {
      EXPECT_GT(burst.AliveCount(), 0) << "the first check bursts";
      EXPECT_EQ(At<engine::ui::CanvasParticles>(1).AliveCount(), 0) << "no check, no burst";
    }
  }
  Seconds(1);
  EXPECT_EQ(burst.AliveCount(), 0) << "a burst fades within its lifetime";
}

}  // namespace
}  // namespace game
