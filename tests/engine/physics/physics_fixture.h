// Shared set-up for the physics tests: a runtime, fresh layers, helpers that build small scenes of
// colliders, and a component that writes down every contact hook it hears.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace engine::physics_testing {

using Journal = std::vector<std::string>;

// Notes "<receiver> <hook> <other>" for every contact hook.
class ContactLog : public Component {
 public:
  explicit ContactLog(Journal& journal) : _journal(&journal) {}
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(const Collision& collision) override { Note("collision", *collision.collider); }

 private:
  void Note(const char* hook, const Collider& other) {
    _journal->push_back(gameObject().Name() + " " + hook + " " + other.gameObject().Name());
  }
  Journal* _journal;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { NewScene(); }
  void SetUp() override { Layers::Reset(); }
  void TearDown() override {
    _scene.reset();
    Layers::Reset();
  }

  // Drops the scene and the journal and starts an empty one (each case of a table gets its own).
  void NewScene() {
    _scene.reset();
    _scene.emplace();
    journal.clear();
  }
  Runtime& runtime() { return *_scene; }

  // One frame of exactly one fixed step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) runtime().Step(Time::kFixedStep);
  }

  GameObject& Object(const std::string& name, const Vector3& position, int layer = Layers::kDefault,
                     Transform* parent = nullptr) {
    GameObject& object = runtime().CreateObject(name, parent);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    return object;
  }

  // A kinematic sphere, as a fragment on a tooth is.
  SphereCollider& Fragment(const std::string& name, const Vector3& position, float radius,
                           int layer = Layers::kFragments, Transform* parent = nullptr) {
    GameObject& object = Object(name, position, layer, parent);
    object.AddComponent<Rigidbody>().SetKinematic(true);
    auto& sphere = object.AddComponent<SphereCollider>(radius);
    object.AddComponent<ContactLog>(journal);
    return sphere;
  }

  // An upright capsule trigger, as a tool's contact capsule is.
  CapsuleCollider& ToolCapsule(const Vector3& position, float radius, float height = 1.0f) {
    GameObject& object = Object("tool", position, Layers::kTool);
    auto& capsule = object.AddComponent<CapsuleCollider>(radius, height);
    capsule.SetTrigger(true);
    object.AddComponent<ContactLog>(journal);
    return capsule;
  }

  long Count(const std::string& line) const { return std::count(journal.begin(), journal.end(), line); }
  // The journal lines heard by one receiver, in order.
  Journal HeardBy(const std::string& receiver) const {
    Journal lines;
    for (const std::string& line : journal)
      if (line.rfind(receiver + " ", 0) == 0) lines.push_back(line);
    return lines;
  }

  Journal journal;

 private:
  std::optional<Runtime> _scene;
};

}  // namespace engine::physics_testing
