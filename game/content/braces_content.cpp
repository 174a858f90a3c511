/*
 * Assembles a tooth's bracket from shared meshes and materials, and wires the scene nodes to the
 * components that run them. BuildBraces creates a ghost, a bracket and two wires as siblings under
 * the view, adds the collider, then hands the four nodes to a Braces component. AddBracesSwing
 * does the same kind of wiring for the inserter, on objects the caller has already built. Meshes
 * and materials come from one set made on first use, so a change to one shows on everything that
 * uses it.
 */
#include "game/content/braces_content.h"

#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/content/issue_layers.h"
#include "game/content/speck_burst.h"
#include "game/issues/braces/braces.h"
#include "game/issues/braces/braces_inserter_tool.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace meshes = engine::meshes;

namespace {

constexpr float kBracketWidth = 0.085f;
// Each wire piece runs a little over half the way to the neighbour's bracket: the two meet.
constexpr float kWireLength = 0.13f;
constexpr float kWireRadius = 0.0075f;

struct BracesLooks {
  std::shared_ptr<engine::Material> steel = engine::MakeLitMaterial("Bracket", Color::Hex("#93a3ba"), 0.95f, 1.0f);
  std::shared_ptr<engine::Material> tie = engine::MakeLitMaterial("BracketTie", Color::Hex("#ff6fae"), 0.7f, 0.5f);
  std::shared_ptr<engine::Material> wire = engine::MakeLitMaterial("Wire", Color::Hex("#7f8ea6"), 1.0f, 1.0f);
  // The ghost is a soft glowing see-through bracket; its alpha blinks.
  std::shared_ptr<engine::Material> ghost = [] {
    auto material = engine::MakeLitMaterial("GhostBracket", Color::Hex("#2fc4ffee"), 0.6f, 0.4f);
    material->SetColor(engine::Material::kEmissionColor, Color::Hex("#2a86b8"));
    return material;
  }();
  std::shared_ptr<engine::Mesh> bracket = meshes::RoundedBox({kBracketWidth, 0.075f, 0.03f}, 0.012f, 3);
  // Five percent wider than the bracket, so its ends show at both sides.
  std::shared_ptr<engine::Mesh> slot = meshes::Box({kBracketWidth * 1.05f, 0.016f, 0.012f});
  std::shared_ptr<engine::Mesh> tieRing = meshes::Torus(0.03f, 0.008f, 20, 6);
  // Along +z from its node, so turning the node aims it.
  std::shared_ptr<engine::Mesh> wireRod = [] {
    auto mesh = meshes::Capsule(kWireRadius, kWireLength, 10, 3);
    // Turned from along y to along z (a quarter turn about x) and moved to start at the node.
    for (Vector3& p : mesh->positions) p = Vector3(p.x, -p.z, p.y + kWireLength / 2);
    // The loop above moves positions only, so the normals would still belong to the upright
    // capsule without this.
    mesh->RecalculateNormals();
    mesh->MarkChanged();
    return mesh;
  }();
};

// Built on the first call and kept for the rest of the run.
const BracesLooks& Looks() {
  static const BracesLooks kLooks;
  return kLooks;
}

GameObject& Bracket(engine::Runtime& runtime, GameObject& parent, const char* name, const Vector3& at) {
  const BracesLooks& looks = Looks();
  GameObject& bracket = runtime.CreateObject(name, &parent.transform());
  bracket.transform().SetLocalPosition(at);
  bracket.AddComponent<engine::MeshRenderer>(looks.bracket, looks.steel);
  GameObject& slot = runtime.CreateObject("Slot", &bracket.transform());
  // The bracket's front is at z -0.015 and this bar is 0.012 deep, so it spans -0.010 to -0.022
  // and stands 0.007 proud.
  slot.transform().SetLocalPosition({0, 0, -0.016f});
  slot.AddComponent<engine::MeshRenderer>(looks.slot, looks.steel);
  GameObject& tie = runtime.CreateObject("Tie", &bracket.transform());
  // The quarter turn about x makes the ring face out along z. Its front reaches -0.020, just
  // behind the slot bar's -0.022, so the bar crosses over the tie.
  tie.transform().SetLocalPose({0, 0, -0.012f}, engine::Euler(90, 0, 0));
  tie.AddComponent<engine::MeshRenderer>(looks.tieRing, looks.tie);
  return bracket;
}

// A puff of sparkles the first time the bracket shows: it is attached.
void AddAttachSparkles(engine::Runtime& runtime, GameObject& bracket) {
  const SpeckBurst sparkles{.count = 16,
                            .maxParticles = 24,
                            .lifetime = {0.3f, 0.55f},
                            .speed = {0.25f, 0.6f},
                            .size = {0.012f, 0.026f},
                            .endSize = 0.3f,
                            .shapeRadius = 0.03f,
                            .light = Color::Hex("#ffffff"),
                            .tint = Color::Hex("#ffd1ea"),
                            .playOnAwake = true};
  // Parented to the bracket, so the burst waits while the bracket is inactive; it starts in front
  // of the slot bar.
  AddSpeckBurst(runtime, bracket.transform(), "Sparkles", sparkles, {0, 0, -0.03f});
}

GameObject& Wire(engine::Runtime& runtime, GameObject& parent, const char* name, const Vector3& at) {
  GameObject& wire = runtime.CreateObject(name, &parent.transform());
  wire.transform().SetLocalPosition(at);
  wire.AddComponent<engine::MeshRenderer>(Looks().wireRod, Looks().wire);
  return wire;
}

}  // namespace

