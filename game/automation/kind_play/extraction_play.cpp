// Extraction: the decayed tooth is the one target until it is fixed. Arriving with the finger
// down grips it (a contact start); from then on the tool is held and any drag pulls, so the bot
// sweeps the finger to and fro until the new tooth is in.
#include "engine/scene/game_object.h"
#include "game/automation/kind_play/kind_play.h"
#include "game/issues/extraction/dead_tooth.h"
#include "game/teeth/tooth.h"

namespace game {

namespace {

class ExtractionKindPlay final : public KindPlay {
 public:
  ToothIssueDefinition Kind() const override { return ToothIssueDefinition::Decay; }

  void CollectTargets(const Tooth& tooth, std::vector<KindTarget>& out) const override {
    const auto view = static_cast<std::size_t>(ToInt(Kind()));
    if (view >= tooth.issueObjects.size() || tooth.issueObjects[view] == nullptr) return;
    const DeadTooth* dead = tooth.issueObjects[view]->GetComponentInChildren<DeadTooth>();
    if (dead == nullptr || dead->IsFixed()) return;
    out.push_back({dead, tooth.toothId, dead->transform().Position(), dead->TotalProgress()});
  }

  KindTouch Touch() const override { return KindTouch::Enter; }
  // The grip comes in the first contact step; a second without one is a miss.
  float StallSeconds() const override { return 1.0f; }
  bool DragsWhileToolHeld() const override { return true; }
  const char* PieceName() const override { return "extractions"; }
  engine::Subscription CountPieces(int& count) const override {
    return DeadTooth::Removed.Subscribe([&count] { ++count; });
  }
};

}  // namespace

const KindPlay& ExtractionPlay() {
  static const ExtractionKindPlay play;
  return play;
}

}  // namespace game
