// The teeth build of a stage (fixed then random placements, the draws of the counts, the jaw
// rule, disabled teeth, the kinds published) and the walk through the cleaning stages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/random.h"
#include "game/client/face.h"
#include "game/client/faces_controller.h"
#include "game/stages/stage_loop_fixture.h"
#include "game/ui/skip_level_button.h"

namespace game {
namespace {

using enum ToothIssueDefinition;
using ::testing::ElementsAre;

// Puts a TeethController into the scene of the stage loop fixture and drives it through events and
// through fixes on its teeth. Results are read from the participating teeth and from the journal,
// which keeps the published events in the order they were raised, so an exact match also rules out
// extra ones.
class TeethControllerTest : public testing_support::StageLoopTest {
 protected:
  TeethControllerTest() : controller(&AddToScene<TeethController>("TeethController")) {}

  // Gives the first stage itself, not a copy. Changes must come before BuildTeeth, since the
  // placements are made while the face event is being handled.
  StageConfig& Stage() { return *(*stages)[0]; }

  // Builds the teeth for the stage on a fresh face, as a stage request does.
  Face& BuildTeeth() {
    Face& face = *runtime->Instantiate("TestFace").GetComponent<Face>();
    FacesController::FaceSpawned.Raise(face, Stage());
    return face;
  }
  void StartStage() { StagesController::StageStarted.Raise(0, Stage()); }

  Tooth& ToothWithId(int id) {
    for (Tooth* tooth : controller->ParticipatingTeeth())
      if (tooth->toothId == id) return *tooth;
    // An unknown id marks the test as failed but lets it run on with the first tooth, because a
    // reference has to be returned. The list must not be empty here.
    ADD_FAILURE() << "no participating tooth " << id;
    return *controller->ParticipatingTeeth().front();
  }
  // Participating teeth of one jaw that carry `issue`.
  int CountOnJaw(ToothIssueDefinition issue, bool top) {
    const auto& teeth = controller->ParticipatingTeeth();
    return static_cast<int>(std::count_if(teeth.begin(), teeth.end(), [&](const Tooth* tooth) {
      // The tens digit names the quarter of the mouth: 11 to 27 lie on top and 31 to 47 below, so
      // 30 parts the jaws.
      return (tooth->toothId < 30) == top && tooth->CheckIfAffectedByIssue(issue);
    }));
  }

