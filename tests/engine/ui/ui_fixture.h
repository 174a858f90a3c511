// A portrait screen at the reference resolution (one pixel per canvas unit), a runtime with one
// canvas and an event system, and helpers that build elements and tap the screen as a finger does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace engine::ui::testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

class UiTest : public ::testing::Test {
 protected:
  UiTest() : _savedScreen{Screen::Width(), Screen::Height()} {
    Screen::SetSize(1080, 1920);
    runtime.CreateObject("EventSystem").AddComponent<EventSystem>();
  }
  ~UiTest() override { Screen::SetSize(_savedScreen.x, _savedScreen.y); }

  // An element with its lower-left corner at `position` (canvas units) and the given size.
  GameObject& Box(const std::string& name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
    GameObject& object = CreateElement(runtime, name, parent ? *parent : canvas);
    auto& rect = *object.GetComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
  }
  Image& ImageBox(const std::string& name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
    return Box(name, position, size, parent).AddComponent<Image>();
  }

  void Frame() { runtime.Step(kFrame); }
  void Press(Vector2 at) {
    Input::PressFinger(at);
    Frame();
  }
  void MoveTo(Vector2 at) {
    Input::MoveFinger(at);
    Frame();
  }
  void Release() {
    Input::ReleaseFinger();
    Frame();
  }
  void Tap(Vector2 at) {
    Press(at);
    Release();
  }

  Runtime runtime;
  GameObject& canvas = CreateCanvas(runtime, "Canvas");

 private:
  glm::ivec2 _savedScreen;
};

}  // namespace engine::ui::testing_support
