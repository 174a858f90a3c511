/*
 * Checks how CanvasGroup settings reach the elements below them, on a fixed chain of window, panel
 * and button. The Effective functions are asked about an object and combine the groups found on it
 * and its ancestors: alphas multiply, and one switch that is off is enough to turn the result off.
 * The last test follows the same alpha into the vertex colours that DrawCanvases writes.
 */
#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing_support::UiTest;

class CanvasGroupHierarchy : public UiTest {
 protected:
  // window > panel > button: a group on the first two.
  CanvasGroupHierarchy() {
    window.AddComponent<CanvasGroup>();
    panel.AddComponent<CanvasGroup>();
    buttonObject.AddComponent<Image>();
    button = &buttonObject.AddComponent<Button>();
  }
  CanvasGroup& WindowGroup() { return *window.GetComponent<CanvasGroup>(); }
  CanvasGroup& PanelGroup() { return *panel.GetComponent<CanvasGroup>(); }

  // These initializers run before the constructor body and in the order written, so each parent
  // has to be declared above its child.
  GameObject& window = Box("Window", {0, 0}, {1080, 1920});
  GameObject& panel = Box("Panel", {100, 100}, {800, 800}, &window);
  GameObject& buttonObject = Box("Button", {100, 100}, {200, 100}, &panel);
  Button* button = nullptr;
};

TEST_F(CanvasGroupHierarchy, NestedGroupsMultiplyAlphaAndAndTheirSwitches) {
  WindowGroup().SetAlpha(0.5f);
  // 0.5 * 0.4 gives 0.2 at the button, while the window sees its own 0.5: a group has no effect on
  // the objects above it.
  PanelGroup().SetAlpha(0.4f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(buttonObject), 0.2f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(window), 0.5f);

  WindowGroup().SetInteractable(false);
  EXPECT_FALSE(CanvasGroup::EffectiveInteractable(buttonObject));
  EXPECT_FALSE(button->IsInteractable()) << "a window that is not interactable locks the buttons inside";
  EXPECT_TRUE(button->Interactable()) << "the button's own flag is untouched";

  WindowGroup().SetBlocksRaycasts(false);
  EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(buttonObject));
  // The window's parent is outside the group, so the window's switch does not reach it.
  EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(window.transform().Parent()->gameObject()));
}

TEST_F(CanvasGroupHierarchy, IgnoringParentsAndDisabledGroupsBreakTheChain) {
  WindowGroup().SetAlpha(0.5f);
  WindowGroup().SetInteractable(false);
  // The walk upwards stops at the panel, so the button gets 0.8 instead of 0.5 * 0.8 = 0.4, and
  // the window's lock no longer reaches it either.
  PanelGroup().SetIgnoreParentGroups(true);
  PanelGroup().SetAlpha(0.8f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(buttonObject), 0.8f);
  EXPECT_TRUE(button->IsInteractable());

  // With the group disabled its ignore flag stops working too, so the window's alpha and lock
  // apply again.
  PanelGroup().SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(buttonObject), 0.5f) << "a disabled group counts for nothing";
  EXPECT_FALSE(button->IsInteractable());
}

TEST_F(CanvasGroupHierarchy, DrawnVerticesCarryTheEffectiveAlpha) {
  WindowGroup().SetAlpha(0.5f);
  PanelGroup().SetAlpha(0.5f);
  // Expected alpha is 0.8 * 0.5 * 0.5 = 0.2. Red stays at 1 because the colour is not multiplied
  // by the alpha.
  buttonObject.GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
  DrawList2D list;
  DrawCanvases(runtime, list);
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.2f);
  EXPECT_FLOAT_EQ(list.vertices[0].color.r, 1.0f);

  WindowGroup().SetAlpha(0);
  // The list still holds the four vertices of the last draw, so finding it empty also shows that
  // drawing starts it afresh.
  DrawCanvases(runtime, list);
  EXPECT_TRUE(list.vertices.empty()) << "a fully faded window adds nothing to the frame";
}

}  // namespace
}  // namespace engine::ui