  TeethController* controller;
};

TEST_F(TeethControllerTest, FixedPlacementsComeFirstInKindOrderAndReserveTheirTeeth) {
  // Caries is listed before plaque on tooth 11, which shows that the order of kinds decides and
  // not the order of the list. None reserves tooth 12, and 99 matches no tooth, so its entry must
  // have no effect.
  Stage().teethIssues = {{11, Caries, ""}, {11, Plaque, ""}, {12, None, ""}, {99, Plaque, ""}};
  Stage().topPlagueMin = Stage().topPlagueMax = 3;
  BuildTeeth();

  EXPECT_THAT(ToothWithId(11).CurrentIssues(), ElementsAre(Plaque, Caries));
  EXPECT_THAT(ToothWithId(12).CurrentIssues(), ElementsAre(None));
  EXPECT_EQ(CountOnJaw(Plaque, true), 4) << "three random ones besides the fixed one on 11";
  EXPECT_FALSE(ToothWithId(12).CheckIfAffectedByIssue(Plaque)) << "a reserved tooth gets no random issue";
  EXPECT_EQ(CountOnJaw(Plaque, false), 0);
  for (const Tooth* tooth : controller->ParticipatingTeeth()) EXPECT_TRUE(tooth->IsSetUp()) << tooth->toothId;
  EXPECT_THAT(journal.lines, ElementsAre("DefinedLevelIssues Plaque Caries"));
}

struct CountCase {
  int min, max;
  std::set<int> possible;
};

TEST_F(TeethControllerTest, RandomCountsAreDrawnFromTheBoundsEitherWay) {
  // The lower bound is included and the upper one is not, so 2 and 5 give 2, 3 or 4. Equal bounds
  // give the bound itself.
  const CountCase cases[] = {
      {2, 5, {2, 3, 4}},
      {3, 3, {3}},
      {5, 2, {3, 4, 5}},  // reversed bounds draw from above the maximum up to the minimum
      {0, 0, {0}},
  };
  for (const CountCase& c : cases) {
    Stage().botCariesMin = c.min;
    Stage().botCariesMax = c.max;
    std::set<int> seen;
    // Fixed seeds make the run repeatable. Sixty builds let each of at most three possible counts
    // turn up, and the comparison of sets below fails on a missing count as well as on a stray
    // one.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      engine::Random::InitState(seed);
      BuildTeeth();
      seen.insert(CountOnJaw(Caries, false));
      EXPECT_EQ(CountOnJaw(Caries, true), 0);
    }
    EXPECT_EQ(seen, c.possible) << c.min << ".." << c.max;
  }
}

TEST_F(TeethControllerTest, CountsBeyondTheFreeTeethPlaceWhatTheJawHolds) {
  // Twenty is more than the 14 teeth of the top jaw, so this pass has to end without reaching its
  // count.
  Stage().topPlagueMin = Stage().topPlagueMax = 20;
  Stage().botDecayedMin = 4;
  // With the upper bound excluded, 4 and 5 leave exactly 4.
  Stage().botDecayedMax = 5;
  BuildTeeth();
  EXPECT_LE(CountOnJaw(Plaque, true), 14);
  EXPECT_GE(CountOnJaw(Plaque, true), 10) << "draws keep finding top teeth while most free ones are on top";
  EXPECT_EQ(CountOnJaw(Decay, false), 4) << "the bottom pass still runs in full";
}

// With one top tooth among fifteen, a top placement succeeds only when one of 19 draws hits it.
TEST_F(TeethControllerTest, NineteenDrawsAtMostFindATooth) {
  // Tooth 11 is the only top tooth among 15. The list is set before MakeRuntime, and the
  // controller is added again after it, so the rest of the test works with the new one.
  toothIds = {11, 31, 32, 33, 34, 35, 36, 37, 41, 42, 43, 44, 45, 46, 47};
  MakeRuntime();
  controller = &AddToScene<TeethController>("TeethController");
  Stage().topPlagueMin = Stage().topPlagueMax = 1;

  // The draw on which the top tooth (first in the free list) would be hit, for a seed.
  const auto firstHit = [](std::uint64_t seed) {
    // Replays the picks the controller will make from the same seed. This works only as long as
    // the build draws nothing before its first pick, so the equal bounds must not cost a draw.
    engine::Random::InitState(seed);
    int draw = 0;
    while (engine::Random::Range(0, 15) != 0) ++draw;
    return draw;
  };
  // Zero means not found yet, which is why the seeds start at 1. About one seed in 52 first hits
  // on the nineteenth draw, (14/15)^18 / 15, so 5000 seeds leave ample room.
  std::uint64_t hitOnLast = 0, hitOneTooLate = 0;
  for (std::uint64_t seed = 1; seed < 5000 && (hitOnLast == 0 || hitOneTooLate == 0); ++seed) {
    // Draws are counted from 0: 18 is the nineteenth, the last one allowed, and 19 is the
    // twentieth.
    if (firstHit(seed) == 18) hitOnLast = seed;
    if (firstHit(seed) == 19) hitOneTooLate = seed;
  }
  ASSERT_NE(hitOnLast, 0u);
  ASSERT_NE(hitOneTooLate, 0u);

  for (const auto& [seed, placed] : {std::pair{hitOnLast, 1}, std::pair{hitOneTooLate, 0}}) {
    engine::Random::InitState(seed);
    BuildTeeth();
    EXPECT_EQ(CountOnJaw(Plaque, true), placed) << "seed " << seed;
  }
}

TEST_F(TeethControllerTest, DisabledTeethAreShapedButNeverCarryIssues) {
  // One disabled tooth in each jaw takes the 28 teeth down to 26 that take part.
  teethConfig->pyxDisabledTeeth = {11, 41};
  // The entry on the disabled tooth 11 is dropped and not moved to a neighbour, so the count below
  // is 1.
  Stage().teethIssues = {{11, Plaque, ""}, {12, Plaque, ""}};
  BuildTeeth();

  const auto& teeth = controller->ParticipatingTeeth();
  EXPECT_EQ(teeth.size(), 26u);
  for (const Tooth* tooth : teeth) EXPECT_NE(tooth->toothId, 11);
  EXPECT_EQ(CountOnJaw(Plaque, true), 1);
  // A disabled tooth is absent from ParticipatingTeeth, so it has to be looked up in the scene by
  // its object name.
  Tooth* disabled = runtime->Find("Tooth11")->GetComponent<Tooth>();
  EXPECT_TRUE(disabled->IsSetUp());
  EXPECT_TRUE(disabled->CurrentIssues().empty());
}

TEST_F(TeethControllerTest, KindsFromFixedAndRandomPlacementsArePublishedOnce) {
  Stage().teethIssues = {{31, Plaque, ""}, {32, Engravings, "heart"}};
  Stage().topPlagueMin = Stage().topPlagueMax = 2;
  BuildTeeth();
  EXPECT_THAT(journal.lines, ElementsAre("DefinedLevelIssues Plaque Engravings"));
  EXPECT_THAT(controller->IssuesOnLevel(), ElementsAre(Plaque, Engravings));
}

TEST_F(TeethControllerTest, QuadrantsRideTheJawsAndTheOldCopyGoesAtTheNextBuild) {
  Face& face = BuildTeeth();
  Teeth* first = controller->SpawnedTeeth();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->topLeft->Parent(), face.topTeethPivot);
  EXPECT_EQ(first->botRight->Parent(), face.botTeethPivot);
  EXPECT_EQ(first->topRight->LocalPosition(), engine::Vector3(0, 0, 0)) << "the local placement is kept";

