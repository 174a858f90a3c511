/*
 * Checks the geometry an Image produces for its fill, slice and aspect settings. RadialFillPolygon
 * is tested by itself on a square from -1 to 1, then whole images are drawn through DrawCanvases
 * and measured by area, corner positions and texture coordinates. PolygonArea serves both parts,
 * on the fan polygon and on the separate triangles of a draw list.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/sprite_painter.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing_support::UiTest;

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area.
// The modulo joins the last corner to the first, and taking the absolute value makes the winding
// irrelevant. No points give 0.
float PolygonArea(const std::vector<Vector2>& points) {
  float twice = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector2& a = points[i];
    const Vector2& b = points[(i + 1) % points.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) * 0.5f;
}

bool Near(const Vector2& a, const Vector2& b) { return glm::length(a - b) < 1e-4f; }

struct RadialCase {
  float amount;
  FillOrigin origin;
  bool clockwise;
  Vector2 end;  // where the fill stops on the square's edge
};

TEST(RadialFill, SweepsFromItsOriginSideAroundTheCentre) {
  // Clockwise is as seen with y up. From the left side, (-1, 0), an eighth of a turn clockwise
  // climbs to the corner (-1, 1); from the bottom, three quarters clockwise pass left and top and
  // stop at (1, 0).
  const RadialCase cases[] = {
      {0.25f, FillOrigin::Top, true, {1, 0}},     {0.25f, FillOrigin::Top, false, {-1, 0}},
      {0.25f, FillOrigin::Bottom, true, {-1, 0}}, {0.5f, FillOrigin::Right, true, {-1, 0}},
      {0.125f, FillOrigin::Left, true, {-1, 1}},  {0.375f, FillOrigin::Bottom, false, {1, 1}},
      {0.75f, FillOrigin::Bottom, true, {1, 0}},  {1.0f, FillOrigin::Top, true, {0, 1}},
  };
  // The square has side 2 and area 4. An eighth is a triangle from the centre to a side's middle
  // and a corner, with area 0.5, which is 4 * 0.125. Between eighths the share would differ, since
  // equal angles do not cut equal areas from a square.
  for (const RadialCase& c : cases) {
    const std::vector<Vector2> polygon = RadialFillPolygon(c.amount, c.origin, c.clockwise);
    ASSERT_GE(polygon.size(), 3u);
    EXPECT_TRUE(Near(polygon.front(), {0, 0})) << "the fan starts at the centre";
    EXPECT_TRUE(Near(polygon.back(), c.end)) << c.amount << " ends at " << polygon.back().x << "," << polygon.back().y;
    // At eighths the filled share of the square is exactly the amount.
    EXPECT_NEAR(PolygonArea(polygon), 4 * c.amount, 1e-4f) << c.amount;
  }
}

TEST(RadialFill, NothingIsFilledAtZeroAndAmountsAreClamped) {
  EXPECT_TRUE(RadialFillPolygon(0, FillOrigin::Bottom, true).empty());
  EXPECT_TRUE(RadialFillPolygon(-0.5f, FillOrigin::Bottom, true).empty());
  // An amount of 3 is held at 1 and fills the whole square, area 4.
  EXPECT_NEAR(PolygonArea(RadialFillPolygon(3, FillOrigin::Bottom, true)), 4, 1e-4f);
}

class ImageDrawing : public UiTest {
 protected:
  DrawList2D Draw() {
    DrawList2D list;
    DrawCanvases(runtime, list);
    return list;
  }
  // Adds the area of each index triple. The areas are unsigned, so triangles that overlap would
  // push the sum above the true area.
  static float ListArea(const DrawList2D& list) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3)
      area += PolygonArea({list.vertices[list.indices[i]].position, list.vertices[list.indices[i + 1]].position,
                           list.vertices[list.indices[i + 2]].position});
    return area;
  }
};

TEST_F(ImageDrawing, ARadialFillCoversItsShareOfTheRectangleOnScreen) {
  Image& ring = ImageBox("Ring", {100, 100}, {400, 200});
  ring.SetType(ImageType::Filled);
  ring.SetFillAmount(0.5f);
  EXPECT_NEAR(ListArea(Draw()), 0.5f * 400 * 200, 1e-1f);
  ring.SetFillAmount(0);
  EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(ImageDrawing, LinearFillsKeepThePartNearestTheirOrigin) {
  Image& bar = ImageBox("Bar", {100, 100}, {400, 100});
  bar.SetType(ImageType::Filled);
  bar.SetFillMethod(FillMethod::Horizontal);
  bar.SetFillOrigin(FillOrigin::Right);
  // The bar spans x 100 to 500. A quarter kept at the right is 400 to 500, and its texture
  // coordinates begin at 0.75 to match.
  bar.SetFillAmount(0.25f);
  const DrawList2D list = Draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(list.vertices[0].position.x, 400);
  EXPECT_FLOAT_EQ(list.vertices[2].position.x, 500);
  EXPECT_FLOAT_EQ(list.vertices[0].uv.x, 0.75f) << "the sprite is cut, not squeezed";
}

TEST_F(ImageDrawing, ASlicedPanelKeepsItsCornersAtTheirPixelSize) {
  auto panel = RoundedRectSprite(64, 64, 20, Color::White());
  // Read from the sprite, so the checks hold whatever border the painter chooses for this radius.
  const float border = panel->border.x;
  Image& image = ImageBox("Panel", {0, 0}, {600, 300});
  image.SetSprite(panel);
  image.SetType(ImageType::Sliced);
  DrawList2D list = Draw();
  // Three by three cells with four vertices each; neighbouring cells do not share vertices.
  ASSERT_EQ(list.vertices.size(), 9u * 4);
  EXPECT_EQ(list.vertices[0].position, (Vector2{0, 0}));
  EXPECT_EQ(list.vertices[2].position, (Vector2{border, border})) << "bottom-left corner cell";
  // The corner cell maps border pixels of the 64 pixel wide sprite onto border units, so it is not
  // stretched.
  EXPECT_FLOAT_EQ(list.vertices[2].uv.x, border / 64);

  // Two borders need twice the width given here. The corners have to shrink, or vertices would lie
  // outside the rectangle.
  image.rectTransform().SetSizeDelta({border, border});  // smaller than both borders together
  list = Draw();
  for (const Vertex2D& v : list.vertices) {
    EXPECT_LE(v.position.x, border + 1e-4f);
    EXPECT_LE(v.position.y, border + 1e-4f);
  }
}

TEST_F(ImageDrawing, PreservedAspectFitsTheSpriteInsideTheRectangle) {
  auto wide = SpriteOf(BlankImage(200, 100, Color::White(), "wide"));
  Image& image = ImageBox("Picture", {0, 0}, {400, 400});
  image.SetSprite(wide);
  image.SetPreserveAspect(true);
  const DrawList2D list = Draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  // The 200 by 100 sprite doubles to 400 by 200, limited by the width. The 200 units of height
  // left over are split evenly, so it covers y 100 to 300.
  EXPECT_EQ(list.vertices[0].position, (Vector2{0, 100}));
  EXPECT_EQ(list.vertices[2].position, (Vector2{400, 300}));
  // Resizes the rectangle itself to the sprite's pixel size, where preserving the aspect changed
  // just the drawn quad.
  image.SetNativeSize();
  EXPECT_EQ(image.rectTransform().Size(), (Vector2{200, 100}));
}

}  // namespace
}  // namespace engine::ui
