// Engraving: every spot of a shown pattern that no gem has yet hit dead on is a target. Holding
// the engraver still over a spot sets a gem there; once no spot is left, the bot taps Accept.
#include "engine/scene/game_object.h"
#include "game/automation/kind_play/kind_play.h"
#include "game/issues/engraving/engraving.h"
#include "game/issues/engraving/engraving_view.h"
#include "game/issues/engraving/gem_spot.h"
#include "game/issues/engraving/gem_view.h"
#include "game/teeth/tooth.h"

namespace game {

namespace {

class EngravingKindPlay final : public KindPlay {
 public:
  ToothIssueDefinition Kind() const override { return ToothIssueDefinition::Engravings; }

  void CollectTargets(const Tooth& tooth, std::vector<KindTarget>& out) const override {
    const auto view = static_cast<std::size_t>(ToInt(Kind()));
    if (view >= tooth.issueObjects.size() || tooth.issueObjects[view] == nullptr) return;
    const Engraving* engraving = tooth.issueObjects[view]->GetComponent<Engraving>();
    if (engraving == nullptr || engraving->IsFixed() || engraving->SpawnedView() == nullptr) return;
    for (const GemSpot* spot : engraving->SpawnedView()->Spots())
      if (!spot->IsPerfectlyPlaced())
        out.push_back({spot, tooth.toothId, spot->transform().Position(), spot->GetCurrentSpotAccuracy()});
  }

  KindTouch Touch() const override { return KindTouch::Hold; }
  // A gem comes every 0.2 s while the ray meets free surface: a second without a better score is a miss.
  float StallSeconds() const override { return 1.0f; }
  const char* FinishButton() const override { return "EngravingAcceptButton"; }
  const char* PieceName() const override { return "gems"; }
  engine::Subscription CountPieces(int& count) const override {
    return GemView::Attached.Subscribe([&count] { ++count; });
  }
};

}  // namespace

const KindPlay& EngravingPlay() {
  static const EngravingKindPlay play;
  return play;
}

}  // namespace game
