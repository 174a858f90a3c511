/*
 * Hangs the tooth quadrants on a face's jaw pivots.
 */
#include "game/teeth/teeth.h"

#include "engine/scene/transform.h"
#include "game/client/face.h"

namespace game {

namespace {
void Mount(engine::Transform* quadrant, engine::Transform* pivot) {
  // A null quadrant or pivot skips that pair alone, so the other quadrants are still mounted.
  if (quadrant != nullptr && pivot != nullptr) quadrant->SetParent(pivot, false);
}
}  // namespace

void Teeth::SetUp(Face& currentFace) {
  Mount(topRight, currentFace.topTeethPivot);
  Mount(topLeft, currentFace.topTeethPivot);
  Mount(botLeft, currentFace.botTeethPivot);
  Mount(botRight, currentFace.botTeethPivot);
}

}  // namespace game
