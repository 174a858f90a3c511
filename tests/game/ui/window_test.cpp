// The shared window's fade: when it takes touches, when it raises Opened and Closed, and that the
// "HUD_Hidden" switch hides the picture without changing what the window does.
#include "game/ui/window.h"

#include <gtest/gtest.h>

#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas_group.h"

namespace game {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  // A power of two, so the fade timer adds up exactly.
  static constexpr float kFrame = 1.0f / 32;

  WindowTest() {
    engine::GameObject& object = runtime.CreateObject("Screen");
    group = &object.AddComponent<engine::ui::CanvasGroup>();
    group->SetInteractable(false);  // authored closed
    group->SetBlocksRaycasts(false);
    window = &object.AddComponent<Window>();
    opened = window->Opened.Subscribe([this] { ++opens; });
    closed = window->Closed.Subscribe([this] { ++closes; });
  }

  // Steps until `seconds` have passed; returns the frame count of the first frame on which
  // `condition` held, or -1.
  template <typename Condition>
  int FirstFrameWhere(float seconds, Condition condition) {
    int first = -1;
    for (int frame = 1; frame * kFrame <= seconds; ++frame) {
      runtime.Step(kFrame);
      if (first < 0 && condition()) first = frame;
    }
    return first;
  }
  bool TakesTouches() const { return group->Interactable() && group->BlocksRaycasts(); }

  engine::SettingsStore store;
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  engine::Runtime runtime;
  engine::ui::CanvasGroup* group = nullptr;
  Window* window = nullptr;
  int opens = 0;
  int closes = 0;
  engine::Subscription opened, closed;
};

TEST_F(WindowTest, ADelayedOpenStaysHiddenThenFadesInAndOnlyThenTakesTouches) {
  window->Open(3);
  EXPECT_TRUE(window->IsOpened());
  EXPECT_EQ(opens, 0);
  // Visible from just after 3 s, fully at 3 1/3 s (frame 107 of 1/32 s), and Opened in that frame.
  int firstVisible = -1, firstTouchable = -1;
  for (int frame = 1; frame <= 112; ++frame) {
    runtime.Step(kFrame);
    if (firstVisible < 0 && group->Alpha() > 0) firstVisible = frame;
    if (firstTouchable < 0 && TakesTouches()) {
      firstTouchable = frame;
      EXPECT_EQ(opens, 1);
      EXPECT_FLOAT_EQ(group->Alpha(), 1);
    }
  }
  EXPECT_EQ(firstVisible, 97);
  EXPECT_EQ(firstTouchable, 107);
  EXPECT_EQ(opens, 1);
}

TEST_F(WindowTest, AWindowClosedBeforeItFullyShowsFadesOutFromWhereItWas) {
  window->Open();
  window->Close();  // in the same frame, as the menu on a first launch
  EXPECT_EQ(FirstFrameWhere(0.5f, [this] { return group->Alpha() > 0; }), -1) << "it never shows";
  window->Open();
  runtime.Step(kFrame * 4);  // 3/8 of the way in
  const float shown = group->Alpha();
  window->Close();
  runtime.Step(kFrame);
  EXPECT_LT(group->Alpha(), shown) << "no jump to fully opaque before the fade out";
}

TEST_F(WindowTest, OpenTakesTouchesAtOnceWhileThePictureFadesIn) {
  window->Open();
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(TakesTouches());
  runtime.Step(kFrame);
  EXPECT_GT(group->Alpha(), 0);
  EXPECT_LT(group->Alpha(), 1);
  FirstFrameWhere(0.5f, [] { return false; });
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  EXPECT_EQ(opens, 1) << "Opened is not raised again at the end of the fade";
  window->Open();
  EXPECT_EQ(opens, 2) << "a second Open restarts the fade and raises again";
  EXPECT_FLOAT_EQ(group->Alpha(), 1) << "until the next frame";
  runtime.Step(kFrame);
  EXPECT_LT(group->Alpha(), 0.5f);
}

TEST_F(WindowTest, ADelayedCloseDropsTouchesAtOnceAndKeepsThePictureForTheDelay) {
  window->Open();
  FirstFrameWhere(0.5f, [] { return false; });
  window->Close(0.5f);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(TakesTouches());
  EXPECT_FALSE(window->IsOpened());
  // Fully visible for 0.5 s, gone at 0.5 + 1/3 s (frame 27).
  EXPECT_EQ(FirstFrameWhere(1, [&] { return group->Alpha() < 1; }), 17);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(WindowTest, ADelayedOpenOnAnOpenWindowStillRaisesOpened) {
  window->Open();
  FirstFrameWhere(0.5f, [] { return false; });
  window->Open(1);
  EXPECT_FALSE(TakesTouches()) << "it takes no touches while it is hidden again";
  FirstFrameWhere(1.5f, [] { return false; });
  EXPECT_EQ(opens, 2);
  EXPECT_TRUE(TakesTouches());
}

TEST_F(WindowTest, HiddenHudHidesThePictureButTheWindowStillWorks) {
  store.SetInt(Window::kHudHiddenKey, 1);
  window->Open(0.25f);
  FirstFrameWhere(1, [] { return false; });
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(TakesTouches());
  store.SetInt(Window::kHudHiddenKey, 0);
  runtime.Step(kFrame);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

}  // namespace
}  // namespace game