  BuildTeeth();
  // No frame has run since the rebuild, so the old copy is only marked for destruction and its
  // pointer can still be read.
  EXPECT_TRUE(first->gameObject().IsBeingDestroyed());
  EXPECT_NE(controller->SpawnedTeeth(), first);
}

TEST_F(TeethControllerTest, TeethThatGoWithTheirFaceAreDroppedWhenNoNewFaceComes) {
  // The second stage's face template has no Face: its face is never announced, so the teeth are
  // not rebuilt, while the first face goes and takes its teeth along.
  runtime->RegisterTemplate("NoFace", [](engine::Runtime& rt, engine::Transform* parent) -> engine::GameObject& {
    return rt.CreateObject("NoFace", parent);
  });
  // The config is copied before its face is changed, so the fixture's own client keeps the good
  // face.
  auto broken = std::make_shared<ClientConfig>(*client);
  broken->face = "NoFace";
  AddStage("Broken").client = broken;
  // Here the real FacesController answers the spawn requests; BuildTeeth raises FaceSpawned by
  // hand instead.
  AddToScene<FacesController>("Faces");
  Stage().teethIssues = {{11, Plaque, ""}};
  StagesController::RequestStageSpawn.Raise(0, Stage());
  ASSERT_FALSE(controller->ParticipatingTeeth().empty());

  StagesController::RequestStageSpawn.Raise(3, *stages->back());
  Frames(1);  // the old face and its teeth are destroyed at the end of the frame
  EXPECT_TRUE(controller->ParticipatingTeeth().empty());
  journal.Clear();
  StartStage();
  Frames(1);
  // With no teeth left the stage behaves like one without issues: it goes to None and finishes a
  // frame later.
  EXPECT_THAT(journal.lines, ElementsAre("StageStarted 0", "CleaningStageChanged None None 0", "AllTeethFixed"));

  // The next good face builds a full set again.
  StagesController::RequestStageSpawn.Raise(0, Stage());
  EXPECT_EQ(controller->ParticipatingTeeth().size(), toothIds.size());
}

