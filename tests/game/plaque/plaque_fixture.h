// A tooth with a small plaque for the plaque tests: fragments at given world positions on the
// "Fragments" layer, a capsule trigger standing in for the tool, and counters on every plaque
// channel. Frames are one physics step long, so steps and frames are the same count.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/config/decay_config.h"
#include "game/config/features_list_config.h"
#include "game/issues/plaque/decay.h"
#include "game/issues/plaque/decay_fragment.h"
#include "game/teeth/tooth.h"

namespace game::testing {

class PlaqueFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;  // one frame, one physics step
  static constexpr float kFragmentRadius = 0.02f;

  PlaqueFixture() {
    engine::Random::InitState(7);
    config->preshateredProbabilty = 0;  // tests that want a patch ask for one
    config->plaqueMaterials = {engine::MakeLitMaterial("Fallback", engine::Color(0.8f, 0.7f, 0.2f))};
    _runtime.container().BindInstance(config);
    _runtime.container().BindInstance(features);
    _subscriptions += DecayFragment::Removed.Subscribe([this] { ++fragmentsRemoved; });
    _subscriptions += Decay::Removed.Subscribe([this] { ++plaquesRemoved; });
    _subscriptions += Tooth::IssueFixed.Subscribe([this](Tooth&, ToothIssueDefinition issue) {
      if (issue == ToothIssueDefinition::Plaque) ++plaqueIssuesFixed;
    });
  }

  // A tooth carrying Plaque with a plaque of `front` front fragments and `back` back fragments,
  // woken and past its first frame.
  Decay& BuildPlaque(const std::vector<engine::Vector3>& front, const std::vector<engine::Vector3>& back = {}) {
    _runtime.Build([&](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
      engine::GameObject& toothObject = rt.CreateObject("Tooth");
      tooth = &toothObject.AddComponent<Tooth>();
      engine::GameObject& view = rt.CreateObject("Plaque", &toothObject.transform());
      decay = &view.AddComponent<Decay>();
      for (const engine::Vector3& position : front) decay->frontDecayFragments.push_back(&Fragment(rt, view, position));
      decay->allDecayFragments = decay->frontDecayFragments;
      for (const engine::Vector3& position : back) decay->allDecayFragments.push_back(&Fragment(rt, view, position));
      return toothObject;
    });
    tooth->AddIssue(ToothIssueDefinition::Plaque, "");
    Step();  // the plaque's first frame: preshatter and count
    return *decay;
  }

  // A row of fragments along x, a tool's width apart, at height y.
  static std::vector<engine::Vector3> Row(int count, float y = 0, float z = 0) {
    std::vector<engine::Vector3> row;
    for (int i = 0; i < count; ++i) row.push_back({0.1f * static_cast<float>(i), y, z});
    return row;
  }

  // The tool's contact capsule, a trigger on the "Tool" layer, switched off until placed.
  engine::CapsuleCollider& Tool() {
    if (_tool == nullptr) {
      engine::GameObject& object = _runtime.CreateObject("Tool");
      object.SetLayer(engine::Layers::kTool);
      _tool = &object.AddComponent<engine::CapsuleCollider>(0.03f, 0.1f);
      _tool->SetTrigger(true);
      _tool->SetEnabled(false);
    }
    return *_tool;
  }
  void TouchAt(const engine::Vector3& position) {
    Tool().transform().SetPosition(position);
    Tool().SetEnabled(true);
  }
  void Release() { Tool().SetEnabled(false); }

  void ArmPlaque() { tooth->MarkIssueAsReadyToClean(ToothIssueDefinition::Plaque); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _runtime.Step(kStep);
  }
  DecayFragment& FrontFragment(std::size_t index) const { return *decay->frontDecayFragments.at(index); }
  int FragmentsOff() const {
    int off = 0;
    for (DecayFragment* fragment : decay->allDecayFragments) off += fragment->IsPeeledOff() ? 1 : 0;
    return off;
  }

  engine::SettingsStore _store;  // memory only: no stored feature overrides
  engine::SettingsStore::Binding _binding = engine::SettingsStore::Bind(_store);
  engine::Runtime _runtime;
  std::shared_ptr<DecayConfig> config = std::make_shared<DecayConfig>();
  std::shared_ptr<FeaturesListConfig> features = std::make_shared<FeaturesListConfig>();
  Tooth* tooth = nullptr;
  Decay* decay = nullptr;
  int fragmentsRemoved = 0;
  int plaquesRemoved = 0;
  int plaqueIssuesFixed = 0;

 private:
  static DecayFragment& Fragment(engine::Runtime& rt, engine::GameObject& view, const engine::Vector3& position) {
    static const std::shared_ptr<engine::Mesh> mesh = engine::meshes::Sphere(kFragmentRadius, 6, 4);
    engine::GameObject& object = rt.CreateObject("Fragment", &view.transform());
    object.SetLayer(engine::Layers::kFragments);
    object.transform().SetPosition(position);
    object.AddComponent<engine::MeshRenderer>(mesh, engine::MakeLitMaterial("Authored", engine::Color::White()));
    object.AddComponent<engine::SphereCollider>(kFragmentRadius);
    object.AddComponent<engine::Rigidbody>();
    return object.AddComponent<DecayFragment>();
  }

  engine::Subscriptions _subscriptions;
  engine::CapsuleCollider* _tool = nullptr;
};

}  // namespace game::testing
