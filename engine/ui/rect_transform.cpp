/*
 * Works out where user-interface rectangles lie, from anchors, pivot, size delta and local
 * transform up to screen pixels. Layouts are computed on request by recursing through the nearest
 * ancestors with a RectTransform until an object with a Canvas supplies its root layout. A layout
 * pairs a rectangle in local units, with the pivot at the origin, with the affine map to the
 * screen. Hit tests run that map backwards.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <limits>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

// The product applies inner first and then this transform, so a parent's map goes on the left.
Affine2D Affine2D::operator*(const Affine2D& inner) const {
  return {axisX * inner.axisX.x + axisY * inner.axisX.y, axisX * inner.axisY.x + axisY * inner.axisY.y,
          Apply(inner.origin)};
}

Affine2D Affine2D::Inverse() const {
  const float det = axisX.x * axisY.y - axisY.x * axisX.y;
  // An element scaled to zero has no inverse. Every point is then sent to one far-off position, so
  // that hit tests on ordinary rectangles miss.
  if (std::abs(det) < 1e-12f) {
    const float far = std::numeric_limits<float>::max() / 4;
    return {{0, 0}, {0, 0}, {far, far}};
  }
  const float inv = 1.0f / det;
  const Vector2 ix{axisY.y * inv, -axisX.y * inv};
  const Vector2 iy{-axisY.x * inv, axisX.x * inv};
  Affine2D result{ix, iy, {0, 0}};
  // The origin is still zero here, so Apply uses only the inverted axes; that turns the old
  // translation into the one that undoes it.
  result.origin = -result.Apply(origin);
  return result;
}

Affine2D Affine2D::Rotation(float degrees) {
  const float radians = degrees * mathf::Deg2Rad;
  const float c = std::cos(radians), s = std::sin(radians);
  return {{c, s}, {-s, c}, {0, 0}};
}

// Corners run counter-clockwise from the local bottom-left, the order that quads are drawn in.
void RectLayout::ScreenCorners(Vector2 out[4]) const {
  const Vector2 lo = local.Min(), hi = local.Max();
  out[0] = toScreen.Apply(lo);
  out[1] = toScreen.Apply({hi.x, lo.y});
  out[2] = toScreen.Apply(hi);
  out[3] = toScreen.Apply({lo.x, hi.y});
}

Rect RectLayout::ScreenBounds() const {
  Vector2 corners[4];
  ScreenCorners(corners);
  Vector2 lo = corners[0], hi = corners[0];
  // Under rotation any corner can be the extreme one, so all four are compared.
  for (const Vector2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo, hi - lo};
}

bool RectLayout::ContainsScreenPoint(const Vector2& screenPoint) const {
  // Testing in local space stays exact for rotated elements, where the screen bounds would also
  // take in the empty corners.
  return local.Contains(toScreen.Inverse().Apply(screenPoint));
}

void RectTransform::Stretch() {
  _anchorMin = {0, 0};
  _anchorMax = {1, 1};
  _anchoredPosition = {0, 0};
  _sizeDelta = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const RectTransform* parent = ParentRect();
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  const float parentSize = canvas ? 0.0f : (parent ? parent->Size()[axis] : 0.0f);
  // Solves the size formula of RectInParent for the delta: with a parent 400 wide and anchors at
  // 0.25 and 0.75, a size of 300 needs a delta of 100.
  _sizeDelta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
}

Rect RectTransform::RectInParent(const Rect& parentLocal) const {
  const Vector2 size = parentLocal.size * (_anchorMax - _anchorMin) + _sizeDelta;
  // The pivot is the local origin: a width of 100 with pivot 0.5 spans -50 to 50.
  return {-_pivot * size, size};
}

Rect RectTransform::LocalRect() const {
  if (const Canvas* canvas = gameObject().GetComponent<Canvas>()) return canvas->RootLayout().local;
  const RectTransform* parent = ParentRect();
  return RectInParent(parent ? parent->LocalRect() : Rect{});
}

RectLayout RectTransform::LayoutInParent(const RectLayout& parent, bool withVisualScale) const {
  const Rect& parentLocal = parent.local;
  // The reference point lies between the anchors in proportion to the pivot: anchors 0 and 1 with
  // pivot 0.5 give the parent's middle.
  const Vector2 anchorPoint = parentLocal.position + parentLocal.size * glm::mix(_anchorMin, _anchorMax, _pivot);
  const Vector2 pivotPosition = anchorPoint + _anchoredPosition;

  const Transform& t = transform();
  const Vector3 scale = t.LocalScale() * (withVisualScale ? _visualScale : 1.0f);
  const Vector3 rotatedRight = t.LocalRotation() * vec3::right;
  // Only the turn within the screen plane is kept, read from where the rotated right axis points.
  const float zDegrees = std::atan2(rotatedRight.y, rotatedRight.x) * mathf::Rad2Deg;

  RectLayout layout;
  layout.local = RectInParent(parentLocal);
  // Read from the right: scale, then rotate, both about the pivot, and then move the pivot into
  // place. Another order would scale or swing the offset as well.
  layout.toScreen = parent.toScreen * Affine2D::Translation(pivotPosition) * Affine2D::Rotation(zDegrees) *
                    Affine2D::Scale({scale.x, scale.y});
  return layout;
}

RectLayout RectTransform::Layout() const {
  if (const Canvas* canvas = gameObject().GetComponent<Canvas>()) return canvas->RootLayout();
  const RectTransform* parent = ParentRect();
  return LayoutInParent(parent ? parent->Layout() : RectLayout{});
}

Rect RectTransform::CanvasRect() const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const Rect screen = ScreenRect();
  // At a scale factor of 2, 300 screen pixels are 150 canvas units.
  return {screen.position / scale, screen.size / scale};
}

Vector2 RectTransform::LocalPosition() const {
  const RectTransform* parent = ParentRect();
  const Rect parentLocal = parent ? parent->LocalRect() : Rect{};
  return parentLocal.position + parentLocal.size * glm::mix(_anchorMin, _anchorMax, _pivot) + _anchoredPosition;
}

// Shifts the anchored position by the remaining difference, so anchors and size stay as they are.
void RectTransform::SetLocalPosition(const Vector2& position) { _anchoredPosition += position - LocalPosition(); }

RectTransform* RectTransform::ParentRect() const {
  // Ancestors without a RectTransform are passed over, so plain grouping objects do not break the
  // chain.
  for (const Transform* t = transform().Parent(); t != nullptr; t = t->Parent())
    if (auto* rect = t->gameObject().GetComponent<RectTransform>()) return rect;
  return nullptr;
}

}  // namespace engine::ui
