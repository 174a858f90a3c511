/*
 * Lays out a canvas tree in canvas units and walks it depth first, handing each visitor an
 * element's layout, effective group values and clip. Drawing and touch picking share this walk, so
 * the graphic drawn last is also the one a touch finds. Walk works out the root's values,
 * WalkChildren refines them on the way down, and Draw turns each visit into Populate calls on one
 * shared list.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/function.h"
#include "engine/platform/screen.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

namespace {
bool HasClip(const Vector4& clip) { return clip.z > 0; }

// The overlap of a clip and a rectangle; an empty overlap has zero width and height.
Vector4 Intersect(const Vector4& clip, const Rect& rect) {
  if (!HasClip(clip)) return {rect.position.x, rect.position.y, rect.size.x, rect.size.y};
  // Clip {0, 0, 100, 100} and an 80x40 rectangle at (60, 80) overlap in {60, 80, 40, 20}.
  const float x0 = std::max(clip.x, rect.position.x), y0 = std::max(clip.y, rect.position.y);
  const float x1 = std::min(clip.x + clip.z, rect.position.x + rect.size.x);
  const float y1 = std::min(clip.y + clip.w, rect.position.y + rect.size.y);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

Vector2 Canvas::ScreenSize() { return {Screen::Width(), Screen::Height()}; }

// Blends the two ratios as logarithms, so doubling one and halving the other cancel out at a match
// of 0.5. A 1080x2400 screen against 1080x1920 gives ratios 1 and 1.25, hence a factor of about
// 1.118. All four lengths must be positive for the logarithms.
float Canvas::ScaleFactor() const {
  const Vector2 screen = ScreenSize();
  const float logWidth = std::log2(screen.x / _referenceResolution.x);
  const float logHeight = std::log2(screen.y / _referenceResolution.y);
  return std::exp2(mathf::LerpUnclamped(logWidth, logHeight, _match));
}

RectLayout Canvas::RootLayout() const {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  const Vector2 pivot = rect ? rect->Pivot() : Vector2{0.5f, 0.5f};
  const Vector2 size = Size();
  RectLayout layout;
  layout.local = {-pivot * size, size};
  // Moving by pivot * size puts the lower left corner on (0, 0) while still in canvas units; the
  // scale then turns units into pixels.
  layout.toScreen = Affine2D::Scale({ScaleFactor(), ScaleFactor()}) * Affine2D::Translation(pivot * size);
  return layout;
}

// Group values from above the canvas are gathered once here; below it each step looks only at the
// child's own group. Walk does not check whether the canvas is enabled, which CanvasesInDrawOrder
// does for its callers.
void Canvas::Walk(const Function<void(const ElementVisit&)>& visit, bool forTouches) const {
  const GameObject& root = gameObject();
  if (!root.ActiveInHierarchy()) return;
  const RectLayout layout = RootLayout();
  const float alpha = CanvasGroup::EffectiveAlpha(root);
  const bool interactable = CanvasGroup::EffectiveInteractable(root);
  const bool blocks = CanvasGroup::EffectiveBlocksRaycasts(root);
  visit({const_cast<GameObject&>(root), layout, alpha, interactable, blocks, {0, 0, 0, 0}});
  WalkChildren(root, layout, alpha, interactable, blocks, {0, 0, 0, 0}, forTouches, visit);
}

void Canvas::WalkChildren(const GameObject& object, const RectLayout& layout, float alpha, bool interactable,
                          bool blocks, Vector4 clip, bool forTouches,
                          const Function<void(const ElementVisit&)>& visit) const {
  // The object's own visit has already happened with the old clip, so a mask cuts its children but
  // not itself.
  if (object.GetComponent<RectMask>()) {
    clip = Intersect(clip, layout.ScreenBounds());
    // Returning also stops an empty overlap from going further down, where zero width would read
    // as no clip.
    if (clip.z <= 0 || clip.w <= 0) return;  // nothing below can show or be touched
  }
  for (Transform* childTransform : object.transform().Children()) {
    GameObject& child = childTransform->gameObject();
    // A nested canvas is skipped with its whole subtree, because CanvasesInDrawOrder lists it
    // separately and it would otherwise be drawn twice.
    if (!child.ActiveSelf() || child.GetComponent<Canvas>()) continue;
    const RectTransform* rect = child.GetComponent<RectTransform>();
    // Touch walks leave out the press scale, so a button shrunk under the finger keeps its full
    // touch area. A child without a RectTransform passes its parent's layout on.
    const RectLayout childLayout = rect ? rect->LayoutInParent(layout, !forTouches) : layout;
    float childAlpha = alpha;
    bool childInteractable = interactable, childBlocks = blocks;
    if (const CanvasGroup* group = child.GetComponent<CanvasGroup>(); group && group->Enabled()) {
      // The reset comes before the group's own values: alpha 0.8 under 0.5 gives 0.4, or 0.8 when
      // parents are ignored.
      if (group->IgnoreParentGroups()) {
        childAlpha = 1;
        childInteractable = childBlocks = true;
      }
      childAlpha *= group->Alpha();
      childInteractable = childInteractable && group->Interactable();
      childBlocks = childBlocks && group->BlocksRaycasts();
    }
    visit({child, childLayout, childAlpha, childInteractable, childBlocks, clip});
    WalkChildren(child, childLayout, childAlpha, childInteractable, childBlocks, clip, forTouches, visit);
  }
}

void Canvas::Draw(DrawList2D& list) const {
  Walk([&list](const ElementVisit& element) {
    element.object.ForEachComponent<Graphic>([&](const Graphic& graphic) {
      // Skips this graphic alone; the element's other graphics and its children are still drawn.
      if (!graphic.Enabled()) return;
      DrawContext context(list, element.layout, element.alpha, element.clip);
      graphic.Populate(context);
    });
  });
}

void Canvas::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

std::vector<Canvas*> CanvasesInDrawOrder(const Runtime& runtime) {
  std::vector<Canvas*> canvases;
  CanvasesInDrawOrder(runtime, canvases);
  return canvases;
}

void CanvasesInDrawOrder(const Runtime& runtime, std::vector<Canvas*>& canvases) {
  canvases.clear();
  runtime.AppendObjectsOfType(canvases);
  std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->Enabled(); });
  // Stable, and in place: a screen holds a handful of canvases, and std::stable_sort takes a buffer.
  for (std::size_t i = 1; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    std::size_t at = i;
    // The strict comparison stops at an equal order, so ties keep the order they were found in:
    // 2a, 0, 2b becomes 0, 2a, 2b.
    for (; at > 0 && canvases[at - 1]->SortingOrder() > canvas->SortingOrder(); --at) canvases[at] = canvases[at - 1];
    canvases[at] = canvas;
  }
}

void DrawCanvases(const Runtime& runtime, DrawList2D& list) {
  list.Clear();
  thread_local std::vector<Canvas*> canvases;  // kept between frames
  CanvasesInDrawOrder(runtime, canvases);
  for (const Canvas* canvas : canvases) canvas->Draw(list);
}

GameObject& CreateCanvas(Runtime& runtime, std::string name, int sortingOrder) {
  GameObject& object = runtime.CreateObject(std::move(name));
  // Added before the canvas, so Canvas::Awake finds a RectTransform and adds none.
  object.AddComponent<RectTransform>();
  object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
  return object;
}

GameObject& CreateElement(Runtime& runtime, std::string name, GameObject& parent) {
  GameObject& object = runtime.CreateObject(std::move(name), &parent.transform());
  object.AddComponent<RectTransform>();
  return object;
}

RectTransform& PlaceElement(GameObject& element, Vector2 position, Vector2 size) {
  // The element must already have a RectTransform, as CreateElement gives it; there is no check
  // for null.
  auto& rect = *element.GetComponent<RectTransform>();
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

RectTransform& PlaceElement(GameObject& element, Vector2 anchor, Vector2 position, Vector2 size) {
  element.GetComponent<RectTransform>()->SetAnchors(anchor, anchor);
  return PlaceElement(element, position, size);
}

}  // namespace engine::ui
