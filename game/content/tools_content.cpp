/*
 * Assembles the dental tools and the on-screen activation circle from procedural meshes, sprites
 * and components. BuildTools makes one Palette and runs BuildTool for each entry of kTools; that
 * creates the common nodes (tool, tip, contact, head) and then picks a model builder by issue. The
 * model builders place their parts through ToolBuild, measuring distances along kHandle from the
 * tip, and add sprays with AddEffect. The issue value ties everything together: it selects the
 * model, is stored in the components and gives the tool's slot in the controller's list. The
 * controller must be added after the tools.
 */
#include "game/content/tools_content.h"

#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "game/content/braces_content.h"
#include "game/content/engraving_content.h"
#include "game/content/plaque_content.h"
#include "game/tools/tool.h"
#include "game/tools/tool_activation_timer_pivot.h"
#include "game/tools/tool_activation_timer_widgets.h"
#include "game/tools/tool_effects.h"
#include "game/tools/tool_extractor_controller.h"
#include "game/tools/tool_mover.h"
#include "game/tools/tool_rotation_swapper.h"
#include "game/tools/tools_controller.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Quaternion;
using engine::Runtime;
using engine::Transform;
using engine::Vector3;
namespace meshes = engine::meshes;

namespace {

// ---- Where a tool's parts go, in its head's frame: the tip at the origin, the tooth ahead (+z),
// the handle reaching back toward the camera and up (the top jaw's roll turns it down). The camera
// looks at the tip from within about 15 degrees of straight behind it, so the handle rises 35
// degrees, and whatever sits near the tip is slim enough to stay out of that line of sight.
const Vector3 kHandle = engine::Normalized({0, 0.7f, -1});
// The tip sits over the bottom jaw when a tool first appears.
constexpr float kRestingTipDepth = -2.2f;
constexpr float kContactLength = 0.3f;  // along the tool's axis; the radius is the tuning's

// Turns a mesh built upright (along y) to lie along `direction`.
Quaternion Along(const Vector3& direction) { return engine::LookRotation(direction) * engine::Euler(90, 0, 0); }

// BuildTools makes one set per rig and the seven tools draw on it together, so changing a member
// recolours several models at once: gold, for instance, serves the drill's bur, the goldener and
// the engraver's ring and cap.
struct Palette {
  std::shared_ptr<Material> steel = engine::MakeLitMaterial("ToolSteel", Color::Hex("#d9dee6"), 0.85f, 0.9f);
  std::shared_ptr<Material> white = engine::MakeLitMaterial("ToolWhite", Color::Hex("#f7f7fb"), 0.7f, 0.6f);
  std::shared_ptr<Material> gold = engine::MakeLitMaterial("ToolGold", Color::Hex("#f4c542"), 0.9f, 1.0f);
  std::shared_ptr<Material> dark = engine::MakeLitMaterial("ToolGrip", Color::Hex("#3b4256"), 0.4f, 0.3f);
  std::shared_ptr<Material> teal = engine::MakeLitMaterial("FillerTeal", Color::Hex("#3cc8c8"), 0.7f, 0.6f);
  std::shared_ptr<Material> pink = engine::MakeLitMaterial("BracesPink", Color::Hex("#ff7eb6"), 0.6f, 0.5f);
  std::shared_ptr<Material> purple = engine::MakeLitMaterial("EngraverPurple", Color::Hex("#8f6bff"), 0.7f, 0.6f);
  std::shared_ptr<Material> orange = engine::MakeLitMaterial("SharpenerOrange", Color::Hex("#ff9a3c"), 0.5f, 0.4f);
  std::shared_ptr<Material> blue = engine::MakeLitMaterial("ToolAccent", Color::Hex("#4f8cff"), 0.6f, 0.5f);
  // The emission colour gives the engraver's small point a glow of its own, so it does not depend
  // on scene light alone.
  std::shared_ptr<Material> diamond = [] {
    auto material = engine::MakeLitMaterial("EngraverDiamond", Color::Hex("#bff6ff"), 1.0f, 1.0f);
    material->SetColor(Material::kEmissionColor, Color::Hex("#2a6f80"));
    return material;
  }();
};

// Everything a tool's model builder needs.
struct ToolBuild {
  // These are borrowed references. A ToolBuild lives only as long as the BuildTool call that makes
  // it, and the palette belongs to BuildTools, so do not keep one for later use.
  Runtime& runtime;
  Transform& head;
  const Palette& palette;

