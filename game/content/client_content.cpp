#include "game/content/client_content.h"

#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "game/client/client_view.h"
#include "game/client/client_walk_in.h"
#include "game/client/face.h"
#include "game/client/face_fake_breathe.h"
#include "game/client/jaw_stress_mover.h"
#include "game/client/neck_stress_mover.h"
#include "game/client/uvula_mover.h"
#include "game/content/teeth_content.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Transform;
using engine::Vector3;
namespace meshes = engine::meshes;

namespace {

GameObject& Part(engine::Runtime& runtime, const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, const Vector3& at = {0, 0, 0}, const Vector3& scale = {1, 1, 1},
                 const Vector3& euler = {0, 0, 0}) {
  GameObject& part = runtime.CreateObject(name, &parent);
  part.transform().SetLocalPosition(at);
  part.transform().SetLocalEulerAngles(euler);
  part.transform().SetLocalScale(scale);
  part.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return part;
}

// ---- Faces

struct FaceStyle {
  const char* name;
  float lipThickness;  // the lips' radius at their fullest, in the middle of each lip
  float mouthWidth;    // horizontal half-size of the lips' ring, to the middle of the lips
  Color tongue;
  Color gums;
  std::optional<Color> moustache;  // a moustache over the upper lip, in this colour
};

// The lips stay within 0.2..0.3 thick and 2.6..2.95 wide: the camera that follows the tool to the
// back teeth looks past their corners only so far.
const FaceStyle kFaces[] = {
    {"Face_Round", 0.24f, 2.7f, Color::Hex("#ff6f8e"), Color::Hex("#ff94ad")},
    {"Face_Wide", 0.2f, 2.95f, Color::Hex("#f7607f"), Color::Hex("#ff8aa6")},
    {"Face_Soft", 0.28f, 2.6f, Color::Hex("#ff7a96"), Color::Hex("#ffa0b6")},
    {"Face_Moustache", 0.22f, 2.85f, Color::Hex("#f06a86"), Color::Hex("#ff8fa8"), Color::Hex("#4a3020")},
    {"Face_Full", 0.3f, 2.75f, Color::Hex("#ff6585"), Color::Hex("#ff9bb3")},
    {"Face_Grey", 0.21f, 2.8f, Color::Hex("#f2728c"), Color::Hex("#f59aae"), Color::Hex("#d8d8dc")},
    {"Face_Small", 0.25f, 2.62f, Color::Hex("#ff7f9a"), Color::Hex("#ffa5b9")},
    {"Face_Ginger", 0.23f, 2.9f, Color::Hex("#f8687f"), Color::Hex("#ff92a9"), Color::Hex("#c8592b")},
};

// An arc of the jaw at `radius` and `height`, a little wider than the teeth.
std::vector<Vector3> ArchPath(float radius, float height) {
  std::vector<Vector3> path;
  for (int i = 0; i <= 24; ++i) {
    const float angle =
        (-kArchHalfAngle - 6 + (2 * kArchHalfAngle + 12) * static_cast<float>(i) / 24) * engine::mathf::Deg2Rad;
    path.push_back({std::sin(angle) * radius, height, -std::cos(angle) * radius});
  }
  return path;
}

std::shared_ptr<Mesh> Gum(float radius, float height, float thickness) {
  return meshes::Sweep(meshes::CircleSection(thickness, 14), ArchPath(radius, height),
                       [](float t) { return 0.75f + 0.25f * std::sin(t * engine::mathf::Pi); });
}

// The lips' middle line: a rounded rectangle of the given half-sizes (a superellipse), closed,
// starting and ending at the right corner of the mouth. Its squarer ends keep the opening tall out
// toward the corners, where the camera looks past them at the back teeth.
std::vector<Vector3> LipPath(float halfWidth, float halfHeight) {
  constexpr int kSteps = 72;
  const auto squared = [](float c) { return std::copysign(std::pow(std::abs(c), 2.0f / 3), c); };
  std::vector<Vector3> path;
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = 2 * engine::mathf::Pi * static_cast<float>(i) / kSteps;
    path.push_back({halfWidth * squared(std::cos(angle)), halfHeight * squared(std::sin(angle)), 0});
  }
  return path;
}

