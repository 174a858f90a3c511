// Where a user-interface element sits on its canvas: anchors in the parent's rectangle, a pivot,
// an anchored position and a size delta, with the object's own scale and z rotation on top.
// It only computes rectangles (canvas units and screen pixels); it neither draws nor takes touches.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::ui {

// A 2D affine map: p -> origin + axisX * p.x + axisY * p.y.
struct Affine2D {
  Vector2 axisX{1, 0};
  Vector2 axisY{0, 1};
  Vector2 origin{0, 0};

  Vector2 Apply(const Vector2& p) const { return origin + axisX * p.x + axisY * p.y; }
  Affine2D operator*(const Affine2D& inner) const;
  // The inverse map; a degenerate map (zero scale) gives one that sends everything far away.
  Affine2D Inverse() const;
  static Affine2D Translation(const Vector2& offset) { return {{1, 0}, {0, 1}, offset}; }
  static Affine2D Scale(const Vector2& scale) { return {{scale.x, 0}, {0, scale.y}, {0, 0}}; }
  static Affine2D Rotation(float degrees);
};

// An axis-aligned rectangle: position is the bottom-left corner.
struct Rect {
  Vector2 position{0, 0};
  Vector2 size{0, 0};

  Vector2 Min() const { return position; }
  Vector2 Max() const { return position + size; }
  Vector2 Center() const { return position + size * 0.5f; }
  bool Contains(const Vector2& p) const {
    return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x && p.y <= position.y + size.y;
  }
  bool operator==(const Rect&) const = default;
};

// An element's placement once laid out: its local rectangle (origin at the pivot) and the map from
// that local space to screen pixels.
struct RectLayout {
  Rect local;
  Affine2D toScreen;
  // The four corners on screen, counter-clockwise from bottom-left.
  void ScreenCorners(Vector2 out[4]) const;
  // The axis-aligned bounds of the corners on screen.
  Rect ScreenBounds() const;
  bool ContainsScreenPoint(const Vector2& screenPoint) const;
};

class Canvas;

class RectTransform : public Component {
 public:
  // placement (Unity meanings: anchors and pivot are fractions of the parent's and own rectangle)
  const Vector2& AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(const Vector2& anchor) { _anchorMin = anchor; }
  const Vector2& AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(const Vector2& anchor) { _anchorMax = anchor; }
  void SetAnchors(const Vector2& min, const Vector2& max) {
    _anchorMin = min;
    _anchorMax = max;
  }
  const Vector2& Pivot() const { return _pivot; }
  void SetPivot(const Vector2& pivot) { _pivot = pivot; }
  // The pivot's offset from the anchors' reference point, in canvas units.
  const Vector2& AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(const Vector2& position) { _anchoredPosition = position; }
  // Size minus the part the anchors spread over; with anchors together it is the size itself.
  const Vector2& SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(const Vector2& size) { _sizeDelta = size; }
  // Fills the parent exactly (anchors at the corners, no offsets).
  void Stretch();
  // Sets the size along one axis (0 = x, 1 = y) whatever the anchors spread over.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Drawn and hit-tested scale on top of the object's scale, around the pivot (button presses use
  // it so that game code keeps the object's own scale to itself).
  float VisualScale() const { return _visualScale; }
  void SetVisualScale(float scale) { _visualScale = scale; }

  // results
  // The rectangle in its own space, origin at the pivot (Unity's rect).
  Rect LocalRect() const;
  // The rectangle's size in canvas units.
  Vector2 Size() const { return LocalRect().size; }
  // Lays out this element by walking up to its canvas; elements outside a canvas sit in a zero
  // rectangle at the screen's origin.
  RectLayout Layout() const;
  // Axis-aligned screen bounds, and the same in canvas units (no rotation assumed there).
  Rect ScreenRect() const { return Layout().ScreenBounds(); }
  Rect CanvasRect() const;
  // The position of the pivot relative to the parent's pivot, as Unity's localPosition of a UI node.
  Vector2 LocalPosition() const;
  void SetLocalPosition(const Vector2& position);

  // Used by the canvas walk: this element's layout inside a laid-out parent. Touches leave the
  // visual scale out, so a button shrinking under the finger does not slip from under it.
  RectLayout LayoutInParent(const RectLayout& parent, bool withVisualScale = true) const;
  // The rectangle this element would have in a parent rectangle (no scale or rotation).
  Rect RectInParent(const Rect& parentLocal) const;
  // The nearest RectTransform above this one (objects without one are skipped).
  RectTransform* ParentRect() const;

 private:
  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition{0, 0};
  Vector2 _sizeDelta{100, 100};
  float _visualScale = 1;
};

}  // namespace engine::ui
