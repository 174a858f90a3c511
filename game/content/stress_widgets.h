// Builds the client's stress widget on the gameplay canvas: the emoji face, the bar that fills and
// reddens with stress, and the blinking alert, under one fade group that hides the widget for
// stages without stress. Also paints the emoji faces the StressConfig names. Layout and art only;
// the behaviour is the stress widget components' (game/client).
#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game {
struct StressConfig;
}

namespace game::content {

// Where the widget sits on its parent: anchored to the top centre, offset down by this much
// (canvas units of the 1080 x 1920 reference canvas).
inline constexpr engine::Vector2 kStressWidgetOffset{0, -480};

// Gives the config's three face sprites their pictures; call once, after loading the config and
// before the widgets show a level. Each face is painted once per process and then shared.
void PaintStressEmojis(StressConfig& config);

// Builds the widget under `parent` (a canvas or an element of one) and returns its root. The
// widgets resolve the StressConfig when they wake, so it must be bound by then.
engine::GameObject& BuildStressWidgets(engine::Runtime& runtime, engine::GameObject& parent,
                                       engine::Vector2 offset = kStressWidgetOffset);

}  // namespace game::content
