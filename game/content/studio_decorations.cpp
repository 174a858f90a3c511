/*
 * Draws the studio upgrade pictures, builds the matching 3D decorations, and puts together the
 * reward window and the progress bar. A picture is baked once for each decoration and reused, both
 * as the sprite in the upgrades config and as the paper in the poster models. A table ties an id
 * to each decoration's builder and its place in the room, and that id is passed to the controller
 * on the decoration's node. The set-up order matters: pictures first, then decorations and window,
 * and the upgrades controller last.
 */
#include "game/content/studio_decorations.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/function.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/text.h"
#include "game/config/studio_upgrades_config.h"
#include "game/content/economy_ui.h"
#include "game/economy/studio_upgrade_progress.h"
#include "game/economy/studio_upgrade_sprite_controller.h"
#include "game/economy/studio_upgraded_window.h"
#include "game/economy/studio_upgrades_controller.h"
#include "game/ui/window.h"

namespace game::content {

namespace sdf = engine::ui::sdf;
namespace meshes = engine::meshes;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace economy_ui;

namespace {

// Pictures are drawn in a 256-unit square and painted smaller, which keeps start-up quick.
constexpr int kPictureSize = 160;
// 256 / 160 = 1.6 drawing units for each pixel.
constexpr float kUnitsPerPixel = 256.0f / kPictureSize;

// ---------------------------------------------------------------------------------- pictures

using Painter = engine::Function<void(engine::Image&)>;

// Turns the pixel into drawing units, asks the shape, and turns the distance back into pixels.
// Pixel 80 becomes 128, the middle of the drawing, and a distance of 16 units becomes 10 pixels.
// Without the second division edges would be measured in the wrong scale. The shape is held by
// reference, which is fine as long as it is only used during this call.
void Fill(engine::Image& image, const engine::ui::DistanceField& shape, const char* hex) {
  engine::ui::PaintShape(
      image, [&shape](const Vector2& pixel) { return shape(pixel * kUnitsPerPixel) / kUnitsPerPixel; },
      Color::Hex(hex));
}

// Layers go from back to front, each covering the last. The paper is 18 units smaller than the
// frame on each side, and that difference is the visible border.
void PaintSmilePoster(engine::Image& im) {
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {128, 128}, {104, 118}, 22);
      },
      "#b39dff");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {128, 128}, {86, 100}, 12);
      },
      "#fff6fb");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::Circle(p, {128, 132}, 62);
      },
      "#ffd54a");
  Fill(
      im,
      [](const Vector2& p) {
        // p.y - 124 is negative below y 124, so only the lower arc of the ring is kept, as the
        // smile.
        return sdf::Intersect(sdf::Ring(p, {128, 132}, 38, 7), p.y - 124);
      },
      "#4a3b6b");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::Union(sdf::Circle(p, {106, 152}, 9), sdf::Circle(p, {150, 152}, 9));
      },
      "#4a3b6b");
}

void PaintToothPoster(engine::Image& im) {
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {128, 128}, {104, 118}, 22);
      },
      "#7cc8f5");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {128, 128}, {86, 100}, 12);
      },
      "#eaf7ff");
  Fill(
      im,
      [](const Vector2& p) {
        // The crown reaches down to y 106 and the roots up to 130. The overlap of 24 units lets
        // the union join them into one tooth without a gap.
        const float crown = sdf::RoundedBox(p, {128, 148}, {54, 42}, 34);
        return sdf::Union(crown, sdf::Union(sdf::RoundedBox(p, {104, 96}, {20, 34}, 18),
                                            sdf::RoundedBox(p, {152, 96}, {20, 34}, 18)));
      },
      "#ffffff");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::Star(p, {176, 196}, 22, 6, 4);
      },
      "#ffd54a");
}

