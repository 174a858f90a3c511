// The task row's procedural pictures: a cartoon tooth per issue kind with its mark (crusty
// plaque, a cavity, a crack, gold, a bracket, a gem, a filed edge), the green check badge and the
// sparkle star. Each is painted once per process.
#pragma once

#include <memory>

#include "engine/render/image.h"
#include "game/base/tooth_issue_definition.h"

namespace game::content {

// The task icon of an issue kind; none for None and Destruction.
std::shared_ptr<engine::Sprite> TaskIconSprite(ToothIssueDefinition issue);
std::shared_ptr<engine::Sprite> CheckBadgeSprite();
std::shared_ptr<engine::Sprite> StarSprite();

}  // namespace game::content
