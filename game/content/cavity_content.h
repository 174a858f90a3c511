// Builds the cavity of one tooth: the broken tooth model (the crown with a dark hollow, the hollow
// its second material), the hole's solid sphere collider on the "Fragments" layer and a few
// filling pieces inside the hollow, each a small collider with a fill node that grows into a plug
// of fresh enamel, all gathered by a Hole on the tooth's Caries view. Layout and art only; the
// mechanics are game/issues/cavities.
#pragma once

#include <memory>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Mesh;
class Material;
class Runtime;
}  // namespace engine

namespace game {
class Hole;
}

namespace game::content {

// Where the cavity sits, in the local space of the Caries view (the tooth's frame: +y from the gum
// toward the biting edge, -z out of the mouth).
struct CavityLayout {
  std::shared_ptr<engine::Mesh> crown;           // the tooth's healthy shape
  std::shared_ptr<engine::Material> enamel;      // its look
  engine::Vector3 crownSize{0.23f, 0.3f, 0.2f};  // across, gum to edge, front to back
  engine::Vector3 offset{0.02f, 0.04f, 0};       // of the hole's centre from the front face's centre
  float radius = 0.05f;                          // of the hollow on the face
  int pieces = 3;                                // filling pieces; a hole needs at least one
};

// Builds the cavity under `cariesView` (entry 2 of the tooth's views) and returns its Hole. Safe
// inside or outside a template build.
Hole& BuildCavity(engine::Runtime& runtime, engine::GameObject& cariesView, const CavityLayout& layout);

}  // namespace game::content
