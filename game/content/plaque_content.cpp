#include "game/content/plaque_content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/noise.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/content/issue_layers.h"
#include "game/issues/plaque/decay.h"
#include "game/issues/plaque/decay_fragment.h"
#include "game/issues/plaque/decay_particle_system_color_controller.h"
#include "game/teeth/teeth.h"

namespace game::content {

using engine::Vector3;

namespace {

// Crumbs are flattened: their thickness against their width.
constexpr float kCrumbFlatness = 0.5f;
// A crumb's radius against the spacing; above one half the crumbs overlap into a crust.
constexpr float kCrumbRadius = 0.62f;
constexpr int kCrumbShapes = 4;
// The crumbs that never count are finer, so they read as dust beside the crust the player clears.
constexpr float kDustScale = 0.55f;

// Unit-sized lumpy crumbs, flattened along z (their forward axis), shared by every plaque.
const std::shared_ptr<engine::Mesh>& CrumbMesh(int variant) {
  static const std::array<std::shared_ptr<engine::Mesh>, kCrumbShapes> kCrumbs = [] {
    std::array<std::shared_ptr<engine::Mesh>, kCrumbShapes> crumbs;
    for (int v = 0; v < kCrumbShapes; ++v) {
      auto mesh = engine::meshes::Sphere(1, 10, 7);
      for (Vector3& p : mesh->positions) {
        const float lump = engine::Noise::Perlin(p.x * 1.7f + 3.1f * static_cast<float>(v), p.y * 1.7f + p.z * 1.3f);
        p *= 0.8f + 0.4f * lump;
        p.z *= kCrumbFlatness;
      }
      mesh->normals.clear();
      mesh->RecalculateNormals();
      mesh->name = "Plaque Crumb " + std::to_string(v);
      mesh->MarkChanged();
      crumbs[static_cast<std::size_t>(v)] = std::move(mesh);
    }
    return crumbs;
  }();
  return kCrumbs[static_cast<std::size_t>(variant % kCrumbShapes)];
}

// What the crust looks like before the stage start gives it its colour.
const std::shared_ptr<engine::Material>& UncolouredPlaque() {
  static const auto kMaterial = engine::MakeLitMaterial("Plaque", engine::Color::Hex("#d8bf4a"), 0.12f, 0.08f);
  return kMaterial;
}

// The crown's own axes in the view's space.
struct CrownFrame {
  Vector3 right, up, out;
};
CrownFrame FrameOf(const PlaqueCrown& crown) {
  const Vector3 out = engine::Normalized(crown.facing);
  const Vector3 up = engine::Normalized(crown.up - out * glm::dot(crown.up, out));
  return {glm::cross(up, out), up, out};
}

// One face of crumbs: a grid across `across` and `along` around `origin`, each crumb facing into
// the tooth (its forward axis is `inward`).
struct FaceGrid {
  Vector3 origin;
  Vector3 across, along;  // unit axes of the face
  float width, height;
  Vector3 inward;
};

// Where one crumb sits and how it is turned and sized, in the plaque view's space.
struct CrumbPlacement {
  Vector3 position;
  engine::Quaternion rotation;
  Vector3 scale;
  int variant = 0;
};

CrumbPlacement PlaceCrumb(const Vector3& position, const Vector3& inward, const Vector3& up, float radius,
                          int variant) {
  const float roll = engine::Random::Range(0.0f, 360.0f);
  const engine::Quaternion rotation = engine::LookRotation(inward, up) * engine::Euler(0, 0, roll);
  return {position, rotation, engine::vec3::one * radius * engine::Random::Range(0.85f, 1.15f), variant};
}

void PlaceGrid(const FaceGrid& face, float spacing, float crumbScale, const Vector3& up,
               std::vector<CrumbPlacement>& out) {
  const int columns = std::max(2, static_cast<int>(std::round(face.width / spacing)));
  const int rows = std::max(1, static_cast<int>(std::round(face.height / spacing)));
  const float stepAcross = face.width / static_cast<float>(columns);
  const float stepAlong = face.height / static_cast<float>(rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const float u = (static_cast<float>(c) + 0.5f) * stepAcross - face.width / 2;
      const float v = (static_cast<float>(r) + 0.5f) * stepAlong - face.height / 2;
      // A little disorder in the face's plane, so the crust does not read as a grid.
      const engine::Vector2 jitter = engine::Random::InsideUnitCircle() * (spacing * 0.15f);
      const Vector3 position = face.origin + face.across * (u + jitter.x) + face.along * (v + jitter.y);
      const int variant = engine::Random::Range(0, kCrumbShapes);
      out.push_back(PlaceCrumb(position, face.inward, up, spacing * kCrumbRadius * crumbScale, variant));
    }
}

DecayFragment& Crumb(engine::Runtime& runtime, engine::GameObject& view, const CrumbPlacement& placement) {
  engine::GameObject& object = runtime.CreateObject("Fragment", &view.transform());
  object.SetLayer(engine::Layers::kFragments);
  object.transform().SetLocalPosition(placement.position);
  object.transform().SetLocalRotation(placement.rotation);
  object.transform().SetLocalScale(placement.scale);
  object.AddComponent<engine::MeshRenderer>(CrumbMesh(placement.variant), UncolouredPlaque());
  object.AddComponent<engine::SphereCollider>(kCrumbFlatness + 0.2f);
  // Kinematic and without gravity from the start, as the fragment keeps it until it comes off:
  // physics then never builds a moving body only to take it down again when the fragment wakes.
  auto& body = object.AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  body.SetUseGravity(false);
  return object.AddComponent<DecayFragment>();
}

// Lays the crust as fragments once its plaque view shows in the mouth, just before the plaque is
// enabled with them. The placements are drawn when the plaque is built, so the game's random
// sequence does not depend on which teeth end up with plaque. The stage build shows a plaque view
// while the teeth still wait at the scene root, only to mount them under a face that is hidden
// until the stage starts: laying the fragments there would register hundreds of bodies with
// physics only to take them out again, and most teeth of a stage never show the view at all.
class PlaqueCrust : public engine::Component {
 public:
  Decay* decay = nullptr;
  std::vector<CrumbPlacement> front, back;

