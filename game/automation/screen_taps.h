// Where a finger goes to press a named button, for the autoplay bot and the automation driver alike:
// a button is found only when a real finger would press it there (shown, on screen, pressable, and
// the topmost thing under its centre), and otherwise the answer says why not, as a tester reads it.
// A button still fading in, covered by the touch shield or by an SDK screen is not pressed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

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

// ---- Finding elements

// Whether a UI object answers to a name; the driver also lets a component's type name count.
using NameMatch = bool (*)(const engine::GameObject& object, std::string_view name);
bool HasObjectName(const engine::GameObject& object, std::string_view name);

// An element as the canvases lay it out this frame.
struct ShownElement {
  engine::GameObject* object = nullptr;
  engine::ui::Rect screen;  // bounds in screen pixels
  float alpha = 1;          // of the canvas groups above and on it
  bool interactable = true;
  bool takesTouches = true;

  // The groups' alpha times its own graphic's.
  float Opacity() const;
  // The groups let it take a press and its own button, if any, is interactable.
  bool Pressable() const;
};

// The match under a live canvas that a finger at its centre would press, else the topmost one that
// can be pressed, else the topmost that shows, else the topmost: a screen keeps its closed windows
// laid out, so a name such as "StartGameButton" may match a copy fading out above the one in view.
std::optional<ShownElement> FindShownElement(const engine::Runtime& runtime, std::string_view name,
                                             NameMatch answersTo = HasObjectName);
// Whether anything below a live canvas answers to the name, inactive objects included.
bool ExistsUnderCanvases(const engine::Runtime& runtime, std::string_view name, NameMatch answersTo = HasObjectName);

// ---- Tapping buttons

struct ButtonTap {
  enum class Verdict {
    Presses,   // a finger at `point` presses the button
    Shielded,  // the game's touch shield lies over it: a finger at `point` is swallowed by the shield
    Refused,   // no finger could press it now; `refusal` says why
  };
  Verdict verdict = Verdict::Refused;
  engine::Vector2 point{0, 0};  // the button's centre in screen pixels, unless refused
  std::string refusal;          // "no button \"X\"", "the button \"X\" is hidden", ... "is covered by \"Y\""
};

// Whether a finger could press the named button now, and where.
ButtonTap CheckButtonTap(const engine::Runtime& runtime, std::string_view buttonName,
                         NameMatch answersTo = HasObjectName);
// The centre of the button in screen pixels, or nothing when a finger could not press it now.
std::optional<engine::Vector2> TappablePoint(const engine::Runtime& runtime, std::string_view buttonName);

}  // namespace game