void PaintMonstera(engine::Image& im) {
  for (const Vector2 leaf : {Vector2{86, 170}, Vector2{170, 176}, Vector2{128, 210}, Vector2{120, 150}})
    Fill(
        im, [leaf](const Vector2& p) { return sdf::Circle(p, leaf, 46); }, "#3fbf7f");
  // The stem comes after the leaves so that it lies over them; the pot then hides its lower end.
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::Segment(p, {128, 96}, {128, 200}, 5);
      },
      "#2c8f5c");
  // The pot is wider at the top, 112 units against 76 at the bottom. Taking 4 off the distance
  // swells the outline by 4 units and softens its corners.
  const Vector2 pot[] = {{72, 100}, {184, 100}, {166, 24}, {90, 24}};
  Fill(
      im, [&pot](const Vector2& p) { return sdf::Polygon(p, pot) - 4; }, "#ff9f7a");
}

void PaintFloorLamp(engine::Image& im) {
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::Segment(p, {128, 36}, {128, 170}, 7);
      },
      "#7d6f99");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {128, 30}, {52, 10}, 8);
      },
      "#7d6f99");
  const Vector2 shade[] = {{78, 168}, {178, 168}, {156, 236}, {100, 236}};
  Fill(
      im, [&shade](const Vector2& p) { return sdf::Polygon(p, shade) - 4; }, "#ffd54a");
  // The bulb is painted after the shade, whose lower edge is at about y 164. The disc spans 144 to
  // 172, so most of it hangs out below.
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::Circle(p, {128, 158}, 14);
      },
      "#fff6c8");
}

void PaintFishTank(engine::Image& im) {
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {128, 124}, {112, 86}, 18);
      },
      "#4a3b6b");
  // The water is 10 units smaller all round than the dark box behind it, which leaves the tank's
  // rim.
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {128, 124}, {102, 76}, 12);
      },
      "#a9dcff");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {128, 58}, {102, 12}, 6);
      },
      "#ffe3a8");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::Circle(p, {120, 130}, 26);
      },
      "#ff8a3d");
  // The tail's point at x 140 lies inside the body, which reaches to 146, so the two shapes of the
  // same colour join up.
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::Triangle(p, {140, 130}, {176, 152}, {176, 108});
      },
      "#ff8a3d");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::Circle(p, {110, 136}, 5);
      },
      "#4a3b6b");
}

void PaintRug(engine::Image& im) {
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {128, 128}, {112, 70}, 60);
      },
      "#ff8fb1");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {128, 128}, {88, 48}, 44);
      },
      "#ffe3ea");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {128, 128}, {62, 24}, 22);
      },
      "#7fd6bd");
}

void PaintWallClock(engine::Image& im) {
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::Circle(p, {128, 128}, 108);
      },
      "#ff6f7d");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::Circle(p, {128, 128}, 90);
      },
      "#fffafc");
  Fill(
      im,
      [](const Vector2& p) {
        // The long hand points straight up and the shorter one to the right, so the clock reads
        // three o'clock.
        return sdf::Union(sdf::Segment(p, {128, 128}, {128, 196}, 7), sdf::Segment(p, {128, 128}, {176, 128}, 7));
      },
      "#4a3b6b");
}

// The board's top is at y 98. The block (132 - 34), the ball (128 - 30) and the base of the cone
// all end there too, so move them together if the board moves.
void PaintToyShelf(engine::Image& im) {
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {128, 88}, {110, 10}, 6);
      },
      "#c98b5a");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {70, 132}, {30, 34}, 8);
      },
      "#7cc8f5");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::Circle(p, {132, 128}, 30);
      },
      "#ffd54a");
  Fill(
      im,
      [](const Vector2& p) {
        return sdf::Triangle(p, {164, 98}, {220, 98}, {192, 170});
      },
      "#b39dff");
}

Painter PainterOf(StudioDecoration decoration) {
  switch (decoration) {
    case StudioDecoration::SmilePoster:
      return PaintSmilePoster;
    case StudioDecoration::ToothPoster:
      return PaintToothPoster;
    case StudioDecoration::Monstera:
      return PaintMonstera;
    case StudioDecoration::FloorLamp:
      return PaintFloorLamp;
    case StudioDecoration::FishTank:
      return PaintFishTank;
    case StudioDecoration::Rug:
      return PaintRug;
    case StudioDecoration::WallClock:
      return PaintWallClock;
    case StudioDecoration::ToyShelf:
      return PaintToyShelf;
  }
  // Reached only by a value outside the enum; the smile poster stands in, so the returned painter
  // can be called.
  return PaintSmilePoster;
}

