// Cavities: while the hole is dirty the hole itself is the one target; once clean, every filling
// piece that has not reported full is. Holding the filler on a target cleans or fills it.
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/automation/kind_play/kind_play.h"
#include "game/issues/cavities/hole.h"
#include "game/issues/cavities/hole_fill.h"
#include "game/teeth/tooth.h"

namespace game {

namespace {

class CavityKindPlay final : public KindPlay {
 public:
  ToothIssueDefinition Kind() const override { return ToothIssueDefinition::Caries; }

  void CollectTargets(const Tooth& tooth, std::vector<KindTarget>& out) const override {
    const auto view = static_cast<std::size_t>(ToInt(Kind()));
    if (view >= tooth.issueObjects.size() || tooth.issueObjects[view] == nullptr) return;
    const Hole* hole = tooth.issueObjects[view]->GetComponent<Hole>();
    if (hole == nullptr || hole->IsRemoved()) return;
    if (!hole->IsCleaned() || hole->HoleFills().empty()) {
      out.push_back({hole, tooth.toothId, HoleCentre(*hole), hole->CleanAmount()});
      return;
    }
    for (const HoleFill* fill : hole->HoleFills())
      if (!fill->HasReported())
        out.push_back({fill, tooth.toothId, fill->transform().Position(), fill->CurrentFillAmount()});
  }

  KindTouch Touch() const override { return KindTouch::Hold; }
  // Cleaning shows progress every physics step of contact: a second without any is a miss.
  float StallSeconds() const override { return 1.0f; }
  const char* PieceName() const override { return "holes"; }
  engine::Subscription CountPieces(int& count) const override {
    return Hole::Removed.Subscribe([&count] { ++count; });
  }

 private:
  static engine::Vector3 HoleCentre(const Hole& hole) {
    // The hole's collider sits on its view, centred on the hollow.
    const auto* collider = hole.gameObject().GetComponent<engine::SphereCollider>();
    return collider != nullptr ? hole.transform().TransformPoint(collider->Center()) : hole.transform().Position();
  }
};

}  // namespace

const KindPlay& CavityPlay() {
  static const CavityKindPlay play;
  return play;
}

}  // namespace game
