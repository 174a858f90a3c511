#include "game/content/teeth_content.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "game/content/braces_content.h"
#include "game/content/cavity_content.h"
#include "game/content/engraving_content.h"
#include "game/content/extraction_content.h"
#include "game/content/grills_content.h"
#include "game/content/plaque_content.h"
#include "game/content/teeth_effects_content.h"
#include "game/content/shaping_content.h"
#include "game/teeth/teeth.h"
#include "game/teeth/tooth.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Transform;
using engine::Vector3;
namespace meshes = engine::meshes;

namespace {

// ---- Looks, shared by every tooth of every stage

struct Looks {
  std::shared_ptr<Material> enamel = engine::MakeLitMaterial("Enamel", Color::Hex("#fffaf0"), 0.85f, 0.9f);
  std::shared_ptr<Material> crack = engine::MakeLitMaterial("Crack", Color::Hex("#6b5f5a"), 0.1f, 0.1f);
};

const Looks& TheLooks() {
  static const Looks looks;
  return looks;
}

// ---- Shapes by kind, in the tooth's frame (+y toward the biting edge, -z outward)

Vector3 CrownSize(ToothKind kind) {
  switch (kind) {
    case ToothKind::Incisor:
      return {0.23f, 0.34f, 0.12f};
    case ToothKind::Canine:
      return {0.22f, 0.36f, 0.17f};
    case ToothKind::Premolar:
      return {0.23f, 0.28f, 0.22f};
    case ToothKind::Molar:
      return {0.26f, 0.26f, 0.27f};
  }
  return {0.23f, 0.3f, 0.2f};
}

std::shared_ptr<Mesh> CanineShape() {
  // A rounded cone that narrows to a blunt point at the biting edge.
  auto mesh = meshes::Lathe({{0.0f, -0.18f},
                             {0.09f, -0.17f},
                             {0.115f, -0.08f},
                             {0.11f, 0.06f},
                             {0.07f, 0.15f},
                             {0.02f, 0.185f},
                             {0.0f, 0.19f}},
                            28);
  for (Vector3& p : mesh->positions) p.z *= 0.75f;
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

std::shared_ptr<Mesh> MolarShape(const Vector3& size) {
  // A chunky crown with four soft cusps raised on its biting face.
  auto mesh = meshes::RoundedBox(size, 0.07f, 5);
  for (Vector3& p : mesh->positions) {
    if (p.y < size.y * 0.35f) continue;
    const float cusps = 0.5f + 0.5f * std::cos(p.x / size.x * 2 * engine::mathf::Pi * 2) *
                                   std::cos(p.z / size.z * 2 * engine::mathf::Pi * 2);
    p.y += 0.025f * cusps;
  }
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

std::shared_ptr<Mesh> ShapeOf(ToothKind kind) {
  static const std::shared_ptr<Mesh> shapes[] = {
      meshes::RoundedBox(CrownSize(ToothKind::Incisor), 0.05f, 5),
      CanineShape(),
      meshes::RoundedBox(CrownSize(ToothKind::Premolar), 0.08f, 5),
      MolarShape(CrownSize(ToothKind::Molar)),
  };
  return shapes[static_cast<int>(kind)];
}

// The placeholder views' meshes, made once: every stage builds 28 teeth with all their views.
struct PlaceholderMeshes {
  std::shared_ptr<Mesh> cracks[4] = {Crack(ToothKind::Incisor), Crack(ToothKind::Canine), Crack(ToothKind::Premolar),
                                     Crack(ToothKind::Molar)};

  static std::shared_ptr<Mesh> Crack(ToothKind kind) { return meshes::Box({0.015f, CrownSize(kind).y * 0.7f, 0.01f}); }
};

const PlaceholderMeshes& Placeholders() {
  static const PlaceholderMeshes kMeshes;
  return kMeshes;
}

GameObject& Part(engine::Runtime& runtime, const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, const Vector3& at = {0, 0, 0}, const Vector3& scale = {1, 1, 1}) {
  GameObject& part = runtime.CreateObject(name, &parent);
  part.transform().SetLocalPosition(at);
  part.transform().SetLocalScale(scale);
  part.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return part;
}

GameObject& View(engine::Runtime& runtime, const char* name, Transform& tooth) {
  return runtime.CreateObject(name, &tooth);
}

// ---- The views of one tooth, indexed by issue value

std::vector<GameObject*> BuildViews(engine::Runtime& runtime, Transform& tooth, ToothKind kind) {
  const Looks& looks = TheLooks();
  const std::shared_ptr<Mesh> shape = ShapeOf(kind);
  const Vector3 size = CrownSize(kind);
  const Vector3 front{0, 0, -size.z * 0.5f};
  std::vector<GameObject*> views;

  GameObject& healthy = View(runtime, "Healthy", tooth);
  Part(runtime, "Crown", healthy.transform(), shape, looks.enamel);
  views.push_back(&healthy);

  // Plaque: only the crust, laid over the healthy tooth.
  GameObject& plaque = View(runtime, "Plaque", tooth);
  PlaqueCrown crown;
  crown.size = size + Vector3(0.02f, 0, 0.02f);
  BuildPlaque(runtime, plaque, crown);
  views.push_back(&plaque);

  // The views below replace or dress the tooth until their own mechanics fill them in.
  GameObject& caries = View(runtime, "Caries", tooth);
  BuildCavity(runtime, caries, {shape, looks.enamel, size, {0.02f, size.y * 0.12f, 0}, 0.065f, 3});
  views.push_back(&caries);

  views.push_back(&BuildDecayView(runtime, tooth, shape, size));

  GrillLayout grill;
  grill.crown = size;
  views.push_back(&BuildGrillView(runtime, tooth, grill));

  GameObject& braces = View(runtime, "Braces", tooth);
  BuildBraces(runtime, braces, front);
  views.push_back(&braces);

  views.push_back(&BuildEngravingView(runtime, tooth, shape, size));

  GameObject& shaping = View(runtime, "ShapeChange", tooth);
  BuildShaping(runtime, shaping, {shape, looks.enamel, size});
  views.push_back(&shaping);

  GameObject& destruction = View(runtime, "Destruction", tooth);
  Part(runtime, "Crown", destruction.transform(), shape, looks.enamel, {0, -0.03f, 0}, {1, 0.8f, 1});
  Part(runtime, "Crack", destruction.transform(), Placeholders().cracks[static_cast<int>(kind)], looks.crack,
       front + Vector3(0.01f, 0, -0.004f));
  views.push_back(&destruction);
  return views;
}

// Quadrant q (0..3 for half-jaws 1..4): half-jaws 1 and 4 lie on the player's left.
float SideSign(int halfJaw) { return (halfJaw == 1 || halfJaw == 4) ? -1.0f : 1.0f; }
bool IsTop(int halfJaw) { return halfJaw <= 2; }

void BuildTooth(engine::Runtime& runtime, Transform& quadrant, int halfJaw, int position) {
  const bool top = IsTop(halfJaw);
  const ToothKind kind = KindAt(position);
  const float radius = top ? kTopArchRadius : kBotArchRadius;
  const float scale = top ? 1.0f : kBotArchRadius / kTopArchRadius * 1.05f;
  const float step = kArchHalfAngle / 7;
  const float yaw = SideSign(halfJaw) * (static_cast<float>(position) - 0.55f) * step;
  // The outer face sits on the arc, so the crown's centre lies half its depth inside it.
  const float centre = radius - CrownSize(kind).z * scale * 0.5f;
  const float radians = yaw * engine::mathf::Deg2Rad;

  GameObject& object = runtime.CreateObject("Tooth" + std::to_string(halfJaw * 10 + position), &quadrant);
  object.transform().SetLocalPosition(
      {std::sin(radians) * centre, top ? kTopCrownHeight : kBotCrownHeight, -std::cos(radians) * centre});
  // Turned so -z faces out of the arc; top teeth hang upside down, so +y always points from the
  // gum to the biting edge.
  object.transform().SetLocalRotation(engine::AngleAxis(-yaw, engine::vec3::up) *
                                      engine::AngleAxis(top ? 180.0f : 0.0f, engine::vec3::forward));
  object.transform().SetLocalScale(Vector3(scale));
  auto& tooth = object.AddComponent<Tooth>();
  tooth.toothId = halfJaw * 10 + position;
  tooth.issueObjects = BuildViews(runtime, object.transform(), kind);
}

}  // namespace

ToothKind KindAt(int position) {
  if (position <= 2) return ToothKind::Incisor;
  if (position == 3) return ToothKind::Canine;
  if (position <= 5) return ToothKind::Premolar;
  return ToothKind::Molar;
}

std::vector<int> TemplateToothIds() {
  std::vector<int> ids;
  for (int halfJaw = 1; halfJaw <= 4; ++halfJaw)
    for (int position = 1; position <= 7; ++position) ids.push_back(halfJaw * 10 + position);
  return ids;
}

GameObject& BuildTeeth(engine::Runtime& runtime, Transform* parent) {
  GameObject& root = runtime.CreateObject(kTeethTemplate, parent);
  auto& teeth = root.AddComponent<Teeth>();
  Transform** quadrants[] = {&teeth.topRight, &teeth.topLeft, &teeth.botLeft, &teeth.botRight};
  const char* names[] = {"TopRight", "TopLeft", "BotLeft", "BotRight"};
  for (int halfJaw = 1; halfJaw <= 4; ++halfJaw) {
    Transform& quadrant = runtime.CreateObject(names[halfJaw - 1], &root.transform()).transform();
    *quadrants[halfJaw - 1] = &quadrant;
    for (int position = 1; position <= 7; ++position) BuildTooth(runtime, quadrant, halfJaw, position);
  }
  AddTeethEffects(runtime, teeth);
  return root;
}

void RegisterTeethTemplate(engine::Runtime& runtime) {
  // The shared looks and meshes are made now, while the game loads, rather than in the first
  // stage's frame.
  TheLooks();
  Placeholders();
  ShapeOf(ToothKind::Incisor);
  runtime.RegisterTemplate(
      kTeethTemplate, [](engine::Runtime& rt, Transform* parent) -> GameObject& { return BuildTeeth(rt, parent); });
}

}  // namespace game::content
