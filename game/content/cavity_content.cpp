#include "game/content/cavity_content.h"

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/content/issue_layers.h"
#include "game/issues/cavities/hole.h"
#include "game/issues/cavities/hole_fill.h"

namespace game::content {

using engine::Color;
using engine::Vector3;
namespace meshes = engine::meshes;

namespace {

// The hollow is a flattened dark dome pressed into the face, ringed by a worn lip of enamel.
constexpr float kHollowDepth = 0.35f;  // of its radius
constexpr float kLipThickness = 0.22f;

// The inside of the hole until the stage colours it; the tuning sets the real colours.
const std::shared_ptr<engine::Material>& Inside() {
  static const auto kInside = engine::MakeLitMaterial("CavityInside", Color::Hex("#3b2320"), 0.15f, 0.1f);
  return kInside;
}
// Fresh filling: the enamel's white with a touch of the composite's blue while it sets.
const std::shared_ptr<engine::Material>& Filling() {
  static const auto kFilling = engine::MakeLitMaterial("Filling", Color::Hex("#f4fbff"), 0.9f, 0.9f);
  return kFilling;
}

// Made once per shape and kept: every stage builds every tooth's views again.
template <typename Key, typename Make>
const std::shared_ptr<engine::Mesh>& Kept(const Key& key, Make make) {
  static std::vector<std::pair<Key, std::shared_ptr<engine::Mesh>>> kept;
  for (const auto& [known, mesh] : kept)
    if (known == key) return mesh;
  kept.emplace_back(key, make());
  return kept.back().second;
}

// The crown with the hollow as a second run of triangles, so the hole has its own material.
std::shared_ptr<engine::Mesh> MakeBrokenCrown(const CavityLayout& layout, const Vector3& hole) {
  auto mesh = std::make_shared<engine::Mesh>(*layout.crown);
  mesh->name = "Broken Crown";
  mesh->subMeshes.clear();
  auto lip = meshes::Torus(layout.radius, layout.radius * kLipThickness, 24, 8);
  mesh->Append(*lip, engine::TRS(hole, engine::Euler(90, 0, 0), engine::vec3::one));
  auto hollow = meshes::Sphere(layout.radius, 20, 12);
  for (Vector3& p : hollow->positions) p.z *= kHollowDepth;
  hollow->RecalculateNormals();
  // Sunk into the face, so only a shallow dark dome shows inside the lip.
  mesh->Append(*hollow, engine::TRS(hole + Vector3(0, 0, layout.radius * 0.25f), engine::Identity(), engine::vec3::one),
               true);
  mesh->MarkChanged();
  return mesh;
}

const std::shared_ptr<engine::Mesh>& BrokenCrown(const CavityLayout& layout, const Vector3& hole) {
  return Kept(std::tuple(layout.crown.get(), hole, layout.radius), [&] { return MakeBrokenCrown(layout, hole); });
}

// A plug of filling, sized so that the fill node's full scale makes it the piece's own size.
const std::shared_ptr<engine::Mesh>& Plug(float radius) {
  return Kept(radius, [radius] {
    auto plug = meshes::Sphere(radius * 1.15f / HoleFill::kTargetScale, 14, 10);
    for (Vector3& p : plug->positions) p.z *= 0.6f;
    plug->RecalculateNormals();
    plug->MarkChanged();
    return plug;
  });
}

void AddPiece(engine::Runtime& runtime, engine::GameObject& view, const Vector3& at, float radius, int index) {
  engine::GameObject& piece = runtime.CreateObject("FillPiece" + std::to_string(index), &view.transform());
  piece.SetLayer(engine::Layers::kFragments);
  piece.transform().SetLocalPosition(at);
  piece.AddComponent<engine::SphereCollider>(radius);
  engine::GameObject& fill = runtime.CreateObject("Fill", &piece.transform());
  fill.AddComponent<engine::MeshRenderer>(Plug(radius), Filling());
  piece.AddComponent<HoleFill>().fillTransform = &fill.transform();
}

}  // namespace

Hole& BuildCavity(engine::Runtime& runtime, engine::GameObject& cariesView, const CavityLayout& layout) {
  ConfigureIssueLayers();
  Hole* hole = nullptr;
  runtime.Build([&](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
    const Vector3 centre = layout.offset + Vector3(0, 0, -layout.crownSize.z * 0.5f);
    engine::GameObject& broken = rt.CreateObject("BrokenTooth", &cariesView.transform());
    auto& renderer = broken.AddComponent<engine::MeshRenderer>(BrokenCrown(layout, centre), layout.enamel);
    renderer.SetSharedMaterials({layout.enamel, Inside()});

    // The pieces sit in a ring inside the hollow, a little proud of its floor.
    const float pieceRadius = layout.radius * 0.48f;
    for (int i = 0; i < layout.pieces; ++i) {
      const float angle = engine::mathf::Pi * 2 * static_cast<float>(i) / static_cast<float>(layout.pieces) + 0.5f;
      const float out = layout.pieces > 1 ? layout.radius * 0.45f : 0;
      AddPiece(rt, cariesView, centre + Vector3(std::cos(angle) * out, std::sin(angle) * out, -0.004f), pieceRadius, i);
    }

    cariesView.SetLayer(engine::Layers::kFragments);
    auto& collider = cariesView.AddComponent<engine::SphereCollider>(layout.radius);
    collider.SetCenter(centre);
    hole = &cariesView.AddComponent<Hole>();
    hole->brokenToothRenderer = &renderer;
    return cariesView;
  });
  return *hole;
}

}  // namespace game::content
