// The client's comments on the work: a bubble with a face when a new kind of work begins, a happy
// or an angry one when the stage ends, an angry one when a piece that should have stayed is filed
// off. The bubble goes to the side of the screen the tool is on, and a quiet time follows each one:
// requests during it are dropped.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/channel.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace game {

struct EmojisConfig;

class EmojisController : public engine::Component {
 public:
  // channels
  static inline engine::Channel<const engine::Sprite&> RequesteEmojiOnLeft{"EmojisController.RequesteEmojiOnLeft"};
  static inline engine::Channel<const engine::Sprite&> RequesteEmojiOnRight{"EmojisController.RequesteEmojiOnRight"};

  // lifecycle: resolves its config and subscribes
  void Awake() override;
  void Update() override;

  // Shows `sprite` on the tool's side unless the quiet time runs; a missing sprite is dropped and
  // starts no quiet time.
  void RequesteEmoji(const std::shared_ptr<const engine::Sprite>& sprite);

 private:
  void OnCleaningStageChanged(ToothIssueDefinition current);
  void RequestFrom(const std::vector<std::shared_ptr<const engine::Sprite>>& pool);

  const EmojisConfig* _config = nullptr;
  bool _showingOnRight = false;
  float _showEmojisDelayTimer = 0;
};

}  // namespace game