// The decoration's number is part of the key, so the wall posters and the upgrade sprites get the
// same baked image and the painter does not run for each use.
std::shared_ptr<engine::Image> PictureImage(StudioDecoration decoration) {
  return engine::ui::BakedImage("studio picture " + std::to_string(static_cast<int>(decoration)), [decoration] {
    auto image = engine::ui::BlankImage(kPictureSize, kPictureSize, Color::White(), "Studio Picture");
    PainterOf(decoration)(*image);
    return image;
  });
}

// Twelve soft rays around a glowing middle, for the light behind the new item.
std::shared_ptr<engine::Sprite> GodRaySprite() {
  return engine::ui::SpriteOf(engine::ui::BakedImage("studio god ray", [] {
    auto image = engine::ui::BlankImage(256, 256, Color::Hex("#fff1a8"), "God Ray");
    const Vector2 c{128, 128};
    engine::ui::PaintShape(
        *image,
        [c](const Vector2& p) {
          const Vector2 q = p - c;
          // The sine of six times the angle crosses zero twelve times a turn. The value is
          // negative, thus inside, where its size is below 0.45, so a ray about 9 degrees wide
          // sits at every 30 degrees. The factor 20 stretches the small sine values, giving -9 in
          // a ray's middle and 11 between rays.
          const float wedge = (std::abs(std::sin(std::atan2(q.y, q.x) * 6)) - 0.45f) * 20;
          return sdf::Intersect(sdf::Circle(p, c, 126), wedge);
        },
        Color(1, 0.93f, 0.6f, 0.45f));
    engine::ui::PaintShape(
        *image, [c](const Vector2& p) { return sdf::Circle(p, c, 60); }, Color(1, 0.97f, 0.8f, 0.4f));
    return image;
  }));
}

// ---------------------------------------------------------------------------------- decorations

std::shared_ptr<engine::Material> Lit(const char* name, const char* hex, float gloss = 0.5f) {
  // The last value follows the gloss at 0.8 of it, so the default of 0.5 gives 0.4.
  return engine::MakeLitMaterial(name, Color::Hex(hex), gloss, gloss * 0.8f);
}

// Adds one mesh as a child of the model. Position and scale are relative to that parent, so the
// whole decoration can be moved as one piece.
GameObject& Part(engine::Runtime& rt, GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material, Vector3 position, Vector3 scale = {1, 1, 1}) {
  GameObject& part = rt.CreateObject(name, &parent.transform());
  part.transform().SetLocalPosition(position);
  part.transform().SetLocalScale(scale);
  part.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return part;
}

// A framed picture on the wall.
void BuildPoster(engine::Runtime& rt, GameObject& model, StudioDecoration picture, const char* frame) {
  Part(rt, model, "Frame", meshes::RoundedBox({2.3f, 2.7f, 0.15f}, 0.2f), Lit("Poster Frame", frame, 0.6f), {0, 0, 0});
  auto paper = engine::MakeUnlitMaterial("Poster", Color::White());
  paper->mainTexture = PictureImage(picture);
  // The frame is 0.15 deep, so its front is at z -0.075. The picture at -0.09 stands just clear of
  // it, on the side the viewer sees; at the same depth the two would fight for the same pixels.
  Part(rt, model, "Picture", meshes::Quad(), paper, {0, 0, -0.09f}, {2.0f, 2.4f, 1});
}

void BuildSmilePoster(engine::Runtime& rt, GameObject& model) {
  BuildPoster(rt, model, StudioDecoration::SmilePoster, "#b39dff");
}

void BuildToothPoster(engine::Runtime& rt, GameObject& model) {
  BuildPoster(rt, model, StudioDecoration::ToothPoster, "#7cc8f5");
}