  void OnEnable() override {
    // Under the teeth copy's root, the quadrants are not yet under the face's jaws.
    if (_laid || gameObject().GetComponentInParent<Teeth>() != nullptr) return;
    _laid = true;
    gameObject().runtime().Build([this](engine::Runtime& runtime, engine::Transform*) -> engine::GameObject& {
      for (const CrumbPlacement& placement : front)
        decay->frontDecayFragments.push_back(&Crumb(runtime, gameObject(), placement));
      decay->allDecayFragments = decay->frontDecayFragments;
      for (const CrumbPlacement& placement : back)
        decay->allDecayFragments.push_back(&Crumb(runtime, gameObject(), placement));
      return gameObject();
    });
    std::vector<CrumbPlacement>().swap(front);
    std::vector<CrumbPlacement>().swap(back);
  }

 private:
  bool _laid = false;
};

}  // namespace

Decay& BuildPlaque(engine::Runtime& runtime, engine::GameObject& plaqueView, const PlaqueCrown& crown) {
  ConfigureIssueLayers();
  Decay* decay = nullptr;
  runtime.Build([&](engine::Runtime&, engine::Transform*) -> engine::GameObject& {
    const CrownFrame frame = FrameOf(crown);
    const Vector3 half = crown.size * 0.5f;
    // The crust sits just proud of the enamel so it reads as a layer on top of it.
    const float proud = crown.fragmentSpacing * 0.15f;
    // The faces are covered from the biting edge down to the gum line.
    const float exposed = crown.size.y * crown.exposedShare;
    const Vector3 exposedCentre = crown.center + frame.up * (half.y - exposed / 2);
    // The crust goes first, so its fragments are in place when the plaque is enabled.
    auto& crust = plaqueView.AddComponent<PlaqueCrust>();
    decay = &plaqueView.AddComponent<Decay>();
    crust.decay = decay;

    const FaceGrid front{
        exposedCentre + frame.out * (half.z + proud), frame.right, frame.up, crown.size.x, exposed, -frame.out};
    PlaceGrid(front, crown.fragmentSpacing, 1, frame.up, crust.front);

    const FaceGrid behind{
        exposedCentre - frame.out * (half.z + proud), -frame.right, frame.up, crown.size.x, exposed, frame.out};
    PlaceGrid(behind, crown.fragmentSpacing, kDustScale, frame.up, crust.back);
    const FaceGrid edge{crown.center + frame.up * (half.y + proud),
                        frame.right,
                        frame.out,
                        crown.size.x,
                        crown.size.z * 0.6f,
                        -frame.up};
    PlaceGrid(edge, crown.fragmentSpacing, kDustScale, frame.out, crust.back);
    return plaqueView;
  });
  return *decay;
}

engine::GameObject& BuildPlaqueDebris(engine::Runtime& runtime, engine::Transform& parent) {
  return runtime.Build([&parent](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
    engine::GameObject& object = rt.CreateObject("PlaqueDebris", &parent);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.looping = true;
    particles.playOnAwake = false;
    particles.duration = 1;
    particles.rateOverTime = 45;
    particles.maxParticles = 200;
    particles.startLifetime = {0.35f, 0.6f};
    particles.startSpeed = {0.5f, 1.3f};
    particles.startSize = {0.012f, 0.028f};
    particles.angularVelocity = {-360, 360};
    particles.gravityModifier = 0.5f;
    particles.drag = 1.5f;
    particles.shape = engine::EmitShape::Cone;
    particles.coneAngle = 55;
    particles.shapeRadius = 0.02f;
    particles.sizeOverLifetime = {1, 0.3f, 0.5f};
    particles.mesh = CrumbMesh(0);
    particles.material = UncolouredPlaque();
    particles.SetStartColor(UncolouredPlaque()->color());
    object.AddComponent<DecayParticleSystemColorController>();
    return object;
  });
}

}  // namespace game::content
