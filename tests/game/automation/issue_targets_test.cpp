// The work left as the bot reads it every frame: a buffer it hands back is filled afresh, never
// added to, both outside the plaque stage and inside it; and every kind finds its own.
#include "game/automation/issue_targets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/automation/stage_flow_watch.h"
#include "game/teeth/teeth_controller.h"
#include "scenario/whole_game_fixture.h"

namespace game {
namespace {

using testing_support::WholeGameTest;

TEST_F(WholeGameTest, CollectedWorkReplacesWhatTheBufferHeld) {
  Launch(3);  // a returning player's stage with plaque on several teeth, waiting for the start
  const TeethController& teeth = *runtime->FindObjectOfType<TeethController>();
  std::vector<KindTarget> crumbs(3);  // what an earlier frame left in it
  RunUntil([] { return false; }, 0.1);
  CollectWorkLeft(teeth, crumbs);
  EXPECT_TRUE(crumbs.empty()) << "nothing is left to do before the stage starts";

  RequestStageStart();
  ASSERT_TRUE(RunUntil([&teeth] { return !WorkLeft(teeth).empty(); }, 10));
  CollectWorkLeft(teeth, crumbs);
  CollectWorkLeft(teeth, crumbs);
  const std::vector<KindTarget> fresh = WorkLeft(teeth);
  ASSERT_EQ(crumbs.size(), fresh.size());
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(crumbs[i].object, fresh[i].object) << i;
    EXPECT_EQ(crumbs[i].toothId, fresh[i].toothId) << i;
  }
}

// Each kind's play finds its own work: the holes to clean, the ghost brackets, the excess to file.
TEST_F(WholeGameTest, EachKindOffersTheWorkItsReadyTeethHold) {
  struct Case {
    const char* stage;  // the kind's intro stage
    std::size_t least, most;
  };
  const Case cases[] = {{"cavities_intro", 6, 6}, {"shaping_intro", 480, 800}, {"braces_intro", 16, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    Launch(testing_support::ShippedStageIndex(c.stage));
    RunUntil([] { return false; }, 0.1);  // the stage is requested on the studio's first frame
    RequestStageStart();
    const TeethController& teeth = *runtime->FindObjectOfType<TeethController>();
    ASSERT_TRUE(RunUntil([&teeth] { return !WorkLeft(teeth).empty(); }, 2));
    const std::size_t work = WorkLeft(teeth).size();
    EXPECT_GE(work, c.least);
    EXPECT_LE(work, c.most);
    runtime.reset();
  }
}

}  // namespace
}  // namespace game
