// The game's own screens on one canvas over the gameplay canvas: the main menu, the gameplay HUD,
// the touch shield, the stage-finished screen, the options and the quit confirmation, with the gold
// balance over them all, the strip kept free for the banner, and the back-key buttons (the start-up scene's
// PhysicalButtonController reports the key). Layout and art only;
// the behaviour is the components' (game/ui).
//
// The portrait layout, top to bottom (canvas units of the 1080 x 1920 reference canvas):
//   0..200 from the top     gold balance (left), stage label and progress bar (centre),
//                           restart and skip (right)
//   210..390                "TaskRowSlot": five task icons and their counts
//   395..565                the stress widget (built into the gameplay screen)
//   545..665                the current task's panel, for a moment after each change
//   the middle              the mouth, left clear; the emoji bubbles at its sides
//   170..340 from the bottom the engraving's Accept and Reset at the sides (gameplay canvas),
//                           the start button (main menu)
//   0..150                  the banner strip: nothing of the game sits there
#pragma once

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game::content {

// Between the gameplay canvas (0) and the services' canvas.
inline constexpr int kScreensSortingOrder = 100;

// Builds every screen on a canvas of its own and returns it. Call after the services' screens are
// built (the options open their privacy panel, the main menu places their more-games button) and
// before the stage flow is created, so the screens hear the first stage request.
engine::GameObject& AddScreens(engine::Runtime& runtime);

}  // namespace game::content
