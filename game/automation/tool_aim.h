// How the autoplay bot aims: the logical tool position (yaw, height) that puts a tool's tip on a
// point of the mouth, and the finger strokes that carry the tool there through the real drag
// mapping (tool_drag.h), lifting and regripping when the finger runs out of room. Pure functions of
// numbers; the bot (autoplay_bot.h) feeds them from the scene. Nothing here touches Input.
#pragma once

#include "engine/core/math.h"
#include "game/tools/tool_drag.h"

namespace game {

// ---- Aiming at a point

// A tool's frame as its mover builds it: the mover turns about its own vertical axis, sitting at
// `pivotDepth` along its parent's z; its tip lies `topTipDepth` (over the top jaw) or
// `botTipDepth` (over the bottom jaw) along the mover's own z.
struct ToolReach {
  float pivotDepth = -2;
  float topTipDepth = -2.7f;
  float botTipDepth = -2.2f;
};

// The logical position whose tip lies on the line from the swing axis through `pointInMoverParent`
// (the point in the space of the mover's parent), at the point's own height. Not clamped.
engine::Vector2 LogicalAimAt(const engine::Vector3& pointInMoverParent, const ToolReach& reach);
// Where the tip of a tool at `logical` is, in the mover's parent space (tip fully eased to its depth).
engine::Vector3 TipPositionFor(engine::Vector2 logical, const ToolReach& reach);

// ---- Finger strokes

// Where a held finger steers without scrolling the tool by itself: inside the edge bands and
// below the top strip that never steers, `margin` pixels clear of both.
struct FingerBox {
  engine::Vector2 min{0, 0};
  engine::Vector2 max{0, 0};
  bool Contains(engine::Vector2 point) const;
  engine::Vector2 Center() const { return (min + max) * 0.5f; }
};
FingerBox SteeringBox(engine::Vector2 screen, const ToolDragTuning& tuning, float margin);

struct FingerStep {
  engine::Vector2 to{0, 0};  // where the finger goes this frame
  bool regrip = false;       // the box stopped the stroke: lift and put the finger down again
};
// The next point for a finger held at `finger` that carries the tool by `logicalDelta`: the whole
// way when it fits within `maxPixels` and the box, otherwise as far as both allow.
FingerStep PlanFingerStep(engine::Vector2 finger, engine::Vector2 logicalDelta, engine::Vector2 screen,
                          const ToolDragTuning& tuning, float maxPixels, const FingerBox& box);
// Where to put the finger down again so that a stroke of `remainingPixels` has the most room.
engine::Vector2 RegripPoint(const FingerBox& box, engine::Vector2 remainingPixels);

}  // namespace game
