// Builds the GoldenGrill view of one tooth: a shell of small tiles over the crown's face and
// biting edge, each a GoldenGrillsFragment with a trigger on the "Fragments" layer and a hidden
// renderer, gathered by a GoldenGrills on the view, with a burst of gold sparkles for the end.
// The view's root is turned a half turn about y, so a piece's fly-in (down its parent's z) comes
// from behind the tooth. The tiles are laid when the view first shows in the mouth, so a tooth that
// never shows its grill never pays for them. Layout and art only; the mechanics are
// game/issues/grills.
#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace game {
class GoldenGrills;
}

namespace game::content {

// The tiles of one grill, across the crown's face (columns x rows) and along its biting edge.
struct GrillLayout {
  engine::Vector3 crown{0.23f, 0.3f, 0.2f};  // the crown's size in the tooth's frame
  int columns = 3;
  int rows = 4;
  float exposedShare = 0.75f;  // the share of the face, from the biting edge, that shows above the gum
};

// The GoldenGrill view of a tooth, under `tooth`; returns the view.
engine::GameObject& BuildGrillView(engine::Runtime& runtime, engine::Transform& tooth, const GrillLayout& layout);

}  // namespace game::content