  // Without a parent the part goes under the head. Position and rotation are in the frame of
  // whichever node is the parent, which matters for the extractor's blades, placed relative to
  // their jaw nodes.
  GameObject& Part(const char* name, std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& material,
                   const Vector3& position, const Quaternion& rotation = engine::Identity(),
                   Transform* parent = nullptr) {
    GameObject& part = runtime.CreateObject(name, parent ? parent : &head);
    part.transform().SetLocalPose(position, rotation);
    part.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
    return part;
  }
  // A round rod of `length` from `distance` along the handle onward.
  GameObject& Rod(const char* name, float radius, float from, float length, const std::shared_ptr<Material>& material,
                  const Vector3& offset = engine::vec3::zero) {
    // A capsule is placed by its centre, hence the half length: the drill's body starts at 0.5
    // with length 1.3, so its centre lies 1.15 along the handle and it ends at 1.8. This works
    // because kHandle has unit length. The offset is added in the head's frame and shifts the
    // whole rod sideways for paired parts.
    return Part(name, meshes::Capsule(radius, length), material, offset + kHandle * (from + length / 2),
                Along(kHandle));
  }
  GameObject& Ring(const char* name, float radius, float at, const std::shared_ptr<Material>& material) {
    // The tube's thickness follows the ring's radius, so 0.09 gives 0.0198 and larger rings look
    // proportionally sturdier.
    return Part(name, meshes::Torus(radius, radius * 0.22f), material, kHandle * at, Along(kHandle));
  }
};

// ---- Effects

struct Spray {
  Color a, b;
  // The constants below fill these fields by position, so reordering them silently changes every
  // spray. Size and lifetime are upper limits; AddEffect takes 60 percent of each as the lower
  // one.
  float rate, speedMin, speedMax, size, lifetime, gravity, coneAngle;
};

// A particle system on its own node at the tip, pointed `backward` (toward the camera) or at the tooth.
template <typename Effect>
void AddEffect(ToolBuild& build, const char* name, const Spray& spray, bool backward) {
  GameObject& node = build.runtime.CreateObject(name, &build.head);
  // The node sits slightly on the camera's side of the tip. Half a turn about y flips its forward
  // axis from the tooth (+z) to the camera (-z).
  node.transform().SetLocalPose({0, 0, -0.05f}, backward ? engine::Euler(0, 180, 0) : engine::Identity());
  auto& particles = node.AddComponent<engine::ParticleSystem>();
  particles.looping = true;
  particles.duration = 1;
  particles.rateOverTime = spray.rate;
  particles.startSpeed = {spray.speedMin, spray.speedMax};
  particles.startSize = {spray.size * 0.6f, spray.size};
  // For kWater the 0.35 lifetime becomes a range of 0.21 to 0.35 seconds, so at 70 particles a
  // second about 20 are alive at a time.
  particles.startLifetime = {spray.lifetime * 0.6f, spray.lifetime};
  particles.gravityModifier = spray.gravity;
  particles.shape = engine::EmitShape::Cone;
  particles.coneAngle = spray.coneAngle;
  particles.shapeRadius = 0.02f;
  particles.drag = 1.5f;
  particles.SetStartColor(spray.a, spray.b);
  particles.sizeOverLifetime = {1, 0.3f, 0.5f};
  // Going from white to transparent white fades the particle out without shifting the tint picked
  // from the two start colours.
  particles.colorOverLifetime = {Color::White(), Color(1, 1, 1, 0)};
  // Added last, when the particle system it shares the node with is already there and set up. The
  // template argument lets each tool choose the component that goes with its spray.
  node.AddComponent<Effect>();
}

// Sprays aimed at the tooth use narrow cones (18 to 22), and those thrown back at the camera use
// wide ones (45 to 60). The drill and the sharpener share this water.
const Spray kWater{Color::Hex("#bfe9ffcc"), Color::Hex("#ffffffaa"), 70, 1.2f, 2.2f, 0.05f, 0.35f, 0.4f, 18};
const Spray kChips{Color::Hex("#fff1b8"), Color::Hex("#e8d27a"), 45, 0.8f, 1.6f, 0.04f, 0.5f, 0.8f, 45};
const Spray kToothDust{Color::Hex("#ffffff"), Color::Hex("#f3efe6"), 55, 0.6f, 1.4f, 0.035f, 0.45f, 0.5f, 50};
const Spray kPaste{Color::Hex("#f4fbff"), Color::Hex("#d7f5f5"), 30, 0.3f, 0.7f, 0.045f, 0.4f, 0.3f, 20};
const Spray kGoldMist{Color::Hex("#ffd54a"), Color::Hex("#fff3b0"), 90, 1.0f, 2.0f, 0.05f, 0.45f, 0.1f, 22};
const Spray kSparkles{Color::Hex("#e8fbff"), Color::Hex("#a9e8ff"), 35, 0.5f, 1.2f, 0.03f, 0.35f, 0.0f, 60};

// ---- The seven models

void BuildDrill(ToolBuild& b) {
  const Palette& p = b.palette;
  b.Part("Bur", meshes::Sphere(0.035f), p.gold, {0, 0, 0});
  // Runs from 0.04 to 0.54, past the start of the body at 0.5, so the two overlap and no gap
  // shows.
  b.Rod("Neck", 0.022f, 0.04f, 0.5f, p.steel);
  b.Part("HeadCap", meshes::Capsule(0.06f, 0.17f), p.white, kHandle * 0.34f, Along(kHandle));
  b.Rod("Body", 0.085f, 0.5f, 1.3f, p.white);
  b.Ring("Grip", 0.09f, 0.75f, p.blue);
  b.Ring("Grip2", 0.09f, 0.85f, p.blue);
  AddEffect<ToolWaterEffect>(b, "Water", kWater, false);
  AddEffect<ToolWorkingParticleSystemController>(b, "Chips", kChips, true);
  // Crumbs of the stage's plaque fly off the bur while it scrubs.
  BuildPlaqueDebris(b.runtime, b.head).AddComponent<ToolWorkingParticleSystemController>();
}

void BuildFiller(ToolBuild& b) {
  const Palette& p = b.palette;
  b.Rod("Nozzle", 0.016f, 0, 0.32f, p.steel);
  // The profile is a list of radius and height pairs about the part's centre. Centred at 0.85,
  // heights -0.5 to 0.52 cover 0.35 to 1.37 along the handle, with the negative end toward the
  // tip.
  b.Part("Barrel",
         meshes::Lathe({{0.0f, -0.5f}, {0.08f, -0.5f}, {0.1f, -0.45f}, {0.1f, 0.4f}, {0.06f, 0.5f}, {0.0f, 0.52f}}, 28),
         p.teal, kHandle * 0.85f, Along(kHandle));
  b.Ring("FingerRest", 0.13f, 1.1f, p.white);
  // Starts at 1.1 inside the barrel, emerges where the barrel ends at 1.37 and stops at 1.5,
  // inside the thumb piece centred on 1.55.
  b.Rod("Plunger", 0.025f, 1.1f, 0.4f, p.white);
  b.Part("Thumb", meshes::Capsule(0.07f, 0.14f), p.white, kHandle * 1.55f, Along(kHandle));
  AddEffect<ToolWorkingParticleSystemController>(b, "Paste", kPaste, false);
}

void BuildExtractor(ToolBuild& b, ToolExtractorController& jaws) {
  const Palette& p = b.palette;
  const Vector3 hinge = kHandle * 0.36f;
  // The jaws open about their local z, so their mount points the blades from the hinge down the
  // handle to the tip and turns that axis upright: the beak opens sideways around the tooth, out of
  // the camera's line to the tip, which runs above or below the handle.
  GameObject& mount = b.runtime.CreateObject("JawMount", &b.head);
  // Traced from right to left for a blade, which extends along local -x: the -90 about x leaves it
  // alone, the 90 about y turns it to +z, and LookRotation sends +z down the handle to the tip.
  // Local z ends up upright, and local y, on which the jaws are set apart, ends up sideways. The
  // order of the three factors therefore matters.
  mount.transform().SetLocalPose(hinge,
                                 engine::LookRotation(-kHandle) * engine::Euler(0, 90, 0) * engine::Euler(-90, 0, 0));
  auto jaw = [&](const char* name, float side) -> Transform& {
    // The jaw node stays at the hinge and the blade hangs off it, centred at -0.18 and 0.36 long.
    // Turning the node thus swings the blade about its hinge end, and its far end meets the tip,
    // since the hinge lies 0.36 up the handle. Change those numbers together.
    GameObject& node = b.runtime.CreateObject(name, &mount.transform());
    b.Part("Blade", meshes::RoundedBox({0.36f, 0.045f, 0.08f}, 0.02f), p.steel, {-0.18f, side * 0.03f, 0},
           engine::Identity(), &node.transform());
    return node.transform();
  };
  jaws.topPart = &jaw("TopJaw", 1);
  jaws.botPart = &jaw("BottomJaw", -1);
  b.Part("Hinge", meshes::Sphere(0.055f), p.steel, hinge);
  b.Rod("HandleLeft", 0.04f, 0.05f, 1.3f, p.steel, hinge + Vector3{-0.05f, 0, 0});
  b.Rod("HandleRight", 0.04f, 0.05f, 1.3f, p.steel, hinge + Vector3{0.05f, 0, 0});
  // The grips are thicker than the handles and so sit further out: at 0.07 with radius 0.055 they
  // leave 0.03 between them, whereas at the handles' 0.05 they would run into each other.
  b.Rod("GripLeft", 0.055f, 0.8f, 0.5f, p.dark, hinge + Vector3{-0.07f, 0, 0});
  b.Rod("GripRight", 0.055f, 0.8f, 0.5f, p.dark, hinge + Vector3{0.07f, 0, 0});
}

void BuildGoldener(ToolBuild& b) {
  const Palette& p = b.palette;
  b.Rod("Nozzle", 0.014f, 0, 0.36f, p.gold);
  // Spans 0.45 to 0.79 along the handle, so the grip, which starts at 0.72, sinks into it without
  // a visible seam.
  b.Part("Tank", meshes::Sphere(0.17f), p.gold, kHandle * 0.62f);
  b.Ring("Collar", 0.09f, 0.42f, p.dark);
  b.Rod("Grip", 0.075f, 0.72f, 0.85f, p.dark);
  // The drop of 0.12 is along the head's own y, not square to the slanted handle, so the trigger
  // hangs from the underside of the grip.
  b.Part("Trigger", meshes::RoundedBox({0.05f, 0.16f, 0.05f}, 0.02f), p.gold, kHandle * 0.9f + Vector3{0, -0.12f, 0});
  AddEffect<GoldenerToolWorkingParticleSystemController>(b, "GoldMist", kGoldMist, false);
}

// Returns the bracket it carries at its tip.
GameObject& BuildBracesInserter(ToolBuild& b) {
  const Palette& p = b.palette;
  // Centred at -0.02 and 0.03 thick, it occupies z from -0.035 to -0.005 and stays just short of
  // the tip. The tines at 0.03 either side fall within its half width of 0.0425. BuildTool passes
  // the returned part on to AddBracesSwing.
  GameObject& bracket = b.Part("Bracket", meshes::RoundedBox({0.085f, 0.075f, 0.03f}, 0.012f), p.steel, {0, 0, -0.02f});
  b.Rod("TineLeft", 0.014f, 0.03f, 0.5f, p.steel, {-0.03f, 0, 0});
  b.Rod("TineRight", 0.014f, 0.03f, 0.5f, p.steel, {0.03f, 0, 0});
  b.Rod("Handle", 0.055f, 0.5f, 1.0f, p.pink);
  b.Ring("Band", 0.06f, 0.7f, p.white);
  return bracket;
}

void BuildEngraver(ToolBuild& b) {
  const Palette& p = b.palette;
  b.Part("Diamond", meshes::Sphere(0.03f), p.diamond, {0, 0, 0});
  // Unlike the filler's barrel, this profile starts at height 0, so the position is its near end
  // and not its centre: it covers 0.03 to 0.25 and overlaps the body from 0.22.
  b.Part("Cone", meshes::Lathe({{0.012f, 0}, {0.05f, 0.2f}, {0.055f, 0.22f}}, 24), p.steel, kHandle * 0.03f,
         Along(kHandle));
  b.Ring("Ring", 0.06f, 0.26f, p.gold);
  b.Rod("Body", 0.058f, 0.22f, 1.25f, p.purple);
  b.Part("Cap", meshes::Sphere(0.062f), p.gold, kHandle * 1.5f);
  AddEffect<ToolWorkingParticleSystemController>(b, "Sparkles", kSparkles, true);
}

void BuildSharpener(ToolBuild& b) {
  const Palette& p = b.palette;
  // Boxes here have their length along z, so LookRotation alone lays them on the handle; Along is
  // for meshes built along y.
  const Quaternion flat = engine::LookRotation(kHandle);
  b.Part("File", meshes::RoundedBox({0.14f, 0.035f, 0.62f}, 0.012f), p.steel, kHandle * 0.38f, flat);
  // The ridges sit at 0.12, 0.21 and so on to 0.57, within the file's 0.07 to 0.69. Lifted 0.02 in
  // y, about 0.016 square to the file, their tops reach 0.022 and clear its half thickness of
  // 0.0175.
  for (int ridge = 0; ridge < 6; ++ridge)
    b.Part("Ridge", meshes::Box({0.15f, 0.012f, 0.02f}), p.white,
           kHandle * (0.12f + 0.09f * ridge) + Vector3{0, 0.02f, 0}, flat);
  b.Rod("Handle", 0.075f, 0.62f, 0.85f, p.orange);
  AddEffect<ToolWorkingParticleSystemController>(b, "ToothDust", kToothDust, true);
  AddEffect<ToolWaterEffect>(b, "Water", kWater, false);
}

// ---- The rig around a model

std::shared_ptr<engine::Sprite> TargetMarkSprite() {
  // Painted on the first call only; later tools get the same sprite.
  static const std::shared_ptr<engine::Sprite> mark = [] {
    auto sprite = engine::ui::RingSprite(128, 12, Color::Hex("#ffffffd9"));
    sprite->pixelsPerUnit = 480;  // about a quarter of a unit across: one tooth's face
    return sprite;
  }();
  return mark;
}

// The issue doubles as the index into the controller's list, so each entry needs its own value,
// below kToolSlots. turnsHead decides whether the head gets a ToolRotationSwapper.
struct ToolKind {
  ToothIssueDefinition issue;
  const char* name;
  bool turnsHead;
};
// Entry 0 of the controller's list stays empty: no tool works on None.
constexpr std::size_t kToolSlots = 8;
// A further kind also needs a larger kToolSlots, as the list is indexed without a bounds check,
// and its own case in BuildTool, where unlisted issues get the sharpener's model.
const ToolKind kTools[] = {
    {ToothIssueDefinition::Plaque, "Drill", true},           {ToothIssueDefinition::Caries, "Filler", true},
    {ToothIssueDefinition::Decay, "Extractor", false},       {ToothIssueDefinition::GoldenGrill, "Goldener", true},
    {ToothIssueDefinition::Braces, "BracesInserter", false}, {ToothIssueDefinition::Engravings, "Engraver", true},
    {ToothIssueDefinition::ShapeChange, "Sharpener", true},
};

// Nests the nodes as tool, tip, contact, head, model. The mark and the activation pivot hang from
// the tip beside the contact, so turning the head does not turn them, while moving the tip carries
// everything.
GameObject& BuildTool(Runtime& runtime, Transform& rig, const ToolKind& kind, const Palette& palette) {
  GameObject& tool = runtime.CreateObject(kind.name, &rig);
  GameObject& tip = runtime.CreateObject("Tip", &tool.transform());
  tip.transform().SetLocalPosition({0, 0, kRestingTipDepth});
  auto& mover = tool.AddComponent<ToolMover>();
  mover.fixedIssue = kind.issue;
  mover.toolTeethPivot = &tip.transform();

  auto& mark = runtime.CreateObject("TargetMark", &tip.transform()).AddComponent<engine::SpriteRenderer>();
  mark.sprite = *TargetMarkSprite();
  mark.faceCamera = true;
  mark.sortingOrder = 5;
  runtime.CreateObject("ActivationPivot", &tip.transform()).AddComponent<ToolActivationTimerPivot>();

  GameObject& contact = runtime.CreateObject("Contact", &tip.transform());
  contact.SetLayer(engine::Layers::kTool);
  auto& capsule = contact.AddComponent<engine::CapsuleCollider>(0.075f, kContactLength, 2);
  // As a trigger the capsule reports overlaps without pushing what it touches.
  capsule.SetTrigger(true);
  // The mover, this component and the head's swapper all take their issue from the same kind, so
  // they cannot disagree.
  contact.AddComponent<Tool>().fixedIssue = kind.issue;

  GameObject& head = runtime.CreateObject("Head", &contact.transform());
  if (kind.turnsHead) head.AddComponent<ToolRotationSwapper>().fixedIssue = kind.issue;
  ToolBuild build{runtime, head.transform(), palette};
  switch (kind.issue) {
    case ToothIssueDefinition::Plaque:
      BuildDrill(build);
      break;
    case ToothIssueDefinition::Caries:
      BuildFiller(build);
      break;
    case ToothIssueDefinition::Decay:
      // The controller goes on the head first, because the builder fills in its two jaw pointers
      // as it creates the jaws.
      BuildExtractor(build, head.AddComponent<ToolExtractorController>());
      break;
    case ToothIssueDefinition::GoldenGrill:
      BuildGoldener(build);
      break;
    case ToothIssueDefinition::Braces:
      // The model is built while the arguments are evaluated, so the bracket exists by the time
      // AddBracesSwing runs.
      AddBracesSwing(tool, head.transform(), BuildBracesInserter(build), capsule);
      break;
    case ToothIssueDefinition::Engravings:
      BuildEngraver(build);
      // The ray is given the tip and not the head, since the engraver's head carries a
      // ToolRotationSwapper.
      AddEngraverRay(runtime, tip.transform());
      break;
    // ShapeChange arrives here, as does any issue without a case above.
    default:
      BuildSharpener(build);
      break;
  }
  return tool;
}

}  // namespace