TEST_F(TeethControllerTest, CleaningStagesWalkThePresentKindsInOrder) {
  Stage().teethIssues = {
      {11, Plaque, ""}, {11, Caries, ""}, {21, Braces, ""}, {31, Engravings, "star"}, {32, Plaque, ""}};
  BuildTeeth();
  journal.Clear();
  StartStage();
  Tooth& eleven = ToothWithId(11);
  EXPECT_TRUE(eleven.IsReadyToClean());
  EXPECT_FALSE(ToothWithId(21).IsReadyToClean());

  eleven.MarkIssueAsFixed(Plaque);
  EXPECT_EQ(controller->CurrentCleaningStage(), Plaque) << "tooth 32 still has plaque";
  // Fixing the last plaque moves the walk on to caries within this call, and tooth 11 is made
  // ready before the call returns.
  ToothWithId(32).MarkIssueAsFixed(Plaque);
  EXPECT_TRUE(eleven.IsReadyToClean()) << "ready again for its caries";
  eleven.MarkIssueAsFixed(Caries);
  ToothWithId(21).MarkIssueAsFixed(Braces);
  ToothWithId(31).MarkIssueAsFixed(Engravings);

  // A line gives the new kind, the one before it and the number of teeth that carry the new one:
  // plaque sits on 11 and 32, hence 2. AllTeethFixed follows the last fix at once, without a
  // frame.
  EXPECT_THAT(journal.lines, ElementsAre("StageStarted 0", "CleaningStageChanged Plaque None 2",
                                         "CleaningStageChanged Caries Plaque 1", "CleaningStageChanged Braces Caries 1",
                                         "CleaningStageChanged Engravings Braces 1",
                                         "CleaningStageChanged None Engravings 0", "AllTeethFixed"));
}

TEST_F(TeethControllerTest, StageWithoutIssuesEndsAsFixedOnTheFrameAfterItsStart) {
  Stage().teethIssues = {{11, None, ""}};
  BuildTeeth();
  journal.Clear();
  StartStage();
  EXPECT_THAT(journal.lines, ElementsAre("StageStarted 0", "CleaningStageChanged None None 0"))
      << "every listener hears the start before the finish";
  EXPECT_FALSE(ToothWithId(11).IsReadyToClean()) << "a reserved tooth is never ready";
  Frames(1);
  EXPECT_THAT(journal.lines, ElementsAre("StageStarted 0", "CleaningStageChanged None None 0", "AllTeethFixed"));
  Frames(3);
  EXPECT_EQ(journal.lines.size(), 3u) << "finished once";
}

TEST_F(TeethControllerTest, ANewBuildCancelsTheFinishOfAStageWithoutIssues) {
  Stage().teethIssues = {{11, None, ""}};
  BuildTeeth();
  // No frame runs between this start and the next build, so the finish is still pending when the
  // teeth are replaced.
  StartStage();
  Stage().teethIssues = {{11, Plaque, ""}};
  BuildTeeth();
  journal.Clear();
  Frames(2);
  EXPECT_THAT(journal.lines, testing::Not(testing::Contains("AllTeethFixed")));
}

TEST_F(TeethControllerTest, SkipEndsTheWorkWithoutFixingTheTeeth) {
  Stage().teethIssues = {{11, Plaque, ""}, {12, Caries, ""}};
  BuildTeeth();
  StartStage();
  journal.Clear();
  SkipLevelButton::SkipLevelRequested.Raise();
  // The exact match also rules out a step on to caries and an AllTeethFixed event.
  EXPECT_THAT(journal.lines, ElementsAre("CleaningStageChanged None Plaque 0"));
  EXPECT_EQ(controller->CurrentCleaningStage(), None);
}

TEST_F(TeethControllerTest, FixesAfterTheStageEndedDoNotRestartTheWalk) {
  struct Case {
    const char* ending;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"a skip", [] { SkipLevelButton::SkipLevelRequested.Raise(); }},
      {"a failure", [] { StagesController::StageFinished.Raise(0, false, false); }},
  };
  for (const Case& c : cases) {
    Stage().teethIssues = {{11, Plaque, ""}, {12, Braces, ""}};
    BuildTeeth();
    StartStage();
    c.end();
    // A skip writes a CleaningStageChanged line of its own, so the journal is emptied before the
    // late fix is tried.
    journal.Clear();
    ToothWithId(11).MarkIssueAsFixed(Plaque);
    EXPECT_THAT(journal.lines, testing::Not(testing::Contains(testing::StartsWith("CleaningStageChanged"))))
        << "after " << c.ending;
    EXPECT_FALSE(ToothWithId(12).IsReadyToClean()) << "after " << c.ending;

    // The next stage walks its kinds as ever.
    BuildTeeth();
    StartStage();
    journal.Clear();
    ToothWithId(11).MarkIssueAsFixed(Plaque);
    EXPECT_THAT(journal.lines, ElementsAre("CleaningStageChanged Braces Plaque 1")) << "after " << c.ending;
  }
}

}  // namespace
}  // namespace game
