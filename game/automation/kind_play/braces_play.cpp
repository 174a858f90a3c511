// Braces: every ghost bracket still waiting is a target. The bracket attaches at the start of a
// contact, so the inserter arrives with the finger down; a ghost that does not take is touched
// afresh. The inserter's swing locks the tool meanwhile, and the bot waits it out.
#include "engine/scene/game_object.h"
#include "game/automation/kind_play/kind_play.h"
#include "game/issues/braces/braces.h"
#include "game/teeth/tooth.h"

namespace game {

namespace {

class BracesKindPlay final : public KindPlay {
 public:
  ToothIssueDefinition Kind() const override { return ToothIssueDefinition::Braces; }

  void CollectTargets(const Tooth& tooth, std::vector<KindTarget>& out) const override {
    const auto view = static_cast<std::size_t>(ToInt(Kind()));
    if (view >= tooth.issueObjects.size() || tooth.issueObjects[view] == nullptr) return;
    const Braces* braces = tooth.issueObjects[view]->GetComponent<Braces>();
    if (braces == nullptr || !braces->CanBeCleaned() || braces->placeholderObject == nullptr) return;
    // Nothing grows while it waits: the ghost either takes at once or not at all.
    out.push_back({braces, tooth.toothId, braces->placeholderObject->transform().Position(), 0});
  }

  KindTouch Touch() const override { return KindTouch::Enter; }
  float StallSeconds() const override { return 0.6f; }
  const char* PieceName() const override { return "brackets"; }
  engine::Subscription CountPieces(int& count) const override {
    return Braces::Attached.Subscribe([&count] { ++count; });
  }
};

}  // namespace

const KindPlay& BracesPlay() {
  static const BracesKindPlay play;
  return play;
}

}  // namespace game
