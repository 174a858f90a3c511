// Golden grills: every piece still unsprayed on a grill not yet finished is a target. A piece is
// sprayed at the start of a contact, so the bot arrives with the finger down.
#include "engine/scene/game_object.h"
#include "game/automation/kind_play/kind_play.h"
#include "game/issues/grills/golden_grills.h"
#include "game/issues/grills/golden_grills_fragment.h"
#include "game/teeth/tooth.h"

namespace game {

namespace {

class GrillsKindPlay final : public KindPlay {
 public:
  ToothIssueDefinition Kind() const override { return ToothIssueDefinition::GoldenGrill; }

  void CollectTargets(const Tooth& tooth, std::vector<KindTarget>& out) const override {
    const auto view = static_cast<std::size_t>(ToInt(Kind()));
    if (view >= tooth.issueObjects.size() || tooth.issueObjects[view] == nullptr) return;
    const GoldenGrills* grill = tooth.issueObjects[view]->GetComponent<GoldenGrills>();
    if (grill == nullptr || grill->IsCleaned()) return;
    for (const GoldenGrillsFragment* piece : grill->grillFragments)
      if (!piece->IsPeeledOff()) out.push_back({piece, tooth.toothId, piece->transform().Position(), 0});
  }

  KindTouch Touch() const override { return KindTouch::Enter; }
  // A piece goes in the first contact step: half a second on it without that is a miss.
  float StallSeconds() const override { return 0.5f; }
  const char* PieceName() const override { return "grills"; }
  engine::Subscription CountPieces(int& count) const override {
    return GoldenGrills::Removed.Subscribe([&count] { ++count; });
  }
};

}  // namespace

const KindPlay& GrillsPlay() {
  static const GrillsKindPlay play;
  return play;
}

}  // namespace game