void BuildMonstera(engine::Runtime& rt, GameObject& model) {
  // The outline is a list of radius and height pairs turned around the upright axis. Starting and
  // ending at radius 0 closes the pot at the bottom and the top.
  Part(rt, model, "Pot", meshes::Lathe({{0, -0.7f}, {0.5f, -0.7f}, {0.65f, 0.5f}, {0.7f, 0.6f}, {0, 0.6f}}, 28),
       Lit("Big Pot", "#ff8fb1", 0.4f), {0, 0, 0});
  const auto leaf = Lit("Monstera Leaf", "#3fbf7f", 0.45f);
  const Vector3 spots[] = {
      {0, 1.7f, 0}, {-0.6f, 1.3f, 0.1f}, {0.6f, 1.4f, -0.1f}, {-0.3f, 2.2f, 0}, {0.4f, 2.1f, 0.1f}};
  // The leaves are spheres of radius 0.5 squashed to half sizes of 0.6, 0.35 and 0.25, and they
  // share one material.
  for (const Vector3& spot : spots)
    Part(rt, model, "Leaf", meshes::Sphere(0.5f, 18, 12), leaf, spot, {1.2f, 0.7f, 0.5f});
}

void BuildFloorLamp(engine::Runtime& rt, GameObject& model) {
  const auto metal = Lit("Lamp Metal", "#7d6f99", 0.8f);
  Part(rt, model, "Base", meshes::Lathe({{0, 0}, {0.45f, 0}, {0.4f, 0.12f}, {0, 0.12f}}, 24), metal, {0, 0, 0});
  Part(rt, model, "Pole", meshes::Capsule(0.06f, 3.4f), metal, {0, 1.7f, 0});
  auto shade = Lit("Lamp Shade", "#ffd54a", 0.5f);
  // The emission colour makes the shade look lit whatever light falls on it.
  shade->SetColor(engine::Material::kEmissionColor, Color::Hex("#7a6420"));
  // The outline starts at radius 0.7 instead of 0, so the shade is open at the bottom and closed
  // at the top.
  Part(rt, model, "Shade", meshes::Lathe({{0.7f, 0}, {0.4f, 0.7f}, {0, 0.7f}}, 24), shade, {0, 3.3f, 0});
}

void BuildFishTank(engine::Runtime& rt, GameObject& model) {
  // One unit high and centred at -0.5, so its top is at height 0. The sand and the water both
  // start just above that, at 0.02.
  Part(rt, model, "Stand", meshes::RoundedBox({2.4f, 1.0f, 1.2f}, 0.1f), Lit("Tank Stand", "#c98b5a", 0.3f),
       {0, -0.5f, 0});
  Part(rt, model, "Sand", meshes::Box({2.2f, 0.2f, 1.0f}), Lit("Sand", "#ffe3a8", 0.2f), {0, 0.12f, 0});
  auto water = engine::MakeLitMaterial("Tank Water", Color(0.6f, 0.85f, 1.0f, 0.45f), 0.9f, 0.9f);
  // The water's colour has an alpha of 0.45, which needs the transparent mode for the sand and
  // fish inside to be seen.
  water->renderMode = engine::RenderMode::Transparent;
  Part(rt, model, "Water", meshes::RoundedBox({2.2f, 1.4f, 1.0f}, 0.08f), water, {0, 0.72f, 0});
  const auto fish = Lit("Fish", "#ff8a3d", 0.7f);
  Part(rt, model, "Fish", meshes::Sphere(0.2f, 16, 10), fish, {-0.3f, 0.8f, -0.2f}, {1.4f, 1, 0.6f});
  Part(rt, model, "Fish", meshes::Sphere(0.16f, 16, 10), Lit("Fish Blue", "#5cb8ff", 0.7f), {0.5f, 1.0f, -0.1f},
       {1.4f, 1, 0.6f});
}

void BuildRug(engine::Runtime& rt, GameObject& model) {
  // Radius and lift of each ring. The discs are all 0.04 thick, so the lifts put their tops at
  // 0.04, 0.05 and 0.06; level tops would flicker where they overlap. The z scale of 0.55 turns
  // the largest from a circle of radius 3 into an oval 1.65 deep.
  const float rings[][2] = {{3.0f, 0}, {2.3f, 0.01f}, {1.5f, 0.02f}};
  const char* colors[] = {"#ff8fb1", "#ffe3ea", "#7fd6bd"};
  for (int i = 0; i < 3; ++i)
    Part(rt, model, "Ring", meshes::Lathe({{0, 0}, {rings[i][0], 0}, {rings[i][0], 0.04f}, {0, 0.04f}}, 40),
         Lit("Rug", colors[i], 0.1f), {0, rings[i][1], 0}, {1, 1, 0.55f});
}

