/*
 * Builds canvases and elements on the fixture's runtime, has DrawCanvases fill a DrawList2D, and
 * reads batches, vertices and clips back out of it. Canvases are taken by sorting order, then by
 * creation; within a canvas a parent comes before its children. What is switched off contributes
 * nothing, and a mask cuts both the picture and the touches that EventSystem finds. The tests look
 * at vertices 0 and 2 of a quad, its lower-left and upper-right corners.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/sprite_painter.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing_support::UiTest;

class CanvasDrawing : public UiTest {};

TEST_F(CanvasDrawing, ElementsDrawInHierarchyOrderAndCanvasesBySortingOrder) {
  auto sprite = CircleSprite(8, Color::White());
  ImageBox("Back", {0, 0}, {100, 100}).SetSprite(sprite);
  // Having no sprite, this gives a batch with a null image. It sits between two sprite batches, so
  // neighbouring batches differ in image and the five elements are expected as five batches:
  // Floor, Back, Front, FrontChild, Popup.
  GameObject& front = Box("Front", {0, 0}, {100, 100});
  front.AddComponent<Image>();  // plain colour
  ImageBox("FrontChild", {10, 10}, {20, 20}, &front).SetSprite(sprite);

  GameObject& overlay = CreateCanvas(runtime, "Overlay", /*sortingOrder=*/5);
  CreateElement(runtime, "Popup", overlay).AddComponent<Image>().SetColor({0, 1, 0, 1});
  GameObject& under = CreateCanvas(runtime, "Under", /*sortingOrder=*/-1);
  CreateElement(runtime, "Floor", under).AddComponent<Image>().SetColor({0, 0, 1, 1});

  DrawList2D list;
  DrawCanvases(runtime, list);
  ASSERT_EQ(list.batches.size(), 5u);
  EXPECT_EQ(list.vertices[list.indices[list.batches[0].firstIndex]].color, (Color{0, 0, 1, 1})) << "lowest order first";
  EXPECT_EQ(list.batches[1].image, sprite->image.get()) << "Back";
  EXPECT_EQ(list.batches[2].image, nullptr) << "Front";
  EXPECT_EQ(list.batches[3].image, sprite->image.get()) << "FrontChild after its parent";
  EXPECT_EQ(list.vertices[list.indices[list.batches[4].firstIndex]].color, (Color{0, 1, 0, 1})) << "overlay last";
}

TEST_F(CanvasDrawing, CanvasesOfOneSortingOrderKeepTheirCreationOrder) {
  Canvas* made[4];
  const int orders[] = {2, 0, 2, -3};
  for (int i = 0; i < 4; ++i)
    made[i] = CreateCanvas(runtime, "c" + std::to_string(i), orders[i]).GetComponent<Canvas>();
  made[2]->SetEnabled(false);
  std::vector<Canvas*> kept{made[2], made[2]};  // left over from an earlier look: replaced
  CanvasesInDrawOrder(runtime, kept);
  // Sorted by order: -3 is made[3]; the two zeros are the fixture's canvas and then made[1]; 2 is
  // made[0], since made[2] shares that order but is disabled.
  const std::vector<Canvas*> expected{made[3], canvas.GetComponent<Canvas>(), made[1], made[0]};
  EXPECT_EQ(kept, expected) << "disabled ones left out; the fixture's canvas (order 0) was made first";
  EXPECT_EQ(CanvasesInDrawOrder(runtime), expected);
}

TEST_F(CanvasDrawing, InactiveObjectsAndDisabledGraphicsAreNotDrawn) {
  Image& hidden = ImageBox("Hidden", {0, 0}, {10, 10});
  GameObject& parent = Box("Parent", {0, 0}, {10, 10});
  ImageBox("Child", {0, 0}, {10, 10}, &parent);
  // Two ways out of the frame: one graphic is disabled itself, the other is an enabled image under
  // an inactive parent.
  hidden.SetEnabled(false);
  parent.SetActive(false);
  DrawList2D list;
  DrawCanvases(runtime, list);
  EXPECT_TRUE(list.vertices.empty());
}

TEST_F(CanvasDrawing, QuadsLandOnTheElementsScreenPixels) {
  // Half the 1080x1920 canvas in each direction, so the scale is 0.5: the corner (100, 200) lands
  // on pixel (50, 100) and the opposite one, (400, 600), on (200, 300).
  Screen::SetSize(540, 960);
  ImageBox("Box", {100, 200}, {300, 400});
  DrawList2D list;
  DrawCanvases(runtime, list);
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_EQ(list.vertices[0].position, (Vector2{50, 100}));
  EXPECT_EQ(list.vertices[2].position, (Vector2{200, 300}));
}

TEST_F(CanvasDrawing, AMaskClipsDrawingAndTouchesOfItsChildren) {
  GameObject& viewport = Box("Viewport", {100, 100}, {200, 200});
  viewport.AddComponent<RectMask>();
  Image& inside = ImageBox("Row", {0, 150}, {200, 100}, &viewport);  // its top half sticks out
  ImageBox("Gone", {0, 300}, {200, 100}, &viewport);                 // wholly outside, still drawn but clipped
  DrawList2D list;
  DrawCanvases(runtime, list);
  ASSERT_FALSE(list.batches.empty());
  // The clip holds position and then size: the viewport starts at (100, 100) and is 200 by 200.
  EXPECT_EQ(list.batches[0].clip, (Vector4{100, 100, 200, 200}));
  // The row covers y 250 to 350 and the mask ends at 300, so both touches lie on the row but the
  // second one, at 330, is outside the mask.
  EXPECT_EQ(EventSystem::RaycastTop(runtime, {150, 280}), &inside) << "inside the mask";
  EXPECT_EQ(EventSystem::RaycastTop(runtime, {150, 330}), nullptr) << "the part that sticks out takes no touch";
}

}  // namespace
}  // namespace engine::ui