// The lips: a tube along that line, full in the middle of each lip and thinning to under half
// that at the corners, so the camera that follows a tool to the back teeth looks past a corner
// rather than into it.
std::shared_ptr<Mesh> Lips(const FaceStyle& style, float halfWidth, float halfHeight) {
  constexpr float kCorner = 0.45f;
  return meshes::Sweep(meshes::CircleSection(style.lipThickness, 16), LipPath(halfWidth, halfHeight), [](float t) {
    const float middle = std::sin(2 * engine::mathf::Pi * t);
    return kCorner + (1 - kCorner) * middle * middle;
  });
}

// The face mesh: slot 0 the mouth's inside (a deep cup open toward the camera), slot 1 the lips
// (a ring around the opening), slot 2 the skin (a dish sloping back from the lips). The lathe's
// axis is turned from +y to +z, so a profile's height is depth into the mouth.
std::shared_ptr<Mesh> FaceMesh(const FaceStyle& style) {
  const auto intoMouth = engine::Euler(90, 0, 0);
  const float width = style.mouthWidth;
  const float height = 1.0f;  // vertical half-size of the lips' ring
  auto mesh = std::make_shared<Mesh>();
  // The inside's rim lies just outside the lips all round.
  mesh->Append(*meshes::Lathe({{3.1f, 0.0f}, {3.0f, 1.0f}, {2.6f, 2.2f}, {1.6f, 3.0f}, {0.0f, 3.3f}}, 40),
               engine::TRS({0, 0.05f, -2.85f}, intoMouth, {width / 2.6f, 1.0f, 1.55f * height / 3.1f}));
  mesh->Append(*Lips(style, width, height), engine::TRS({0, 0, -2.95f}, engine::Euler(0, 0, 0), {1, 1, 1}), true);
  mesh->Append(*meshes::Lathe({{1.0f, 0.02f}, {1.25f, 0.05f}, {2.0f, 0.35f}, {3.2f, 0.9f}, {4.6f, 1.7f}}, 56),
               engine::TRS({0, 0, -2.95f}, intoMouth, {width, 1.0f, height}), true);
  mesh->MarkChanged();
  return mesh;
}

// A moustache: a tube along the top of the upper lip, full in the middle, thin at its tips and
// parted under the nose.
std::shared_ptr<Mesh> Moustache() {
  std::vector<Vector3> path;
  for (int i = 0; i <= 24; ++i) {
    const float x = -1.3f + 2.6f * static_cast<float>(i) / 24;
    path.push_back({x, 0.06f * x * x, 0});
  }
  return meshes::Sweep(meshes::CircleSection(0.16f, 12), path, [](float t) {
    const float bulge = std::sin(t * engine::mathf::Pi);
    const float parting = 1 - 0.35f * std::exp(-std::pow((t - 0.5f) * 14, 2.0f));
    return (0.25f + 0.75f * bulge) * parting;
  });
}

// The meshes every face shares; made once, since every stage seats a new client and nothing
// reshapes a mesh after it is made.
struct FaceParts {
  std::shared_ptr<Mesh> moustache = Moustache();
  std::shared_ptr<Mesh> topGum = Gum(kTopArchRadius - 0.12f, kTopCrownHeight + 0.2f, 0.17f);
  std::shared_ptr<Mesh> botGum = Gum(kBotArchRadius - 0.1f, kBotCrownHeight - 0.18f, 0.15f);
  std::shared_ptr<Mesh> tongue = meshes::Sphere(1, 28, 18);
  std::shared_ptr<Mesh> uvula = meshes::Capsule(0.09f, 0.42f);
};

