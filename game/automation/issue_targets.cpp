/*
 * Gathers the bot's targets by asking the current kind's play about each participating tooth that
 * is ready and affected.
 */
#include "game/automation/issue_targets.h"

#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"

namespace game {

void CollectWorkLeft(const TeethController& teeth, std::vector<KindTarget>& targets) {
  // Cleared before the early return, so a kind without a play leaves an empty list and not the
  // previous call's targets.
  targets.clear();
  const ToothIssueDefinition current = teeth.CurrentCleaningStage();
  const KindPlay* play = KindPlayFor(current);
  if (play == nullptr) return;
  for (const Tooth* tooth : teeth.ParticipatingTeeth())
    if (tooth->IsReadyToClean() && tooth->CheckIfAffectedByIssue(current)) play->CollectTargets(*tooth, targets);
}

std::vector<KindTarget> WorkLeft(const TeethController& teeth) {
  std::vector<KindTarget> targets;
  CollectWorkLeft(teeth, targets);
  return targets;
}

}  // namespace game