void BuildWallClock(engine::Runtime& rt, GameObject& model) {
  GameObject& rim =
      Part(rt, model, "Rim", meshes::Torus(0.8f, 0.12f, 32, 10), Lit("Clock Rim", "#ff6f7d", 0.6f), {0, 0, 0});
  rim.transform().SetLocalEulerAngles({90, 0, 0});
  GameObject& face = Part(rt, model, "Face", meshes::Lathe({{0, 0}, {0.8f, 0}, {0, 0.02f}}, 32),
                          Lit("Clock Face", "#fffafc", 0.3f), {0, 0, 0.02f});
  // A lathe shape stands along the y axis, so the dial is tipped by a quarter turn to look along
  // negative z, towards the viewer.
  face.transform().SetLocalEulerAngles({-90, 0, 0});
  const auto ink = Lit("Clock Hands", "#4a3b6b", 0.3f);
  // Each hand is a box shifted so that one end sits near the centre: this one runs from y -0.025
  // to 0.425. The other is 0.01 further forward, so they do not share a plane where they cross.
  Part(rt, model, "Hour", meshes::Box({0.08f, 0.45f, 0.04f}), ink, {0, 0.2f, -0.05f});
  Part(rt, model, "Minute", meshes::Box({0.55f, 0.06f, 0.04f}), ink, {0.26f, 0, -0.06f});
}

void BuildToyShelf(engine::Runtime& rt, GameObject& model) {
  // The board is 0.14 thick, so its top is at 0.07. The toys' heights follow from that: the
  // block's centre is at 0.07 + 0.25 and the ball's at 0.07 + 0.3.
  Part(rt, model, "Board", meshes::RoundedBox({2.6f, 0.14f, 0.7f}, 0.05f), Lit("Shelf", "#c98b5a", 0.3f), {0, 0, 0});
  Part(rt, model, "Block", meshes::RoundedBox({0.5f, 0.5f, 0.5f}, 0.08f), Lit("Toy Block", "#7cc8f5"),
       {-0.8f, 0.32f, 0});
  Part(rt, model, "Ball", meshes::Sphere(0.3f), Lit("Toy Ball", "#ffd54a", 0.7f), {0, 0.37f, 0});
  Part(rt, model, "Cone", meshes::Lathe({{0.3f, 0}, {0, 0.7f}}, 20), Lit("Toy Cone", "#b39dff"), {0.8f, 0.07f, 0});
}

// One row of the table below. The id is copied to the decoration's controller, so it has to stay
// with its decoration if rows are reordered. Position and angles, in degrees, are for the outer
// node, not the model inside it.
struct DecorationSpot {
  int id;
  StudioDecoration decoration;
  void (*build)(engine::Runtime&, GameObject&);
  Vector3 position;
  Vector3 euler;
};

// Around the chair, where the open mouth leaves the backdrop in view.
const DecorationSpot kSpots[] = {
    {1, StudioDecoration::SmilePoster, BuildSmilePoster, {3.3f, 4.4f, 13.8f}, {0, 0, 4}},
    {2, StudioDecoration::Monstera, BuildMonstera, {-3.7f, -1.4f, 8}, {0, 0, 0}},
    {3, StudioDecoration::FloorLamp, BuildFloorLamp, {-1.9f, -2.0f, 12}, {0, 0, 0}},
    {4, StudioDecoration::ToothPoster, BuildToothPoster, {-3.0f, 4.6f, 13.8f}, {0, 0, -5}},
    {5, StudioDecoration::Rug, BuildRug, {0, -2.02f, 5}, {0, 0, 0}},
    {6, StudioDecoration::WallClock, BuildWallClock, {0.2f, 6.8f, 13.8f}, {0, 0, 0}},
    {7, StudioDecoration::ToyShelf, BuildToyShelf, {3.4f, 1.9f, 13.5f}, {0, 0, 0}},
    {8, StudioDecoration::FishTank, BuildFishTank, {3.0f, -1.0f, 11}, {0, -15, 0}},
};