const FaceParts& SharedFaceParts() {
  static const FaceParts kParts;
  return kParts;
}

// Each style's own face mesh.
const std::shared_ptr<Mesh>& FaceMeshOf(const FaceStyle& style) {
  static const auto kMeshes = [] {
    std::array<std::shared_ptr<Mesh>, std::size(kFaces)> made;
    for (std::size_t i = 0; i < made.size(); ++i) made[i] = FaceMesh(kFaces[i]);
    return made;
  }();
  return kMeshes[static_cast<std::size_t>(&style - kFaces)];
}

GameObject& BuildFace(engine::Runtime& runtime, Transform* parent, const FaceStyle& style) {
  const FaceParts& parts = SharedFaceParts();
  GameObject& root = runtime.CreateObject(style.name, parent);
  auto& face = root.AddComponent<Face>();
  const auto gums = engine::MakeLitMaterial("Gums", style.gums, 0.35f, 0.25f);

  GameObject& head = runtime.CreateObject("Head", &root.transform());
  head.AddComponent<FaceFakeBreathe>();
  GameObject& neck = runtime.CreateObject("Neck", &head.transform());
  face.neckStressMover = &neck.AddComponent<NeckStressMover>();

  GameObject& skin = runtime.CreateObject("FaceMesh", &neck.transform());
  auto inside = engine::MakeLitMaterial("MouthInside", Color::Hex("#8c2f45"), 0.1f, 0.05f);
  inside->doubleSided = true;
  skin.AddComponent<engine::SkinnedMeshRenderer>(FaceMeshOf(style), inside);

  if (style.moustache)
    Part(runtime, "Moustache", skin.transform(), parts.moustache,
         engine::MakeLitMaterial("Moustache", *style.moustache, 0.25f, 0.15f), {0, 1.3f, -3.12f});

  GameObject& top = runtime.CreateObject("TopTeethPivot", &neck.transform());
  face.topTeethPivot = &top.transform();
  Part(runtime, "TopGum", top.transform(), parts.topGum, gums);

  GameObject& jaw = runtime.CreateObject("Jaw", &neck.transform());
  face.jawStressMover = &jaw.AddComponent<JawStressMover>();
  GameObject& bottom = runtime.CreateObject("BotTeethPivot", &jaw.transform());
  face.botTeethPivot = &bottom.transform();
  Part(runtime, "BotGum", bottom.transform(), parts.botGum, gums);
  Part(runtime, "Tongue", bottom.transform(), parts.tongue,
       engine::MakeLitMaterial("Tongue", style.tongue, 0.55f, 0.35f), {0, -0.34f, -1.7f}, {1.15f, 0.3f, 0.36f});

  GameObject& uvula = runtime.CreateObject("Uvula", &neck.transform());
  uvula.transform().SetLocalPosition({0, 0.38f, -1.55f});
  uvula.AddComponent<UvulaMover>();
  Part(runtime, "Drop", uvula.transform(), parts.uvula, engine::MakeLitMaterial("Uvula", style.tongue, 0.5f, 0.3f),
       {0, -0.2f, 0});
  return root;
}

// ---- Bodies

enum class Hair { Cap, Bun, Long, Curly, Spiky, Bald, BallCap };

struct BodyStyle {
  const char* name;
  Color skin, shirt, hair, trousers;
  float hairHeight;
  Hair hairStyle;
  float build = 1;  // the torso's width
  bool glasses = false;
  bool beard = false;
};

