// The root of the teeth template: four quadrant nodes under which the teeth sit, mounted under the
// face's jaw pivots so the teeth move with the jaws.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace game {

class Face;

class Teeth : public engine::Component {
 public:
  engine::Transform* topRight = nullptr;
  engine::Transform* topLeft = nullptr;
  engine::Transform* botLeft = nullptr;
  engine::Transform* botRight = nullptr;

  // Re-parents the top quadrants under the face's top pivot and the bottom ones under its bottom
  // pivot, keeping each quadrant's local placement.
  void SetUp(Face& currentFace);
};

}  // namespace game
