// The client's emoji bubbles: paints the faces the EmojisConfig names (a round face in a white
// speech bubble) and builds the two bubble widgets on the gameplay canvas, beside the face and
// clear of the mouth. Art and layout only; the behaviour is EmojisController's and EmojiUIWidget's.
#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game {
struct EmojisConfig;
}

namespace game::content {

// Where each bubble sits on the 1080 x 1920 reference canvas, from the top centre: high beside
// the client's face, above and outside the teeth the tool works on.
inline constexpr engine::Vector2 kEmojiBubbleOffset{390, -730};

// Gives the config's faces their sprites; each face is painted once per process and shared.
void PaintEmojiBubbles(EmojisConfig& config);

// Builds the left and the right bubble under `canvas`; they resolve the EmojisConfig when they wake.
void BuildEmojiBubbles(engine::Runtime& runtime, engine::GameObject& canvas);

}  // namespace game::content
