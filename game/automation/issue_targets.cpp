#include "game/automation/issue_targets.h"

#include "engine/scene/game_object.h"
#include "game/issues/plaque/decay.h"
#include "game/issues/plaque/decay_fragment.h"
#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"

namespace game {

std::vector<PlaqueCrumb> RemainingPlaque(const TeethController& teeth) {
  std::vector<PlaqueCrumb> crumbs;
  CollectRemainingPlaque(teeth, crumbs);
  return crumbs;
}

void CollectRemainingPlaque(const TeethController& teeth, std::vector<PlaqueCrumb>& crumbs) {
  crumbs.clear();
  constexpr ToothIssueDefinition kPlaque = ToothIssueDefinition::Plaque;
  if (teeth.CurrentCleaningStage() != kPlaque) return;
  const auto view = static_cast<std::size_t>(ToInt(kPlaque));
  for (const Tooth* tooth : teeth.ParticipatingTeeth()) {
    if (!tooth->IsReadyToClean() || !tooth->CheckIfAffectedByIssue(kPlaque)) continue;
    if (view >= tooth->issueObjects.size() || tooth->issueObjects[view] == nullptr) continue;
    const Decay* decay = tooth->issueObjects[view]->GetComponent<Decay>();
    if (decay == nullptr || decay->IsCleaned()) continue;
    for (const DecayFragment* fragment : decay->frontDecayFragments)
      if (!fragment->IsPeeledOff()) crumbs.push_back({fragment, tooth->toothId});
  }
}

}  // namespace game
