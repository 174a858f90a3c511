/*
 * Turns game events into emoji requests. Awake ties cleaning stage changes, stage ends and removed
 * pieces to either a fixed sprite or a random pick from a pool, and both routes end in
 * RequesteEmoji. That method checks the shared delay timer, picks the channel by the tool's last
 * reported side and starts the timer again.
 */
#include "game/client/emojis_controller.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/emojis_config.h"
#include "game/issues/shaping/sharpening_fragment.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/tools/tool_mover.h"

namespace game {

void EmojisController::Awake() {
  _config = &gameObject().runtime().container().Resolve<EmojisConfig>();
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](ToothIssueDefinition current, ToothIssueDefinition, int) { OnCleaningStageChanged(current); });
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool success, bool skipped) {
    // A skipped stage draws from the happy pool even when success is false.
    RequestFrom(success || skipped ? _config->happyEmojies : _config->angryEmojies);
  });
  _subscriptions += SharpeningFragment::Removed.Subscribe([this](bool shouldBePeeled) {
    if (!shouldBePeeled) RequestFrom(_config->angryEmojies);
  });
  // An x of exactly 0.5 counts as left, and so does the time before the first position arrives.
  _subscriptions +=
      ToolMover::ToolNormalizedPositionChanged.Subscribe([this](float x, float) { _showingOnRight = x > 0.5f; });
}

// The timer runs on below 0; RequesteEmoji tests only whether it is above 0.
void EmojisController::Update() { _showEmojisDelayTimer -= engine::Time::DeltaTime(); }

void EmojisController::RequesteEmoji(const std::shared_ptr<const engine::Sprite>& sprite) {
  if (_showEmojisDelayTimer > 0 || sprite == nullptr) return;
  if (_showingOnRight) {
    RequesteEmojiOnRight.Raise(*sprite);
  } else {
    RequesteEmojiOnLeft.Raise(*sprite);
  }
  // Set only after a raise, so a dropped request does not lengthen the wait.
  _showEmojisDelayTimer = _config->minimumTimeDelayBetweenEmojis;
}

void EmojisController::OnCleaningStageChanged(ToothIssueDefinition current) {
  switch (current) {
    case ToothIssueDefinition::Plaque:
      RequesteEmoji(_config->plaqueStartEmoji);
      break;
    case ToothIssueDefinition::Decay:
      RequesteEmoji(_config->decayStartEmoji);
      break;
    case ToothIssueDefinition::GoldenGrill:
    case ToothIssueDefinition::Engravings:
      RequesteEmoji(_config->goldenGrillsStartEmoji);
      break;
    case ToothIssueDefinition::Caries:
    case ToothIssueDefinition::Braces:
    case ToothIssueDefinition::ShapeChange:
      RequestFrom(_config->scaredEmojies);
      break;
    // The remaining cleaning stages request no emoji and leave the timer as it is.
    default:
      break;
  }
}

void EmojisController::RequestFrom(const std::vector<std::shared_ptr<const engine::Sprite>>& pool) {
  // An empty pool draws nothing from the shared generator, so it leaves the game's draws alone.
  if (pool.empty()) return;
  RequesteEmoji(pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))]);
}

}  // namespace game
