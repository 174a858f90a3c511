// Builds the braces of one tooth: a ghost bracket that blinks while the tooth waits, the steel
// bracket with its coloured tie that replaces it in a puff of sparkles, two short wire pieces on either side that turn
// toward the neighbours' brackets, and the bracket's solid sphere collider on the "Fragments"
// layer, all gathered by a Braces on the tooth's Braces view. Also the braces inserter's swing on
// its tool. Layout and art only; the mechanics are game/issues/braces.
#pragma once

#include "engine/core/math.h"

namespace engine {
class CapsuleCollider;
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace game {
class Braces;
class BracesInserterTool;
}  // namespace game

namespace game::content {

// Builds the braces under `bracesView` (entry 5 of the tooth's views), on the face whose centre is
// `front` in the view's space, and returns its Braces.
Braces& BuildBraces(engine::Runtime& runtime, engine::GameObject& bracesView, const engine::Vector3& front);

// The swing of the inserter whose model hangs under `head`, carrying `bracket` at its tip and
// touching through `capsule`.
BracesInserterTool& AddBracesSwing(engine::GameObject& tool, engine::Transform& head, engine::GameObject& bracket,
                                   engine::CapsuleCollider& capsule);

}  // namespace game::content
