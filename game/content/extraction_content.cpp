/*
 * Assembles one decayed tooth as a small object tree and links its parts to a DeadTooth. The
 * view's root carries the puff; beneath it, the pulled object carries the collider, the shrunken
 * crown and the gripping extractor, so moving that one object moves all three. Materials and
 * fixed-size meshes come from one shared set, while the crown's size decides where they go. Parts
 * laid out in the tooth's frame sit under a second half turn that cancels the root's.
 */
#include "game/content/extraction_content.h"

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/runtime.h"
#include "game/content/issue_layers.h"
#include "game/content/speck_burst.h"
#include "game/issues/extraction/dead_tooth.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace meshes = engine::meshes;

namespace {

struct ExtractionLooks {
  std::shared_ptr<engine::Material> decayed = engine::MakeLitMaterial("Decayed", Color::Hex("#7d6746"), 0.25f, 0.15f);
  std::shared_ptr<engine::Material> rot = engine::MakeLitMaterial("Rot", Color::Hex("#3a2a1e"), 0.1f, 0.05f);
  std::shared_ptr<engine::Material> steel =
      engine::MakeLitMaterial("ExtractorSteel", Color::Hex("#d9dee6"), 0.9f, 0.9f);
  std::shared_ptr<engine::Material> grip = engine::MakeLitMaterial("ExtractorGrip", Color::Hex("#3b4256"), 0.4f, 0.3f);
  std::shared_ptr<engine::Mesh> rotPatch = meshes::Sphere(0.03f, 12, 8);
  std::shared_ptr<engine::Mesh> blade = meshes::RoundedBox({0.035f, 0.16f, 0.1f}, 0.015f, 3);
  std::shared_ptr<engine::Mesh> handle = meshes::Capsule(0.022f, 0.9f);
  std::shared_ptr<engine::Mesh> handleGrip = meshes::Capsule(0.032f, 0.3f);
  std::shared_ptr<engine::Mesh> hinge = meshes::Sphere(0.028f, 14, 10);
};

// Made on the first call and shared by every decayed tooth afterwards, so changing one of these
// materials or meshes changes it for all of them.
const ExtractionLooks& Looks() {
  static const ExtractionLooks looks;
  return looks;
}

GameObject& Part(engine::Runtime& runtime, const char* name, Transform& parent, std::shared_ptr<engine::Mesh> mesh,
                 const std::shared_ptr<engine::Material>& material, const Vector3& at,
                 const engine::Quaternion& rotation = engine::Identity(), const Vector3& scale = engine::vec3::one) {
  GameObject& part = runtime.CreateObject(name, &parent);
  part.transform().SetLocalPose(at, rotation);
  part.transform().SetLocalScale(scale);
  part.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
  return part;
}

// The extractor closed on the crown, in the tooth's own frame: a beak on either side of the crown
// near its biting edge, the handles reaching out toward the camera.
GameObject& BuildGrippingExtractor(engine::Runtime& runtime, Transform& parent, const Vector3& size) {
  const ExtractionLooks& looks = Looks();
  GameObject& extractor = runtime.CreateObject("Extractor", &parent);
  const float grip = size.y * 0.18f;
  for (const float side : {-1.0f, 1.0f}) {
    // The beak's centre stands 0.02 outside the crown's side and half its thickness is 0.0175, so
    // it clears the full-size box by 0.0025. A crown 0.23 wide puts the beaks at x = -0.135 and
    // 0.135.
    Part(runtime, "Beak", extractor.transform(), looks.blade, looks.steel, {side * (size.x * 0.5f + 0.02f), grip, 0});
    const Vector3 reach = engine::Normalized({-side * 0.08f, 0.35f, -1});
    const Vector3 root{side * (size.x * 0.5f + 0.02f), grip, -size.z * 0.5f};
    // The offset of 0.45 is half the handle's 0.9, so the handle starts at root; the grip, 0.3
    // long and centred at 0.75, covers it from 0.6 to 0.9. The right-hand turn applies first: it
    // lays the capsule's long axis along z, which LookRotation then points along reach.
    Part(runtime, "Handle", extractor.transform(), looks.handle, looks.steel, root + reach * 0.45f,
         engine::LookRotation(reach) * engine::Euler(90, 0, 0));
    Part(runtime, "Grip", extractor.transform(), looks.handleGrip, looks.grip, root + reach * 0.75f,
         engine::LookRotation(reach) * engine::Euler(90, 0, 0));
  }
  Part(runtime, "Hinge", extractor.transform(), looks.hinge, looks.grip, {0, grip + 0.04f, -size.z * 0.5f - 0.3f});
  return extractor;
}

// A puff of pink and white specks from the gum as the old tooth pops out, on the view's root so it
// stays at the socket while the tooth swings away, sprayed the way the tooth comes out. The root is
// turned a half turn about x: the gum line (the tooth's -y) is +y here, its way out -y.
engine::ParticleSystem& AddSocketPuff(engine::Runtime& runtime, GameObject& view, const Vector3& size) {
  const SpeckBurst puff{.count = 28,
                        .maxParticles = 40,
                        .lifetime = {0.3f, 0.6f},
                        .speed = {0.5f, 1.2f},
                        .size = {0.02f, 0.04f},
                        .gravity = 0.3f,
                        .shape = engine::EmitShape::Cone,
                        .coneAngle = 60,
                        .shapeRadius = size.x * 0.4f,
                        .light = Color::Hex("#ffffff"),
                        .tint = Color::Hex("#ffb3c7")};
  // For a crown 0.3 high and 0.2 deep this is (0, 0.15, 0.1) in the view, or (0, -0.15, -0.1) in
  // the tooth's frame: the gum line on the camera's side.
  return AddSpeckBurst(runtime, view.transform(), "SocketPuff", puff, {0, size.y * 0.5f, size.z * 0.5f},
                       engine::Euler(90, 0, 0));
}

}  // namespace