// Eight clients who each look different from the chair's distance: hair, build, glasses, beard and colours.
const BodyStyle kBodies[] = {
    {"Client_Anna", Color::Hex("#ffd2b8"), Color::Hex("#ff8fb1"), Color::Hex("#7a4a2b"), Color::Hex("#5b6bd6"), 0.32f,
     Hair::Cap},
    {"Client_Ben", Color::Hex("#c98d62"), Color::Hex("#6cc7a5"), Color::Hex("#2b2220"), Color::Hex("#3f4a5a"), 0.18f,
     Hair::Cap, 1.1f, false, true},
    {"Client_Cleo", Color::Hex("#f5c7a1"), Color::Hex("#ffcf5c"), Color::Hex("#e0633d"), Color::Hex("#8a5cd6"), 0.26f,
     Hair::Long},
    {"Client_Dev", Color::Hex("#a86b45"), Color::Hex("#5aa9f0"), Color::Hex("#1e1a1c"), Color::Hex("#e8e0d0"), 0.2f,
     Hair::Spiky, 0.95f, true},
    {"Client_Ella", Color::Hex("#ffe0c8"), Color::Hex("#b79cff"), Color::Hex("#f2cf63"), Color::Hex("#ff7f8f"), 0.22f,
     Hair::Bun},
    {"Client_Farid", Color::Hex("#b97a52"), Color::Hex("#ff6f61"), Color::Hex("#3a2a22"), Color::Hex("#2f3d63"), 0.1f,
     Hair::Bald, 1.25f},
    {"Client_Grace", Color::Hex("#f3c9b0"), Color::Hex("#4fc2c2"), Color::Hex("#eeeef2"), Color::Hex("#7a6a9a"), 0.2f,
     Hair::Curly, 1.0f, true},
    {"Client_Hugo", Color::Hex("#ffcfae"), Color::Hex("#8cd65a"), Color::Hex("#ff8a3d"), Color::Hex("#4a4a58"), 0.2f,
     Hair::BallCap, 1.05f},
};

// Where a body sits relative to its spawner's node (see the header).
const Vector3 kSeat{0, -0.7f, -4.5f};

engine::AnimationClip Clip(const char* name, float length, bool loop, bool returnToRest,
                           engine::Function<void(const engine::AnimationPose&)> sample) {
  return {name, length, loop, returnToRest, std::move(sample)};
}

void AddReactions(engine::Animator& animator) {
  using engine::AnimationPose;
  animator.AddClip(Clip("Idle", 3, true, true, [](const AnimationPose& pose) {
    const float breath = std::sin(pose.normalizedTime * 2 * engine::mathf::Pi);
    pose.transform.SetLocalScale(pose.restScale * Vector3(1, 1 + 0.015f * breath, 1));
  }));
  // Leaves the chair to the side and does not come back.
  animator.AddClip(Clip("Out", 0.4f, false, false, [](const AnimationPose& pose) {
    const float t = pose.normalizedTime;
    pose.transform.SetLocalPosition(pose.restPosition +
                                    Vector3(3.5f * t * t, 0.3f * std::sin(t * engine::mathf::Pi), 0));
  }));
  animator.AddClip(Clip("Sad", 1.6f, false, true, [](const AnimationPose& pose) {
    const float droop = std::sin(pose.normalizedTime * engine::mathf::Pi);
    pose.transform.SetLocalPosition(pose.restPosition + Vector3(0, -0.12f * droop, 0));
    pose.transform.SetLocalRotation(pose.restRotation *
                                    engine::Euler(10 * droop, 0, 6 * std::sin(pose.time * 9) * droop));
  }));
  animator.AddClip(Clip("Happy", 1.2f, false, true, [](const AnimationPose& pose) {
    const float hop = std::abs(std::sin(pose.normalizedTime * 3 * engine::mathf::Pi));
    pose.transform.SetLocalPosition(pose.restPosition + Vector3(0, 0.35f * hop, 0));
    pose.transform.SetLocalScale(pose.restScale * (1 + 0.06f * hop));
  }));
  animator.SetDefaultClip("Idle");
}

