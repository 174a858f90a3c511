// Plaque: every front crumb still on is a target; holding the drill on one wears it down until it
// flies off. The rest of the crust goes with the last share, so only front crumbs are aimed at.
#include "engine/scene/game_object.h"
#include "game/automation/kind_play/kind_play.h"
#include "game/issues/plaque/decay.h"
#include "game/issues/plaque/decay_fragment.h"
#include "game/teeth/tooth.h"

namespace game {

namespace {

class PlaqueKindPlay final : public KindPlay {
 public:
  ToothIssueDefinition Kind() const override { return ToothIssueDefinition::Plaque; }

  void CollectTargets(const Tooth& tooth, std::vector<KindTarget>& out) const override {
    const auto view = static_cast<std::size_t>(ToInt(Kind()));
    if (view >= tooth.issueObjects.size() || tooth.issueObjects[view] == nullptr) return;
    const Decay* decay = tooth.issueObjects[view]->GetComponent<Decay>();
    if (decay == nullptr || decay->IsCleaned()) return;
    for (const DecayFragment* fragment : decay->frontDecayFragments)
      if (!fragment->IsPeeledOff())
        out.push_back(
            {fragment, tooth.toothId, fragment->GetTransformCached().Position(), fragment->CurrentHealthPoints()});
  }

  KindTouch Touch() const override { return KindTouch::Hold; }
  // The longest crumb health is well under it, and the tip has eased to its depth by then.
  float StallSeconds() const override { return 1.5f; }
  const char* PieceName() const override { return "crumbs"; }
  engine::Subscription CountPieces(int& count) const override {
    return DecayFragment::Removed.Subscribe([&count] { ++count; });
  }
};

}  // namespace

const KindPlay& PlaquePlay() {
  static const PlaqueKindPlay play;
  return play;
}

}  // namespace game