GameObject& BuildTools(Runtime& runtime, Transform* parent) {
  return runtime.Build(
      [](Runtime& rt, Transform* under) -> GameObject& {
        const Palette palette;
        GameObject& rig = rt.CreateObject("Tools", under);
        // Starts as eight null entries; the loop fills them by issue value, not by table order, so
        // kTools can be reordered freely.
        std::vector<GameObject*> toolObjects(kToolSlots, nullptr);
        for (const ToolKind& kind : kTools)
          toolObjects[static_cast<std::size_t>(ToInt(kind.issue))] = &BuildTool(rt, rig.transform(), kind, palette);
        // Added after the tools, so every mover and tool wakes (and subscribes) before the controller
        // hides them.
        rig.AddComponent<ToolsController>().toolObjects = std::move(toolObjects);
        return rig;
      },
      parent);
}

GameObject& BuildActivationCircle(Runtime& runtime, GameObject& parent) {
  // Capturing the parent by reference is fine because the build finishes before this call returns.
  // The lambda ignores its own transform argument and uses the captured parent.
  return runtime.Build([&parent](Runtime& rt, Transform*) -> GameObject& {
    GameObject& circle = engine::ui::CreateElement(rt, "ActivationCircle", parent);
    auto& rect = *circle.GetComponent<engine::ui::RectTransform>();
    // Both anchors are the same point, so the size below is an absolute 240 by 240 and does not
    // stretch with the parent.
    rect.SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
    rect.SetSizeDelta({240, 240});
    auto& background = circle.AddComponent<engine::ui::Image>();
    background.SetSprite(engine::ui::CircleSprite(256, Color::Hex("#1f2a4466")));
    // Keeps the circle from catching pointer input meant for whatever lies under it; the ring
    // needs the same setting.
    background.SetRaycastTarget(false);
    circle.AddComponent<ToolActivationTimerBackground>();

    GameObject& fill = engine::ui::CreateElement(rt, "Fill", circle);
    // Takes the circle's full size, so the ring follows if that size changes.
    fill.GetComponent<engine::ui::RectTransform>()->Stretch();
    auto& ring = fill.AddComponent<engine::ui::Image>();
    ring.SetSprite(engine::ui::RingSprite(256, 26, Color::Hex("#7cf5c8")));
    // Filled mode lets part of the ring be drawn; with the settings below it grows clockwise from
    // the top, like a clock hand's sweep.
    ring.SetType(engine::ui::ImageType::Filled);
    ring.SetFillMethod(engine::ui::FillMethod::Radial360);
    ring.SetFillOrigin(engine::ui::FillOrigin::Top);
    ring.SetFillClockwise(true);
    ring.SetRaycastTarget(false);
    fill.AddComponent<ToolActivationTimerImage>();
    return circle;
  });
}

void RegisterToolTemplates(Runtime& runtime) {
  runtime.RegisterTemplate(kToolsTemplate,
                           [](Runtime& rt, Transform* parent) -> GameObject& { return BuildTools(rt, parent); });
  // Either way the circle itself is returned; when a canvas has to be made, it is the circle's
  // parent and not the result.
  runtime.RegisterTemplate(kActivationCircleTemplate, [](Runtime& rt, Transform* parent) -> GameObject& {
    // Without a canvas element to sit in there is no circle to build.
    if (!parent) return BuildActivationCircle(rt, engine::ui::CreateCanvas(rt, "ToolsCanvas"));
    return BuildActivationCircle(rt, parent->gameObject());
  });
}

}  // namespace game::content