Braces& BuildBraces(engine::Runtime& runtime, GameObject& bracesView, const Vector3& front) {
  ConfigureIssueLayers();
  // Build's callback has to return the view, so the component comes out through this pointer,
  // which is set before the callback ends.
  Braces* braces = nullptr;
  runtime.Build([&](engine::Runtime& rt, engine::Transform*) -> GameObject& {
    // The bracket is 0.03 deep about its centre, so with -0.018 its back sits 0.003 clear of
    // `front`. Ghost and bracket share this spot, so one can replace the other without a jump.
    const Vector3 at = front + Vector3(0, 0.01f, -0.018f);
    GameObject& ghost = rt.CreateObject("Ghost", &bracesView.transform());
    ghost.transform().SetLocalPosition(at);
    ghost.AddComponent<engine::MeshRenderer>(Looks().bracket, Looks().ghost);
    GameObject& bracket = Bracket(rt, bracesView, "Bracket", at);
    AddAttachSparkles(rt, bracket);
    // As a top tooth has them: its +x is the player's left.
    const Vector3 slot = at + Vector3(0, 0, -0.016f);
    // The wire starts 0.034 from the centre, inside the bracket's half width of 0.0425, so no gap
    // opens at the edge when it turns.
    GameObject& left = Wire(rt, bracesView, "LeftWire", slot + Vector3(kBracketWidth * 0.4f, 0, 0));
    GameObject& right = Wire(rt, bracesView, "RightWire", slot - Vector3(kBracketWidth * 0.4f, 0, 0));

    bracesView.SetLayer(engine::Layers::kFragments);
    auto& collider = bracesView.AddComponent<engine::SphereCollider>(kBracketWidth * 0.6f);
    // The collider is on the view, whose origin is not the bracket's centre, so it has to be moved
    // there.
    collider.SetCenter(at);
    braces = &bracesView.AddComponent<Braces>();
    braces->placeholderObject = &ghost;
    braces->baseObject = &bracket;
    braces->leftWireObject = &left;
    braces->rightWireObject = &right;
    return bracesView;
  });
  return *braces;
}

// Only addresses are stored, so the head, bracket and capsule must outlive the swing's use of
// them.
BracesInserterTool& AddBracesSwing(GameObject& tool, engine::Transform& head, GameObject& bracket,
                                   engine::CapsuleCollider& capsule) {
  auto& swing = tool.AddComponent<BracesInserterTool>();
  swing.toolTransform = &head;
  swing.attachementBaseObject = &bracket;
  swing.workingCollider = &capsule;
  return swing;
}

}  // namespace game::content
