// Builds the shaping of one tooth: the crown it is filed back to, a lump of excess enamel on its
// face (two layers of close-packed pieces, thick enough that one knock-off brings down only a few)
// and the proper pieces under it, each piece a kinematic body with a solid sphere collider on the
// "Fragments" layer, all gathered by a Sharpening on the tooth's ShapeChange view. The pieces are
// laid at world scale 1, so a collider's radius value is its size in the world. Layout and art
// only; the mechanics are game/issues/shaping.
#pragma once

#include <memory>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Runtime;
}  // namespace engine

namespace game {
class Sharpening;
}

namespace game::content {

struct ShapingLayout {
  std::shared_ptr<engine::Mesh> crown;           // the tooth's proper shape
  std::shared_ptr<engine::Material> enamel;      // its look, the proper pieces' too
  engine::Vector3 crownSize{0.23f, 0.3f, 0.2f};  // across, gum to edge, front to back (view units)
};

// Between neighbouring pieces, world units.
inline constexpr float kShapingSpacing = 0.03f;
// Distance, in piece spacings, within which an excess piece's island test finds its neighbours:
// its query reaches twice its collider radius and meets neighbours' colliders of the same radius.
inline constexpr float kShapingSupportReach = 2.15f;

// Builds the shaping under `shapingView` (entry 7 of the tooth's views) and returns its Sharpening.
// The pieces are laid when the view first shows outside the teeth template's root (at once if it
// already does), just before the shaping is enabled with them. Draws nothing from the generator.
Sharpening& BuildShaping(engine::Runtime& runtime, engine::GameObject& shapingView, const ShapingLayout& layout);

}  // namespace game::content