// The meshes every body shares (the styles differ in colour and hair height only); made once.
struct BodyParts {
  std::shared_ptr<Mesh> seat = meshes::RoundedBox({1.3f, 0.22f, 1.0f}, 0.1f);
  std::shared_ptr<Mesh> backrest = meshes::RoundedBox({1.2f, 1.5f, 0.22f}, 0.1f);
  std::shared_ptr<Mesh> headrest = meshes::RoundedBox({0.6f, 0.3f, 0.2f}, 0.09f);
  std::shared_ptr<Mesh> pole = meshes::Capsule(0.08f, 0.6f);
  std::shared_ptr<Mesh> base = meshes::Lathe({{0, -0.05f}, {0.55f, -0.05f}, {0.6f, 0.0f}, {0, 0.03f}}, 32);
  std::shared_ptr<Mesh> thigh = meshes::Capsule(0.15f, 0.75f);
  std::shared_ptr<Mesh> shin = meshes::Capsule(0.13f, 0.6f);
  std::shared_ptr<Mesh> arm = meshes::Capsule(0.11f, 0.75f);
  std::shared_ptr<Mesh> hand = meshes::Sphere(0.11f);
  std::shared_ptr<Mesh> torso = meshes::Capsule(0.36f, 1.0f);
  std::shared_ptr<Mesh> head = meshes::Sphere(0.34f, 28, 18);
  std::shared_ptr<Mesh> hair = meshes::Sphere(0.36f, 28, 18);
  std::shared_ptr<Mesh> eye = meshes::Sphere(0.045f);
  std::shared_ptr<Mesh> cheek = meshes::Sphere(0.05f);
  std::shared_ptr<Mesh> smile = meshes::Torus(0.09f, 0.018f, 20, 6);
  std::shared_ptr<Mesh> bun = meshes::Sphere(0.15f, 20, 14);
  std::shared_ptr<Mesh> curl = meshes::Sphere(0.13f, 16, 12);
  std::shared_ptr<Mesh> lock = meshes::Capsule(0.2f, 0.8f);
  std::shared_ptr<Mesh> spike = meshes::Capsule(0.06f, 0.3f, 10, 4);
  std::shared_ptr<Mesh> visor = meshes::RoundedBox({0.42f, 0.04f, 0.28f}, 0.02f);
  std::shared_ptr<Mesh> lens = meshes::Torus(0.075f, 0.014f, 24, 6);
  std::shared_ptr<Mesh> bridge = meshes::Capsule(0.012f, 0.09f, 8, 3);
  std::shared_ptr<Mesh> beard = meshes::Sphere(0.25f, 24, 16);
};

const BodyParts& SharedBodyParts() {
  static const BodyParts kParts;
  return kParts;
}

