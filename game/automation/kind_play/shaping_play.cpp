// Shaping: every excess piece still on is a target; holding the file on it wears it off. Proper
// pieces are never aimed at, and a tooth already within its accepted leftover offers nothing.
#include "engine/scene/game_object.h"
#include "game/automation/kind_play/kind_play.h"
#include "game/issues/shaping/sharpening.h"
#include "game/issues/shaping/sharpening_fragment.h"
#include "game/teeth/tooth.h"

namespace game {

namespace {

class ShapingKindPlay final : public KindPlay {
 public:
  ToothIssueDefinition Kind() const override { return ToothIssueDefinition::ShapeChange; }

  void CollectTargets(const Tooth& tooth, std::vector<KindTarget>& out) const override {
    const auto view = static_cast<std::size_t>(ToInt(Kind()));
    if (view >= tooth.issueObjects.size() || tooth.issueObjects[view] == nullptr) return;
    const Sharpening* sharpening = tooth.issueObjects[view]->GetComponent<Sharpening>();
    if (sharpening == nullptr || sharpening->IsSharpened()) return;
    for (const SharpeningFragment* fragment : sharpening->toBePeeledFragments)
      if (!fragment->IsPeeledOff())
        out.push_back({fragment, tooth.toothId, fragment->GetTransformCached().Position(), fragment->Health()});
  }

  KindTouch Touch() const override { return KindTouch::Hold; }
  // Excess gives way within a tenth of a second; a second on it without wear is a miss.
  float StallSeconds() const override { return 1.0f; }
  const char* PieceName() const override { return "pieces"; }
  engine::Subscription CountPieces(int& count) const override {
    return SharpeningFragment::Removed.Subscribe([&count](bool excess) { count += excess ? 1 : 0; });
  }
};

}  // namespace

const KindPlay& ShapingPlay() {
  static const ShapingKindPlay play;
  return play;
}

}  // namespace game
