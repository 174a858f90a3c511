// Builds the Decay view of one tooth: a dark, shrunken decayed crown with rotten patches on a
// DeadTooth, a solid box around it on the "Fragments" layer for the tool to touch, and the
// extractor that shows gripping it. The view's root is turned a half turn about x, so the pull
// (down its own y) lifts the tooth out of its socket and the swing (down its own z) carries it away
// from the camera. Layout and art only; the mechanics are game/issues/extraction.
#pragma once

#include <memory>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Mesh;
class Runtime;
class Transform;
}  // namespace engine

namespace game::content {

// The Decay view of a tooth whose crown has `shape` and `size` (in the tooth's frame: +y toward
// the biting edge, -z toward the camera).
engine::GameObject& BuildDecayView(engine::Runtime& runtime, engine::Transform& tooth,
                                   const std::shared_ptr<engine::Mesh>& shape, const engine::Vector3& size);

}  // namespace game::content