GameObject& BuildDecayView(engine::Runtime& runtime, Transform& tooth, const std::shared_ptr<engine::Mesh>& shape,
                           const Vector3& size) {
  ConfigureIssueLayers();
  // The function borrows shape and size by reference; Build has to run it before returning, since
  // it returns the view made here.
  return runtime.Build(
      [&shape, &size](engine::Runtime& rt, Transform* under) -> GameObject& {
        const ExtractionLooks& looks = Looks();
        GameObject& view = rt.CreateObject("Decay", under);
        view.transform().SetLocalRotation(engine::Euler(180, 0, 0));
        GameObject& pulled = rt.CreateObject("DeadTooth", &view.transform());
        pulled.SetLayer(engine::Layers::kFragments);
        // The box keeps the crown's full size although the model inside is scaled down, and a half
        // turn leaves a centred box unchanged.
        pulled.AddComponent<engine::BoxCollider>(size);

        // Everything below is authored in the tooth's own frame, turned back from the view's half turn.
        const engine::Quaternion toothFrame = engine::Euler(180, 0, 0);
        GameObject& model = Part(rt, "Model", pulled.transform(), shape, looks.decayed, engine::vec3::zero, toothFrame,
                                 {0.96f, 0.92f, 0.96f});
        // Under the model, so the patches take its scale and stay on the shrunken face: a front at
        // z = -0.1 is drawn at -0.096.
        GameObject& rot = rt.CreateObject("Rot", &model.transform());
        const Vector3 front{0, 0, -size.z * 0.5f};
        const Vector3 patches[] = {{-0.04f, 0.05f, 0}, {0.05f, -0.02f, 0}, {-0.01f, -0.07f, 0}};
        for (const Vector3& at : patches)
          Part(rt, "Patch", rot.transform(), looks.rotPatch, looks.rot, front + at, engine::Identity(),
               {1.2f, 1, 0.35f});

        // Beside the model rather than under it, so the extractor moves with the tooth but does
        // not take on the crown's shrinking.
        GameObject& gripped = rt.CreateObject("Gripped", &pulled.transform());
        gripped.transform().SetLocalRotation(toothFrame);
        auto& dead = pulled.AddComponent<DeadTooth>();
        dead.extractorView = &BuildGrippingExtractor(rt, gripped.transform(), size);
        dead.decayMarks = &rot;
        dead.pulledBurst = &AddSocketPuff(rt, view, size);
        return view;
      },
      &tooth);
}

}  // namespace game::content