std::string DecorationName(StudioDecoration decoration) {
  for (const EnumName<StudioDecoration>& entry : EnumNames(decoration))
    if (entry.value == decoration) return std::string(entry.name);
  // Used when the value has no entry among the enum's names, so the object still gets a readable
  // name.
  return "Decoration";
}

void AddDecorations(engine::Runtime& runtime) {
  GameObject* studio = runtime.Find("Studio");
  // Reuses a studio object that is already in the scene and makes one only when none is found.
  GameObject& parent = studio != nullptr ? *studio : runtime.CreateObject("Studio");
  for (const DecorationSpot& spot : kSpots) {
    GameObject& decoration = runtime.CreateObject("Decoration " + DecorationName(spot.decoration), &parent.transform());
    decoration.transform().SetPosition(spot.position);
    decoration.transform().SetEulerAngles(spot.euler);
    // The model is a node of its own below the one with the controller, so a change made to the
    // target leaves the controller's node as it was.
    GameObject& model = runtime.CreateObject("Model", &decoration.transform());
    spot.build(runtime, model);
    auto& controller = decoration.AddComponent<StudioUpgradeSpriteController>();
    controller.id = spot.id;
    controller.target = &model;
  }
}

void PaintUpgradePictures(StudioUpgradesConfig& config) {
  // Fills in every upgrade's sprite from the decoration it names; upgrades with the same
  // decoration share one image.
  for (StudioUpgrade& upgrade : config.Upgrades)
    upgrade.upgradeSprite = engine::ui::SpriteOf(PictureImage(upgrade.upgradePicture));
}

// ---------------------------------------------------------------------------------- window

void AddUpgradedWindow(engine::Runtime& runtime, GameObject& canvas) {
  runtime.Build([&canvas](engine::Runtime& rt, engine::Transform*) -> GameObject& {
    GameObject& root = engine::ui::CreateElement(rt, "StudioUpgradedWindow", canvas);
    GameObject& card = AddWindowFrame(rt, root, {900, 1180});
    AddLabel(rt, card, "Title", "STUDIO UPGRADE!", {0, 470}, {800, 120}, 84, kInk);
    AddLabel(rt, card, "Subtitle", "Your studio got something new", {0, 380}, {780, 70}, 44, kSoftInk);
    // Added before the reward pictures so that the rays lie behind them.
    engine::ui::Image& ray = AddPicture(rt, card, "GodRay", GodRaySprite(), {0, 60}, {760, 760});
    ray.gameObject().AddComponent<StudioUpgradedGodRay>();

    auto& window = root.AddComponent<StudioUpgradedWindow>();
    GameObject& single = engine::ui::CreateElement(rt, "SingleReward", card);
    // Both reward layouts stretch over the whole card, so their pictures are placed from the
    // card's centre and the two lie on top of each other.
    single.GetComponent<engine::ui::RectTransform>()->Stretch();
    window.singleRewardWindow = &single.AddComponent<engine::ui::CanvasGroup>();
    // Made without a sprite, because which upgrade it shows is not known while building. The
    // window keeps the pointer for filling it in later.
    window.upgradeImage_single = &AddPicture(rt, single, "Picture", nullptr, {0, 60}, {440, 440});
    GameObject& both = engine::ui::CreateElement(rt, "DoubleReward", card);
    both.GetComponent<engine::ui::RectTransform>()->Stretch();
    window.doubleRewardWindow = &both.AddComponent<engine::ui::CanvasGroup>();
    // The double layout starts invisible; otherwise it would show over the single one.
    window.doubleRewardWindow->SetAlpha(0);
    // Pictures 340 wide at -190 and 190 leave a gap of 40 units in the middle, where the plus sign
    // stands.
    window.upgradeImage_multiple1 = &AddPicture(rt, both, "Picture1", nullptr, {-190, 60}, {340, 340});
    window.upgradeImage_multiple2 = &AddPicture(rt, both, "Picture2", nullptr, {190, 60}, {340, 340});
    AddLabel(rt, both, "Plus", "+", {0, 60}, {80, 100}, 90, kPink);

    engine::ui::Text& doubled = AddLabel(rt, card, "RewardDoubled", "DOUBLED!", {0, -250}, {600, 100}, 72, kCoral);
    window._rewardDoubledLabel = &doubled.gameObject();
    // Sits at the same spot as the doubled label above, so showing both at once would overlap
    // them. The leading spaces in the caption shift the words right, away from the play icon at x
    // -250.
    engine::ui::Button& twice =
        AddPillButton(rt, card, "StudioDoubleButton", "  x2 UPGRADE", kMint, {0, -250}, {640, 160});
    AddPicture(rt, twice.gameObject(), "Play", engine::ui::IconSprite(engine::ui::Icon::Play, 96, Color::White()),
               {-250, 2}, {56, 56});
    window._doubleRewardButton = &twice.gameObject();
    engine::ui::Button& claim = AddPillButton(rt, card, "StudioClaimButton", "CLAIM", kPink, {0, -440});
    // The window component must be on the root before this line, since the pointer found is
    // dereferenced straight away.
    BindToWindow(claim, *root.GetComponent<Window>(), false);
    return root;
  });
}

}  // namespace

