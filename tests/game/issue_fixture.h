// What every issue kind's tests share: a runtime with one tooth, the tuning bound in its
// container, a capsule trigger on the "Tool" layer standing in for the tool's contact, and frames
// one physics step long, so steps and frames are the same count.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/teeth/tooth.h"

namespace game::testing {

class IssueFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  IssueFixture() { engine::Random::InitState(11); }
  // The content changes the process-wide layer matrix; other suites expect the default one.
  ~IssueFixture() override { engine::Layers::Reset(); }

  // The tool's contact capsule, switched off until placed.
  engine::CapsuleCollider& ToolCapsule(float radius = 0.08f) {
    if (_tool == nullptr) {
      engine::GameObject& object = runtime.CreateObject("Tool");
      object.SetLayer(engine::Layers::kTool);
      _tool = &object.AddComponent<engine::CapsuleCollider>(radius, 0.05f);
      _tool->SetTrigger(true);
      _tool->SetEnabled(false);
    }
    return *_tool;
  }
  void TouchAt(const engine::Vector3& position) {
    ToolCapsule().transform().SetPosition(position);
    ToolCapsule().SetEnabled(true);
  }
  void Release() { ToolCapsule().SetEnabled(false); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Step(kStep);
  }

  engine::SettingsStore store;
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  engine::Runtime runtime;
  std::shared_ptr<engine::Mesh> crown = engine::meshes::RoundedBox({0.23f, 0.3f, 0.2f}, 0.05f);
  std::shared_ptr<engine::Material> enamel = engine::MakeLitMaterial("Enamel", engine::Color::White());

 private:
  engine::CapsuleCollider* _tool = nullptr;
};

}  // namespace game::testing
