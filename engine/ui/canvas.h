// The root of a user-interface tree: a screen-space canvas laid out in reference units
// (1080x1920 by default) and scaled to the screen as a portrait phone game does. It walks its
// elements in hierarchy order (later siblings on top) for drawing and for touches; it keeps no
// per-frame state and knows nothing of GL.
#pragma once

#include <vector>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/render/draw_list_2d.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Runtime;
}

namespace engine::ui {

// One element met by the canvas walk, with the hierarchy's effective group values.
struct ElementVisit {
  GameObject& object;
  const RectLayout& layout;
  float alpha;          // product of the enabled canvas groups above and on it
  bool interactable;    // every enabled group above and on it is interactable
  bool blocksRaycasts;  // every enabled group above and on it receives touches
  Vector4 clip;         // screen scissor (x, y, width, height); width <= 0 means none
};

class Canvas : public Component {
 public:
  static constexpr Vector2 kReferenceResolution{1080, 1920};

  // The screen in pixels, as engine::Screen reports it.
  static Vector2 ScreenSize();

  // scaling
  const Vector2& ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(const Vector2& resolution) { _referenceResolution = resolution; }
  // 0 scales with the screen's width, 1 with its height, between blends them logarithmically.
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match) { _match = mathf::Clamp01(match); }
  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas's own size in canvas units (the screen divided by the scale factor).
  Vector2 Size() const { return ScreenSize() / ScaleFactor(); }
  // Canvas units to screen pixels, origin bottom-left.
  Vector2 CanvasToScreen(const Vector2& canvasPoint) const { return canvasPoint * ScaleFactor(); }
  Vector2 ScreenToCanvas(const Vector2& screenPoint) const { return screenPoint / ScaleFactor(); }
  // The root rectangle: the whole screen, origin at the canvas object's pivot.
  RectLayout RootLayout() const;

  // order between canvases: higher draws later and takes touches first
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  // walking
  // Visits every active element under the canvas depth first, parents before children; objects
  // that carry their own Canvas are left to that canvas. forTouches lays out without the
  // elements' visual (press) scale.
  void Walk(const Function<void(const ElementVisit&)>& visit, bool forTouches = false) const;
  // Appends this canvas's graphics to the list in draw order.
  void Draw(DrawList2D& list) const;

  void Awake() override;

 private:
  void WalkChildren(const GameObject& object, const RectLayout& layout, float alpha, bool interactable, bool blocks,
                    Vector4 clip, bool forTouches, const Function<void(const ElementVisit&)>& visit) const;

  Vector2 _referenceResolution = kReferenceResolution;
  float _match = 0.5f;
  int _sortingOrder = 0;
};

// Clips the drawing and the touches of its children to its own screen bounds.
class RectMask : public Component {};

// Active canvases, lowest sorting order first (creation order among equals).
std::vector<Canvas*> CanvasesInDrawOrder(const Runtime& runtime);
// The same into `canvases` (emptied first): a kept list takes no memory once it has room.
void CanvasesInDrawOrder(const Runtime& runtime, std::vector<Canvas*>& canvases);
// Clears the list and fills it with every active canvas in draw order: what the renderer draws
// over the 3D scene each frame.
void DrawCanvases(const Runtime& runtime, DrawList2D& list);

// Creates a canvas object (with its RectTransform) at the root of the scene.
GameObject& CreateCanvas(Runtime& runtime, std::string name, int sortingOrder = 0);
// Creates a user-interface element with a RectTransform under parent.
GameObject& CreateElement(Runtime& runtime, std::string name, GameObject& parent);
// Sets an element's anchored position and size (and, in the second form, puts both anchors at
// `anchor`); returns its RectTransform.
RectTransform& PlaceElement(GameObject& element, Vector2 position, Vector2 size);
RectTransform& PlaceElement(GameObject& element, Vector2 anchor, Vector2 position, Vector2 size);

}  // namespace engine::ui
