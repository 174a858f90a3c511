// Shared set-up of the tools' tests: a runtime with both tunings bound (every tool at the defaults
// of a new asset unless a test changes them), a memory-only settings store, a known screen size,
// a clean finger, and a small rig of seven bare tools (mover and tip, no models).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/config/braces_config.h"
#include "game/config/camera_config.h"
#include "game/config/engraving_config.h"
#include "game/config/tools_config.h"
#include "game/tools/tool_mover.h"

namespace game::testing_support {

inline constexpr float kFrame = 1.0f / 64;  // exact in binary, so timers land on their marks
inline constexpr engine::Vector2 kScreen{1000, 2000};

// Each tool its own config, so a test can retune one without touching the others.
inline std::shared_ptr<ToolsSetConfig> MakeDefaultToolSet() {
  auto set = std::make_shared<ToolsSetConfig>();
  for (auto* slot : {&set->drillConfig, &set->fillerConfig, &set->extractorConfig, &set->goldenerConfig,
                     &set->bracesInserterConfig, &set->engraverConfig, &set->sharpenerConfig})
    *slot = std::make_shared<ToolsConfig>();
  return set;
}

class ToolsTest : public ::testing::Test {
 protected:
  ToolsTest() {
    engine::Input::Reset();
    engine::Screen::SetSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    runtime.container().BindInstance(tools);
    runtime.container().BindInstance(camera);
    runtime.container().BindInstance(std::make_shared<BracesConfig>());
    // The engraver's placing ray wakes with the rig.
    runtime.container().BindInstance(std::make_shared<EngravingConfig>());
  }
  ~ToolsTest() override {
    engine::Input::Reset();
    engine::Screen::SetSize(540, 960);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(kFrame);
  }
  // The finger goes down at `at` and the frame runs.
  void Press(engine::Vector2 at) {
    engine::Input::PressFinger(at);
    runtime.Step(kFrame);
  }
  void MoveTo(engine::Vector2 at) {
    engine::Input::MoveFinger(at);
    runtime.Step(kFrame);
  }
  void Lift() {
    engine::Input::ReleaseFinger();
    runtime.Step(kFrame);
  }

  // A bare tool of kind `issue`: the tool object carries the mover, its child "Tip" the tip.
  ToolMover& AddBareTool(engine::Runtime& rt, engine::Transform* parent, ToothIssueDefinition issue) {
    engine::GameObject& tool = rt.CreateObject("Tool" + std::to_string(ToInt(issue)), parent);
    engine::GameObject& tip = rt.CreateObject("Tip", &tool.transform());
    auto& mover = tool.AddComponent<ToolMover>();
    mover.fixedIssue = issue;
    mover.toolTeethPivot = &tip.transform();
    return mover;
  }
  ToolMover& BuildBareTool(ToothIssueDefinition issue) {
    ToolMover* made = nullptr;
    runtime.Build([&](engine::Runtime& rt, engine::Transform* parent) -> engine::GameObject& {
      made = &AddBareTool(rt, parent, issue);
      return made->gameObject();
    });
    return *made;
  }

  engine::SettingsStore store;
  engine::SettingsStore::Binding storeBinding = engine::SettingsStore::Bind(store);
  std::shared_ptr<ToolsSetConfig> tools = MakeDefaultToolSet();
  std::shared_ptr<CameraConfig> camera = std::make_shared<CameraConfig>();
  engine::Runtime runtime;
};

}  // namespace game::testing_support
