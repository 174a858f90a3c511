// The base of everything a canvas draws (images, texts): a colour, a tint that buttons set for
// their pressed and disabled looks, and whether the element takes touches. Subclasses append their
// triangles in their own local space through a DrawContext; the context maps them to screen pixels.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list_2d.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Where a graphic's triangles go: the element's layout, its groups' opacity and its clip.
class DrawContext {
 public:
  DrawContext(DrawList2D& list, const RectLayout& layout, float alpha, const Vector4& clip)
      : _list(list), _layout(layout), _alpha(alpha), _clip(clip) {}

  const Rect& LocalRect() const { return _layout.local; }
  // Screen pixels per local unit along x (for text that bakes glyphs at their drawn size).
  float PixelScale() const;

  // Local corners counter-clockwise from bottom-left.
  void AddQuad(const engine::Image* image, const Vector2 localCorners[4], const Vector2 uvs[4], const Color& color);
  void AddRect(const engine::Image* image, const Rect& local, const Vector2& uvMin, const Vector2& uvMax,
               const Color& color);
  // A fan of triangles around localPoints[0].
  void AddFan(const engine::Image* image, const std::vector<Vector2>& localPoints, const std::vector<Vector2>& uvs,
              const Color& color);

 private:
  Color Faded(const Color& color) const { return {color.r, color.g, color.b, color.a * _alpha}; }

  DrawList2D& _list;
  const RectLayout& _layout;
  float _alpha;
  Vector4 _clip;
};

class Graphic : public Component {
 public:
  // looks
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  // Multiplied with the colour; set by the selectable that owns this graphic.
  const Color& Tint() const { return _tint; }
  void SetTint(const Color& tint) { _tint = tint; }
  // The colour as drawn: colour times tint.
  Color DrawnColor() const;

  // touches
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

  RectTransform& rectTransform() const;

  // Appends this graphic's triangles; called by the canvas walk for active, enabled graphics.
  virtual void Populate(DrawContext& context) const = 0;

  // Subclasses that override Awake call this one first: it gives the object a RectTransform.
  void Awake() override;

 private:
  Color _color = Color::White();
  Color _tint = Color::White();
  bool _raycastTarget = true;
};

}  // namespace engine::ui
