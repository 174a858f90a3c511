// Builds the teeth template in code: 28 teeth (ids 11-17, 21-27, 31-37, 41-47) in four quadrant
// nodes, on two arcs about the mouth's centre that the tools' swing reaches, each tooth shaped by
// its kind with a healthy view and one view per issue kind. Layout and art only.
//
// Frame: the template's origin is the mouth's centre (where the tools and the jaw pivots turn);
// the camera looks along +z, the front teeth lie toward -z. Each tooth's own frame has +y from the
// gum toward the biting edge and -z facing out of the mouth.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace game::content {

inline constexpr const char* kTeethTemplate = "Teeth";

// Distance of the top and bottom teeth's outer faces from the mouth's centre: the tools' tip
// depths over each jaw.
inline constexpr float kTopArchRadius = 2.7f;
inline constexpr float kBotArchRadius = 2.2f;
// Height of the crowns' centres above and below the mouth's centre.
inline constexpr float kTopCrownHeight = 0.4f;
inline constexpr float kBotCrownHeight = -0.36f;
// The arcs span this many degrees either side of the middle, as far as the tools turn.
inline constexpr float kArchHalfAngle = 40;

enum class ToothKind { Incisor, Canine, Premolar, Molar };
// The kind of the tooth at `position` (1 next to the middle .. 7 at the back).
ToothKind KindAt(int position);

// Every id of the template, in the order its quadrants list them.
std::vector<int> TemplateToothIds();

// Builds the teeth under `parent` and returns the root (its Teeth component set).
engine::GameObject& BuildTeeth(engine::Runtime& runtime, engine::Transform* parent = nullptr);
// Registers BuildTeeth as the "Teeth" template.
void RegisterTeethTemplate(engine::Runtime& runtime);

}  // namespace game::content
