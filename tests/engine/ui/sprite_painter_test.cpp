/*
 * Checks shape drawing from the bottom up: first the signed distance functions, then the pictures
 * painted from such shapes, read back pixel by pixel, and last the sharing of baked pictures
 * between sprites. Pixel row 0 is the bottom of a picture. The final test swaps in a headless
 * platform for part of its run, and the painted result it expects afterwards depends on that
 * platform being destroyed first.
 */
#include "engine/ui/sprite_painter.h"

#include <gtest/gtest.h>

#include "engine/platform/platform.h"

namespace engine::ui {
namespace {

// The mean alpha of the picture, from 0 to 1, so a half-covered edge pixel counts as half. The
// picture must have at least one pixel, or the division is by zero.
float CoveredShare(const engine::Image& image) {
  float covered = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) covered += image.GetPixel(x, y).a;
  return covered / static_cast<float>(image.width * image.height);
}

TEST(SignedDistances, AreNegativeInsideAndMeasureToTheEdge) {
  // The point (3, 4) is 5 from the centre, less the radius 2.
  EXPECT_FLOAT_EQ(sdf::Circle({3, 4}, {0, 0}, 2), 3);
  // {4, 2} are half sizes: from the centre the nearest edge is 2 away, and the corner radius does
  // not change that.
  EXPECT_FLOAT_EQ(sdf::RoundedBox({0, 0}, {0, 0}, {4, 2}, 1), -2);
  // The corner's arc is centred at (4 - 1, 2 - 1) = (3, 1). The point is (2, 2) from there, a
  // distance of 2 * sqrt(2), less the radius 1.
  EXPECT_NEAR(sdf::RoundedBox({5, 3}, {0, 0}, {4, 2}, 1), std::sqrt(2.0f) * 2 - 1, 1e-5f) << "round corner";
  // The last argument is half the stroke's width: the point is 1 above the line, less 0.5.
  EXPECT_FLOAT_EQ(sdf::Segment({1, 1}, {0, 0}, {2, 0}, 0.5f), 0.5f);
  EXPECT_LT(sdf::Triangle({0.2f, 0.2f}, {0, 0}, {1, 0}, {0, 1}), 0);
  EXPECT_LT(sdf::Triangle({0.2f, 0.2f}, {0, 0}, {0, 1}, {1, 0}), 0) << "either winding";
  EXPECT_NEAR(sdf::Triangle({2, 0}, {0, 0}, {1, 0}, {0, 1}), 1, 1e-5f);
  EXPECT_LT(sdf::Star({0, 0.9f}, {0, 0}, 1, 0.4f, 5), 0) << "inside the top tip";
  // Straight below the centre the star reaches out just to its inner radius 0.4, so 0.9 is
  // outside.
  EXPECT_GT(sdf::Star({0, -0.9f}, {0, 0}, 1, 0.4f, 5), 0) << "between the two lower tips";
}

TEST(ProceduralSprites, ACircleIsSolidInsideClearOutsideAndSoftAtTheEdge) {
  const auto circle = CircleSprite(32, {1, 0.5f, 0.25f, 1});
  const engine::Image& image = *circle->image;
  EXPECT_FLOAT_EQ(image.GetPixel(16, 16).a, 1);
  // The corner is about 22 pixels from the centre, well past a radius of at most 16.
  EXPECT_FLOAT_EQ(image.GetPixel(0, 0).a, 0);
  const float edge = image.GetPixel(16, 0).a;  // the bottom-most row crosses the rim
  EXPECT_GT(edge, 0.05f);
  EXPECT_LT(edge, 0.95f);
  const Color clear = image.GetPixel(0, 0);
  EXPECT_NEAR(clear.r, 1, 1e-2f) << "transparent texels keep the colour, so filtering leaves no dark rim";
  EXPECT_NEAR(clear.g, 0.5f, 1e-2f);
}

TEST(ProceduralSprites, ARoundedPanelNineSlicesAtItsCornersAndDrawsItsOutline) {
  const auto panel = RoundedRectSprite(64, 48, 12, Color::White(), 4, Color::Black());
  // The border is the corner radius plus one pixel, 12 + 1, which keeps the whole rounding out of
  // the stretched middle.
  EXPECT_EQ(panel->border, (Vector4{13, 13, 13, 13}));
  const engine::Image& image = *panel->image;
  EXPECT_FLOAT_EQ(image.GetPixel(0, 0).a, 0) << "the corner is rounded off";
  EXPECT_EQ(image.GetPixel(32, 24), Color::White()) << "fill inside";
  EXPECT_EQ(image.GetPixel(32, 1), Color::Black()) << "outline along the edge";
}

TEST(ProceduralSprites, ARingIsHollow) {
  const auto ring = RingSprite(64, 8, Color::White());
  EXPECT_FLOAT_EQ(ring->image->GetPixel(32, 32).a, 0);
  // Pixel (32, 4) is about 28 from the centre, midway through a band 8 wide that ends near 32.
  EXPECT_FLOAT_EQ(ring->image->GetPixel(32, 4).a, 1);
}

TEST(ProceduralSprites, EveryIconPaintsAShapeThatLeavesTheCornersClear) {
  // Walks the enum by number from 0 to Coin inclusive, so an icon with a value above Coin's would
  // go untested.
  for (int i = 0; i <= static_cast<int>(Icon::Coin); ++i) {
    const auto icon = static_cast<Icon>(i);
    const auto sprite = IconSprite(icon, 64, Color::White());
    const engine::Image& image = *sprite->image;
    const float share = CoveredShare(image);
    // The two bounds catch an icon that paints next to nothing and one that fills its square. Of
    // 4096 pixels they allow roughly 164 to 2867.
    EXPECT_GT(share, 0.04f) << IconName(icon);
    EXPECT_LT(share, 0.7f) << IconName(icon);
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
      EXPECT_FLOAT_EQ(image.GetPixel(x, y).a, 0) << IconName(icon) << " corner " << x << "," << y;
  }
}

TEST(ProceduralSprites, PaintingBlendsOverWhatIsThere) {
  auto image = BlankImage(4, 4, Color::White(), "blend");
  // A constant distance of -10 puts every pixel deep inside the shape, so the colour's alpha alone
  // decides the blend.
  PaintShape(*image, [](const Vector2&) { return -10.0f; }, {1, 0, 0, 1});
  // Half-transparent blue over opaque red gives red 1 * 0.5, blue 1 * 0.5 and alpha 0.5 + 1 * 0.5
  // = 1.
  PaintShape(*image, [](const Vector2&) { return -10.0f; }, {0, 0, 1, 0.5f});
  const Color mixed = image->GetPixel(1, 1);
  EXPECT_NEAR(mixed.r, 0.5f, 1e-2f);
  EXPECT_NEAR(mixed.b, 0.5f, 1e-2f);
  EXPECT_FLOAT_EQ(mixed.a, 1);
}

TEST(BakedSprites, SameParametersShareOnePictureAndAnyOtherNumberGetsItsOwn) {
  const auto first = RoundedRectSprite(40, 40, 10, Color::White(), 2, Color::Black());
  const auto again = RoundedRectSprite(40, 40, 10, Color::White(), 2, Color::Black());
  EXPECT_EQ(first->image, again->image);
  first->pixelsPerUnit = 7;
  EXPECT_EQ(again->pixelsPerUnit, 100) << "each call gets a sprite of its own to tune";
  // In eight bits 0.999 and 1 both round to 255, so the key has to tell the exact numbers apart,
  // not the rounded colours.
  EXPECT_NE(RoundedRectSprite(40, 40, 10, {1, 1, 1, 0.999f}, 2, Color::Black())->image, first->image);
  EXPECT_NE(RoundedRectSprite(40, 40, 10, Color::White(), 2, Color::Clear())->image, first->image);
  EXPECT_NE(RingSprite(40, 6, Color::White())->image, RingSprite(40, 7, Color::White())->image);
  EXPECT_NE(IconSprite(Icon::Star, 40, Color::White())->image, IconSprite(Icon::Heart, 40, Color::White())->image);
  // Both painters make the same white square, so the differing keys are what must keep the
  // pictures apart.
  EXPECT_NE(BakedImage("a", [] { return BlankImage(2, 2, Color::White(), "a"); }),
            BakedImage("b", [] { return BlankImage(2, 2, Color::White(), "b"); }));
}

TEST(BakedSprites, TheHeadlessTargetKeepsSizesButPaintsAndKeepsNothing) {
  auto headless = CreatePlatform(Backend::Headless);
  ASSERT_TRUE(headless->Open({}));
  // No other test in this file bakes this size, so none of them can have left a painted picture to
  // be found here.
  const auto unseen = RoundedRectSprite(37, 21, 6, Color::White());
  EXPECT_EQ(unseen->image->width, 37);
  EXPECT_EQ(unseen->image->height, 21);
  EXPECT_EQ(unseen->border, (Vector4{7, 7, 7, 7})) << "nine-slicing lays out as it would on screen";
  EXPECT_FLOAT_EQ(CoveredShare(*unseen->image), 0);

  // Ends the headless run, so the same parameters must now paint for real. The sprite from before
  // stays alive, which keeps its picture's address from being reused and the comparison below
  // meaningful.
  headless.reset();
  const auto shown = RoundedRectSprite(37, 21, 6, Color::White());
  EXPECT_NE(shown->image, unseen->image) << "the unpainted picture was not kept for later";
  EXPECT_EQ(shown->image->GetPixel(18, 10), Color::White());
}

}  // namespace
}  // namespace engine::ui