// The hair on a head of radius 0.34 whose face looks along -z.
void AddHair(engine::Runtime& runtime, Transform& head, const BodyStyle& style, const std::shared_ptr<Material>& hair) {
  const BodyParts& parts = SharedBodyParts();
  const auto cap = [&](float height) {
    Part(runtime, "Hair", head, parts.hair, hair, {0, 0.12f, 0.06f}, {1.02f, height * 2.6f, 1});
  };
  switch (style.hairStyle) {
    case Hair::Cap:
      cap(style.hairHeight);
      break;
    case Hair::Bun:
      cap(style.hairHeight);
      Part(runtime, "Bun", head, parts.bun, hair, {0, 0.4f, 0.12f});
      break;
    case Hair::Long:
      cap(style.hairHeight);
      Part(runtime, "Locks", head, parts.lock, hair, {0, -0.22f, 0.12f}, {2.3f, 1, 0.8f});
      break;
    case Hair::Curly:
      for (int i = 0; i < 9; ++i) {
        const float angle = (-80 + 20 * static_cast<float>(i)) * engine::mathf::Deg2Rad;
        Part(runtime, "Curl", head, parts.curl, hair, {0.3f * std::sin(angle), 0.14f + 0.16f * std::cos(angle), 0.08f});
      }
      Part(runtime, "Curl", head, parts.curl, hair, {0, 0.26f, 0.2f}, {1.6f, 1.2f, 1.4f});
      break;
    case Hair::Spiky:
      cap(style.hairHeight);
      for (int i = 0; i < 5; ++i) {
        const float tilt = -36 + 18 * static_cast<float>(i);
        Part(runtime, "Spike", head, parts.spike, hair,
             {0.28f * std::sin(tilt * engine::mathf::Deg2Rad), 0.3f, 0.02f + 0.03f * std::abs(tilt) / 36}, {1, 1, 1},
             {-10, 0, -tilt});
      }
      break;
    case Hair::Bald:
      for (const float side : {-1.0f, 1.0f})
        Part(runtime, "Hair", head, parts.bun, hair, {side * 0.3f, 0.02f, 0.1f}, {0.45f, 0.7f, 1.0f});
      break;
    case Hair::BallCap: {
      // A cap in the shirt's colour, the hair showing at the sides.
      const auto capColour = engine::MakeLitMaterial("Cap", style.shirt, 0.35f, 0.25f);
      Part(runtime, "Cap", head, parts.hair, capColour, {0, 0.12f, 0.06f}, {1.02f, style.hairHeight * 2.6f, 1});
      Part(runtime, "Visor", head, parts.visor, capColour, {0, 0.22f, -0.38f}, {1.2f, 1.4f, 1.3f}, {-25, 0, 0});
      for (const float side : {-1.0f, 1.0f})
        Part(runtime, "Hair", head, parts.bun, hair, {side * 0.3f, -0.04f, -0.02f}, {0.55f, 0.8f, 0.9f});
      break;
    }
  }
}

