/*
 * Goes through every layer for each of the three issue layers and leaves only the tool's layer
 * colliding, writing just the pairs that differ from that rule.
 */
#include "game/content/issue_layers.h"

#include "engine/physics/layers.h"

namespace game::content {

namespace {
void TouchOnlyTheTool(int issueLayer) {
  for (int layer = 0; layer < engine::Layers::kCount; ++layer)
    if (engine::Layers::Collides(issueLayer, layer) != (layer == engine::Layers::kTool))
      engine::Layers::SetCollision(issueLayer, layer, layer == engine::Layers::kTool);
}
}  // namespace

void ConfigureIssueLayers() {
  for (const int layer : {engine::Layers::kFragments, engine::Layers::kEngraving, engine::Layers::kCanvasEngraving})
    TouchOnlyTheTool(layer);
}

}  // namespace game::content
