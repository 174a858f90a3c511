// Where the bot's finger goes between stages: the screen point of a named button, found only when
// a real finger would press it there (shown, pressable, and the topmost thing under its centre).
// A button still fading in, covered by the touch shield or by an SDK screen is not found.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Runtime;
}

namespace game {

// The names of the buttons the bot taps.
inline constexpr const char* kStartButton = "StartGameButton";
inline constexpr const char* kContinueButton = "ContinueButton";
inline constexpr const char* kClaimButton = "DoubleGoldButton";
inline constexpr const char* kAdCloseButton = "SdkCloseButton";
// The studio-upgraded window's claim, and its doubling for a video.
inline constexpr const char* kUpgradeClaimButton = "StudioClaimButton";
inline constexpr const char* kUpgradeDoubleButton = "StudioDoubleButton";
// The rating prompt's "No thanks": asked once, the bot never rates.
inline constexpr const char* kRatingDeclineButton = "SdkNoThanksButton";

// The centre of the button in screen pixels, or nothing when a finger could not press it now.
std::optional<engine::Vector2> TappablePoint(const engine::Runtime& runtime, std::string_view buttonName);

}  // namespace game
