/*
 * Turns the shapes a graphic describes in its own space into screen-pixel triangles on the shared
 * draw list. Quads and fans have their alpha multiplied by the context's opacity, their points
 * mapped through the layout's transform, and the context's clip attached. Rectangles are reduced
 * to quads first, so fading and mapping happen once.
 */
#include "engine/ui/graphic.h"

#include <glm/geometric.hpp>

#include "engine/scene/game_object.h"

namespace engine::ui {

float DrawContext::PixelScale() const { return glm::length(_layout.toScreen.axisX); }

void DrawContext::AddQuad(const engine::Image* image, const Vector2 localCorners[4], const Vector2 uvs[4],
                          const Color& color) {
  const Color faded = Faded(color);
  // A shape faded to nothing adds no triangles at all.
  if (faded.a <= 0) return;
  Vector2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = _layout.toScreen.Apply(localCorners[i]);
  _list.AddQuad(image, corners, uvs, faded, _clip);
}

void DrawContext::AddRect(const engine::Image* image, const Rect& local, const Vector2& uvMin, const Vector2& uvMax,
                          const Color& color) {
  const Vector2 lo = local.Min(), hi = local.Max();
  // Both arrays run counter-clockwise from bottom-left; they must stay in step or the picture
  // twists across the quad.
  const Vector2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  AddQuad(image, corners, uvs, color);
}

void DrawContext::AddFan(const engine::Image* image, const std::vector<Vector2>& localPoints,
                         const std::vector<Vector2>& uvs, const Color& color) {
  const Color faded = Faded(color);
  if (faded.a <= 0) return;
  std::vector<Vector2> points;
  points.reserve(localPoints.size());
  for (const Vector2& p : localPoints) points.push_back(_layout.toScreen.Apply(p));
  _list.AddPolygon(image, points, uvs, faded, _clip);
}

Color Graphic::DrawnColor() const {
  return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
}

RectTransform& Graphic::rectTransform() const { return *gameObject().GetComponent<RectTransform>(); }

void Graphic::Awake() {
  // An existing RectTransform is kept with its settings. rectTransform() dereferences the lookup
  // unchecked, so it relies on this having run.
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

}  // namespace engine::ui
