/*
 * Checks how a RectTransform turns anchors, pivot, offset and size into a rectangle, first in
 * canvas units and then in screen pixels. The anchors pick a region of the parent, SizeDelta is
 * added to that region's size, and AnchoredPosition moves the pivot from its place in the region.
 * Parent scale and rotation are applied on top, and the canvas scale factor leads on to pixels.
 * The last test covers how that factor follows the screen size.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing_support::UiTest;

// Compares position and size with a small tolerance, as the values come out of float arithmetic;
// the label tells which case failed.
void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3f) << what;
  EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3f) << what;
  EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f) << what;
  EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f) << what;
}

struct PlacementCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // in canvas units on the 1080x1920 canvas
};

class RectTransformLayout : public UiTest {};

TEST_F(RectTransformLayout, AnchorsPivotsAndOffsetsPlaceTheRectangleInItsParent) {
  // Two cases worked through. Stretched: the region is the whole canvas, so the size is 1080 - 40
  // by 1920 - 60, and centring leaves margins of 20 and 30. Middle half: the anchors span x 270 to
  // 810, which gives the width 540; the left pivot moves 30 to x 300, and half of the height 80
  // below y 960 is 920.
  const PlacementCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{440, 910}, {200, 100}}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {100, 50}}},
      {"top-right corner, pivot there too", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{970, 1850}, {100, 50}}},
      {"pivot top-left on the centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 1},
       {0, 0},
       {100, 100},
       {{540, 860}, {100, 100}}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {{20, 30}, {1040, 1860}}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 200}, {{0, 100}, {1080, 200}}},
      {"middle half, offset by the pivot",
       {0.25f, 0.5f},
       {0.75f, 0.5f},
       {0, 0.5f},
       {30, 0},
       {0, 80},
       {{300, 920}, {540, 80}}},
  };
  for (const PlacementCase& c : cases) {
    GameObject& object = CreateElement(runtime, c.name, canvas);
    auto& rect = *object.GetComponent<RectTransform>();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    ExpectRectNear(rect.CanvasRect(), c.expected, c.name);
    // At the fixture's screen size one canvas unit is one pixel, so the same expected rectangle
    // serves for both.
    ExpectRectNear(rect.ScreenRect(), c.expected, std::string(c.name) + " (screen at scale 1)");
  }
}

TEST_F(RectTransformLayout, ChildrenFollowTheirParentsRectangleScaleAndRotation) {
  GameObject& panel = Box("Panel", {100, 200}, {400, 300});
  GameObject& badge = CreateElement(runtime, "Badge", panel);
  auto& badgeRect = *badge.GetComponent<RectTransform>();
  badgeRect.SetAnchors({1, 1}, {1, 1});
  badgeRect.SetPivot({1, 1});
  badgeRect.SetSizeDelta({50, 40});
  // The panel's top-right corner is (500, 500), and the badge hangs from it by its own top-right
  // pivot: 500 - 50 = 450 and 500 - 40 = 460.
  ExpectRectNear(badgeRect.CanvasRect(), {{450, 460}, {50, 40}}, "top-right of the panel");

  panel.transform().SetLocalScale({2, 2, 1});  // about the panel's pivot, its lower-left corner
  // The badge starts 350 and 260 from the panel's pivot. Doubling gives 700 and 520, and its size
  // doubles too.
  ExpectRectNear(badgeRect.CanvasRect(), {{100 + 700, 200 + 520}, {100, 80}}, "scaled with the panel");

  // The scale is put back first, so that the rotation is checked alone.
  panel.transform().SetLocalScale({1, 1, 1});
  panel.transform().SetLocalEulerAngles({0, 0, 90});  // counter-clockwise on screen
  Vector2 corners[4];
  // A turned rectangle is checked by its corners. Index 2 is the top-right one before turning, and
  // a quarter turn takes (x, y) to (-y, x).
  badgeRect.Layout().ScreenCorners(corners);
  // The panel's local (400, 300) corner turns to (-300, 400) from its pivot.
  EXPECT_NEAR(corners[2].x, 100 - 300, 1e-3f);
  EXPECT_NEAR(corners[2].y, 200 + 400, 1e-3f);
}

TEST_F(RectTransformLayout, ScreenPixelsFollowTheCanvasScale) {
  // Half the canvas size both ways, which makes the scale factor 0.5 without changing the layout
  // in canvas units.
  Screen::SetSize(540, 960);
  GameObject& box = Box("Box", {100, 200}, {300, 400});
  auto& rect = *box.GetComponent<RectTransform>();
  ExpectRectNear(rect.CanvasRect(), {{100, 200}, {300, 400}}, "canvas units do not change");
  ExpectRectNear(rect.ScreenRect(), {{50, 100}, {150, 200}}, "half-size screen");
}

TEST_F(RectTransformLayout, LocalPositionIsThePivotFromTheParentsPivot) {
  GameObject& row = Box("Row", {0, 0}, {600, 200});
  row.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});  // pivot at (300, 100) of the row
  GameObject& item = CreateElement(runtime, "Item", row);
  auto& rect = *item.GetComponent<RectTransform>();
  // With both anchors on the row's lower-left corner, AnchoredPosition counts from there, while
  // LocalPosition counts from the row's pivot at (300, 100). Local (-100, 0) is therefore anchored
  // (200, 100).
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetSizeDelta({100, 100});
  rect.SetLocalPosition({-100, 0});
  EXPECT_NEAR(rect.LocalPosition().x, -100, 1e-4f);
  EXPECT_NEAR(rect.AnchoredPosition().x, 200, 1e-4f) << "300 from the left corner, minus 100";
  EXPECT_NEAR(rect.AnchoredPosition().y, 100, 1e-4f);
}

TEST_F(RectTransformLayout, SizeWithCurrentAnchorsSetsTheSizeWhateverTheSpread) {
  GameObject& bar = CreateElement(runtime, "Bar", canvas);
  auto& rect = *bar.GetComponent<RectTransform>();
  rect.SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});  // spreads over 540 units
  // Axis 0 is the width. The anchors already give 540, so SizeDelta has to become 300 - 540 =
  // -240.
  rect.SetSizeWithCurrentAnchors(0, 300);
  EXPECT_NEAR(rect.Size().x, 300, 1e-4f);
  EXPECT_NEAR(rect.SizeDelta().x, -240, 1e-4f);
}

struct ScaleCase {
  int width, height;
  float match;
  float expected;
};

TEST_F(RectTransformLayout, CanvasScalesWithTheScreenByWidthHeightOrABlend) {
  // The scale is measured against 1080x1920. On a 1080x960 screen the width ratio is 1 and the
  // height ratio 0.5; match 0 takes the first and match 1 the second. Halfway gives their
  // geometric mean, the square root of 0.5 or about 0.7071, and not the average 0.75.
  const ScaleCase cases[] = {
      {1080, 1920, 0.5f, 1.0f}, {540, 960, 0.5f, 0.5f},  {2160, 3840, 0.5f, 2.0f},
      {1080, 960, 0.0f, 1.0f},  {1080, 960, 1.0f, 0.5f}, {1080, 960, 0.5f, 0.70710678f},
  };
  Canvas& c = *canvas.GetComponent<Canvas>();
  for (const ScaleCase& s : cases) {
    Screen::SetSize(s.width, s.height);
    c.SetMatchWidthOrHeight(s.match);
    EXPECT_NEAR(c.ScaleFactor(), s.expected, 1e-5f) << s.width << "x" << s.height << " match " << s.match;
    // The canvas size is the screen size divided by the factor, so multiplying them must return
    // the screen width for every match value.
    EXPECT_NEAR(c.Size().x * c.ScaleFactor(), static_cast<float>(s.width), 1e-2f) << "the canvas covers the screen";
  }
}

}  // namespace
}  // namespace engine::ui