GameObject& BuildStudioUpgradeBar(GameObject& slot) {
  engine::Runtime& rt = slot.runtime();
  return rt.Build([&slot](engine::Runtime& r, engine::Transform*) -> GameObject& {
    GameObject& bar = engine::ui::CreateElement(r, "StudioUpgradeBar", slot);
    engine::ui::PlaceElement(bar, {0.5f, 0.5f}, {0, 0}, {640, 120});
    AddPanel(r, bar, "Track", {60, 0}, {495, 96}, 47, Color::Hex("#ffffffd9"), false, 6, kCardEdge);
    // Starts 80 wide, a little over twice the corner radius of 37, so even the shortest fill is a
    // full pill. At 76 high it leaves 10 units above and below inside the track.
    GameObject& fill = AddPanel(r, bar, "Fill", {0, 0}, {80, 76}, 37, kMint).gameObject();
    auto* rect = fill.GetComponent<engine::ui::RectTransform>();
    // Grows to the right from the track's left end.
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->SetPivot({0, 0.5f});
    // Measured from the bar's left edge at -320. The track is 495 wide around x 60, so it starts
    // at -187.5, which is 132.5 in; 10 more give the same margin as above and below. Change this
    // along with the track's size or place.
    rect->SetAnchoredPosition({142.5f, 0});
    fill.AddComponent<StudioUpgradeProgressBarController>();
    AddLabel(r, bar, "Percent", "0%", {60, 2}, {300, 80}, 50, kInk)
        .gameObject()
        .AddComponent<StudioUpgradeProgressLabelController>();
    // The disc spans x -310 to -190 and so ends just short of the track's left end at -187.5.
    engine::ui::Image& badge =
        AddPicture(r, bar, "Badge", engine::ui::CircleSprite(128, kLilac), {-250, 0}, {120, 120});
    AddPicture(r, badge.gameObject(), "Star", engine::ui::IconSprite(engine::ui::Icon::Star, 96, Color::White()),
               {0, 0}, {72, 72});
    return bar;
  });
}

void AddStudioUpgrades(engine::Runtime& runtime) {
  // The upgrades config must be bound in the container by now. Its sprites are filled in first so
  // that they are ready when an upgrade is shown.
  PaintUpgradePictures(runtime.container().Resolve<StudioUpgradesConfig>());
  // The views before the controller, so that they hear the upgrades it replays when first enabled.
  AddDecorations(runtime);
  // The window gets a canvas of its own, so its sorting order can be set apart from the other
  // screens.
  AddUpgradedWindow(runtime,
                    engine::ui::CreateCanvas(runtime, "StudioUpgradedCanvas", kStudioUpgradedWindowSortingOrder));
  runtime.CreateObject("Studio Upgrades").AddComponent<StudioUpgradesController>();
}

}  // namespace game::content
