// The A/B test groups a player can be in. GroupAll matches every group.
#pragma once

#include <cstdint>

namespace game {

enum class ABTestGroup : std::int32_t { Control = 0, GroupA = 1, GroupB = 2, GroupC = 3, GroupD = 4, GroupAll = 5 };
inline constexpr int kABTestGroupCount = 6;

}  // namespace game
