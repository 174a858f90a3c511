// How one finger steers a tool, as pure functions of numbers: a frame of dragging (with edge
// scrolling), a frame of glide after release, the clamp to the tool's bounds, and the mapping to
// and from the published 0..1 position. ToolMover runs these every frame; the autoplay bot uses the
// same functions (and the inverse drag) to aim. No scene, input or config objects here.
//
// Logical position: x is the tool's yaw around the mouth in degrees (+x turns it to the player's
// left), y its height (above 0 the top jaw). Finger points are screen pixels, origin bottom-left.
#pragma once

#include "engine/core/math.h"

namespace game {

// ---- What one frame of steering depends on

struct ToolDragTuning {
  float horizontalSpeed = 130;  // drag speed in effect (the tool's active or inactive one)
  float verticalSpeed = 6;
  float inertiaDrag = 10;  // movementInertiaDragAmount: how fast the glide dies away
  float horizontalBounds = 40;
  float verticalBounds = 1.5f;
  float edgeMoveDistance = 0.3f;     // edge band width, fraction of the screen width
  float edgeSpeedMultiplier = 0.3f;  // speed factor of edge scrolling
};

struct ToolDragState {
  engine::Vector2 position{0, 0};  // logical (x, y), always within the bounds
  engine::Vector2 lastStep{0, 0};  // last frame's (horizontal, vertical) step; drives the glide
};

// ---- One frame

// The top 5 % of the screen never steers (the HUD lives there).
inline constexpr float kSteeringTopFraction = 0.95f;
// True when a finger at `finger` may steer on a screen of `screen` pixels.
bool FingerSteers(engine::Vector2 finger, engine::Vector2 screen);

// A frame with the finger held at `finger`, having been at `previous` the frame before: the drag
// (both axes scaled by the screen height), then edge scrolling, then the clamp.
ToolDragState DragStep(const ToolDragState& state, engine::Vector2 previous, engine::Vector2 finger,
                       engine::Vector2 screen, float deltaTime, const ToolDragTuning& tuning);
// A frame without steering: the last step shrinks toward 0 and keeps moving the tool; then the clamp.
ToolDragState GlideStep(const ToolDragState& state, float deltaTime, const ToolDragTuning& tuning);
// The change of logical x that a finger resting at `fingerX` adds this frame (0 outside the bands).
float EdgeScroll(float fingerX, float screenWidth, float deltaTime, const ToolDragTuning& tuning);
engine::Vector2 ClampToBounds(engine::Vector2 logical, const ToolDragTuning& tuning);

// ---- Aiming (the inverse)

// The finger move (pixels) that carries the tool by `logicalDelta` in one frame, for a finger that
// stays outside the edge bands; the result lands exactly unless the bounds clamp it.
engine::Vector2 FingerDeltaFor(engine::Vector2 logicalDelta, float screenHeight, const ToolDragTuning& tuning);
// True when a finger at `fingerX` lies in an edge band and would scroll the tool by itself.
bool InEdgeBand(float fingerX, float screenWidth, const ToolDragTuning& tuning);

// ---- The published position

// Logical to 0..1 on both axes (the centre is 0.5, 0.5), with the tool's own bounds.
engine::Vector2 NormalizedToolPosition(engine::Vector2 logical, float horizontalBounds, float verticalBounds);
engine::Vector2 LogicalToolPosition(engine::Vector2 normalized, float horizontalBounds, float verticalBounds);

}  // namespace game