GameObject& BuildBody(engine::Runtime& runtime, Transform* parent, const BodyStyle& style) {
  const BodyParts& parts = SharedBodyParts();
  GameObject& root = runtime.CreateObject(style.name, parent);
  root.transform().SetLocalPosition(kSeat);
  root.AddComponent<ClientView>();
  Transform& body = root.transform();

  const auto chair = engine::MakeLitMaterial("Chair", Color::Hex("#5cc8d6"), 0.55f, 0.45f);
  const auto chrome = engine::MakeLitMaterial("Chrome", Color::Hex("#dfe6ee"), 0.9f, 0.9f);
  const auto skin = engine::MakeLitMaterial("Skin", style.skin, 0.3f, 0.2f);
  const auto shirt = engine::MakeLitMaterial("Shirt", style.shirt, 0.3f, 0.2f);
  const auto trousers = engine::MakeLitMaterial("Trousers", style.trousers, 0.3f, 0.2f);
  const auto hair = engine::MakeLitMaterial("Hair", style.hair, 0.5f, 0.4f);
  const auto ink = engine::MakeLitMaterial("Eyes", Color::Hex("#2a2230"), 0.9f, 0.8f);
  const auto cheek = engine::MakeLitMaterial("Cheek", Color::Hex("#ff9fb0"), 0.2f, 0.1f);

  // The chair: seat, backrest leaning back, a pole and a base.
  Part(runtime, "Seat", body, parts.seat, chair, {0, -0.55f, 0.1f});
  Part(runtime, "Backrest", body, parts.backrest, chair, {0, 0.25f, 0.62f}, {1, 1, 1}, {-14, 0, 0});
  Part(runtime, "Headrest", body, parts.headrest, chair, {0, 1.15f, 0.85f}, {1, 1, 1}, {-14, 0, 0});
  Part(runtime, "Pole", body, parts.pole, chrome, {0, -0.9f, 0.1f});
  Part(runtime, "Base", body, parts.base, chrome, {0, -1.2f, 0.1f});

  // The client, on a node of its own so it can walk to the chair: legs on the seat (each a hip and
  // a knee pivot, so it can stand), a torso, arms on the armrests, a round head with hair and a smile.
  Transform& client = runtime.CreateObject("Client", &body).transform();
  std::array<Transform*, 2> hips{}, knees{};
  for (std::size_t leg = 0; leg < 2; ++leg) {
    const float side = leg == 0 ? -1.0f : 1.0f;
    hips[leg] = &runtime.CreateObject("Hip", &client).transform();
    hips[leg]->SetLocalPosition({side * 0.2f, -0.33f, 0.15f});
    Part(runtime, "Thigh", *hips[leg], parts.thigh, trousers, {0, 0, -0.3f}, {1, 1, 1}, {90, 0, 0});
    knees[leg] = &runtime.CreateObject("Knee", hips[leg]).transform();
    knees[leg]->SetLocalPosition({0, 0, -0.65f});
    Part(runtime, "Shin", *knees[leg], parts.shin, trousers, {0, -0.27f, 0});
    Part(runtime, "Arm", client, parts.arm, shirt, {side * 0.5f, 0.12f, 0.1f}, {1, 1, 1}, {0, 0, side * 12});
    Part(runtime, "Hand", client, parts.hand, skin, {side * 0.58f, -0.25f, 0.0f});
  }
  Part(runtime, "Torso", client, parts.torso, shirt, {0, 0.12f, 0.3f}, {style.build, 1, 0.75f}, {-14, 0, 0});
  GameObject& head = Part(runtime, "Head", client, parts.head, skin, {0, 0.92f, 0.42f});
  Transform& face = head.transform();
  AddHair(runtime, face, style, hair);
  for (const float side : {-1.0f, 1.0f}) {
    Part(runtime, "Eye", face, parts.eye, ink, {side * 0.12f, 0.05f, -0.3f});
    Part(runtime, "Cheek", face, parts.cheek, cheek, {side * 0.2f, -0.06f, -0.26f}, {1, 0.6f, 0.4f});
  }
  Part(runtime, "Smile", face, parts.smile, ink, {0, -0.12f, -0.3f}, {1, 1, 0.5f}, {90, 0, 0});
  if (style.beard) Part(runtime, "Beard", face, parts.beard, hair, {0, -0.2f, -0.1f}, {1.15f, 0.7f, 0.9f});
  if (style.glasses) {
    const auto frame = engine::MakeLitMaterial("Glasses", Color::Hex("#30283a"), 0.8f, 0.7f);
    for (const float side : {-1.0f, 1.0f})
      Part(runtime, "Lens", face, parts.lens, frame, {side * 0.12f, 0.05f, -0.33f}, {1, 1, 1}, {90, 0, 0});
    Part(runtime, "Bridge", face, parts.bridge, frame, {0, 0.06f, -0.34f}, {1, 1, 1}, {0, 0, 90});
  }

  AddReactions(root.AddComponent<engine::Animator>());
  root.AddComponent<ClientAnimationController>();
  root.AddComponent<ClientWalkIn>().SetUp(client, hips, knees);
  return root;
}

}  // namespace

std::vector<std::string> FaceTemplateNames() {
  std::vector<std::string> names;
  for (const FaceStyle& style : kFaces) names.emplace_back(style.name);
  return names;
}

std::vector<std::string> BodyTemplateNames() {
  std::vector<std::string> names;
  for (const BodyStyle& style : kBodies) names.emplace_back(style.name);
  return names;
}

void RegisterClientTemplates(engine::Runtime& runtime) {
  // The shared meshes are made now, while the game loads, rather than in the first stage's frame.
  SharedFaceParts();
  SharedBodyParts();
  for (const FaceStyle& style : kFaces) FaceMeshOf(style);
  for (const FaceStyle& style : kFaces)
    runtime.RegisterTemplate(style.name, [&style](engine::Runtime& rt, Transform* parent) -> GameObject& {
      return BuildFace(rt, parent, style);
    });
  for (const BodyStyle& style : kBodies)
    runtime.RegisterTemplate(style.name, [&style](engine::Runtime& rt, Transform* parent) -> GameObject& {
      return BuildBody(rt, parent, style);
    });
}

}  // namespace game::content
