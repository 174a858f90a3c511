/*
 * Builds the objects engraving is played with, from the surface on a tooth to the gems set into
 * it. A tooth gets a view with a thin collider for the placing ray to hit and an anchor for a
 * pattern, and the pattern and default gem are registered as templates so they can be made later
 * by name. The ray is mounted on the tool's tip, and the button panel starts out hidden.
 * Throughout, local -z points out of the tooth's face toward the camera. Pattern data, the gem
 * mesh and the marker sprite are static and shared, while scene objects are made anew on each
 * call.
 */
#include "game/content/engraving_content.h"

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "game/content/issue_layers.h"
#include "game/issues/engraving/engraving.h"
#include "game/issues/engraving/engraving_button_accept.h"
#include "game/issues/engraving/engraving_button_reset.h"
#include "game/issues/engraving/engraving_tool_raycaster.h"
#include "game/issues/engraving/engraving_view.h"
#include "game/issues/engraving/gem_spot.h"
#include "game/issues/engraving/gem_view.h"
#include "game/issues/skin_choice.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The slab the placing ray meets, on the crown's face.
constexpr float kSlabDepth = 0.02f;
// Markers float just off the face so they never sink into it.
constexpr float kMarkerLift = 0.003f;
constexpr float kMarkerSize = 0.042f;  // world units across
// A gem's visible size and the much smaller ball that stops another gem landing on it: small, so a
// second try beside a near miss is not blocked.
constexpr float kGemRadius = 0.026f;
constexpr float kGemBlockRadius = 0.008f;
// How far behind the tip, toward the camera, the placing ray starts.
constexpr float kRayStartBack = 0.15f;

// The gem used until a gem skin is chosen: white, each copy tinted one of these at random.
const std::vector<Color>& DefaultGemTints() {
  // Callers that pass this list to BuildGem hand over a copy, so the move made there leaves the
  // shared list intact.
  static const std::vector<Color> tints = {Color::Hex("#ff6fa8"), Color::Hex("#7fd8ff"), Color::Hex("#b88cff"),
                                           Color::Hex("#7cf5c8"), Color::Hex("#fff27a")};
  return tints;
}

// A brilliant cut: a flat table facing out along +z, a crown and a pointed pavilion behind it.
const std::shared_ptr<engine::Mesh>& GemMesh() {
  static const auto mesh = [] {
    const float r = kGemRadius;
    // The profile is pairs of radius and height, spun round the y axis in 8 sides. With a radius
    // of 0.026 the point lies 0.0234 below the widest ring and the top about 0.012 above it.
    auto cut = engine::meshes::Lathe({{0, -r * 0.9f}, {r, 0}, {r * 0.62f, r * 0.42f}, {0, r * 0.46f}}, 8);
    cut->name = "Gem Cut";
    return cut;
  }();
  return mesh;
}

std::shared_ptr<engine::Material> GemMaterial(const Color& color) {
  auto material = engine::MakeLitMaterial("Gem", color, 1.0f, 1.0f);
  // A glow of 35% of the stone's own colour keeps it from going dark in shade; white gives 0.35 in
  // each channel.
  material->SetColor(engine::Material::kEmissionColor, Color(color.r * 0.35f, color.g * 0.35f, color.b * 0.35f));
  return material;
}

// The mesh is shared between gems, but each call makes its own material.
GameObject& BuildDefaultGem(engine::Runtime& runtime, Transform* parent) {
  // The cut's axis is its y: turned so the table faces out of the surface.
  return BuildGem(runtime, parent, SkinChoice::kDefaultGem, GemMesh(), GemMaterial(Color::Hex("#ffffff")),
                  engine::Euler(-90, 0, 0), DefaultGemTints());
}

std::shared_ptr<engine::Sprite> MarkerSprite() {
  static const std::shared_ptr<engine::Sprite> sprite = [] {
    auto ring = engine::ui::RingSprite(64, 12, Color::White());
    // Scales the ring by its pixels: 64 pixels at about 1524 per unit come out 0.042 units across.
    // Change the sprite's size and this 64 together.
    ring->pixelsPerUnit = 64 / kMarkerSize;
    return ring;
  }();
  return sprite;
}

// A round button with a white icon, sliding in from one side of the screen.
template <typename Button>
void AddEngravingButton(engine::Runtime& runtime, GameObject& panel, const char* name, float anchorX,
                        const Color& color, engine::ui::Icon icon, float hidden) {
  GameObject& object = engine::ui::CreateElement(runtime, name, panel);
  // `hidden` is the sideways offset from the anchored edge. The button is 210 wide, so half of it
  // is 105, and an offset of 125 parks it 20 units beyond the edge.
  engine::ui::PlaceElement(object, {anchorX, 0.2f}, {hidden, 0}, {210, 210});
  object.AddComponent<engine::ui::Image>().SetSprite(engine::ui::CircleSprite(224, color));
  object.AddComponent<engine::ui::Button>();
  GameObject& picture = engine::ui::CreateElement(runtime, "Icon", object);
  engine::ui::PlaceElement(picture, {0.5f, 0.5f}, {0, 0}, {120, 120});
  auto& image = picture.AddComponent<engine::ui::Image>();
  image.SetSprite(engine::ui::IconSprite(icon, 128, Color::White()));
  // The icon covers the middle of the disc, so it must not take the touch meant for the button
  // under it.
  image.SetRaycastTarget(false);
  object.AddComponent<Button>();
}

}  // namespace

// The closest pair is in the heart, from (0.045, 0.05) to (0.065, -0.01), about 0.063 apart; a new
// pattern has to keep its spots clear of the scoring distance too. The list is static because the
// registered templates hold references into it.
const std::vector<EngravingPattern>& EngravingPatterns() {
  // Neighbouring spots lie farther apart than a gem scores, so a gem never counts for two.
  static const std::vector<EngravingPattern> patterns = {
      {"Line", "Engraving Line", {{0, -0.07f}, {0, 0}, {0, 0.07f}}},
      {"Triangle", "Engraving Triangle", {{-0.055f, -0.045f}, {0.055f, -0.045f}, {0, 0.05f}}},
      {"Diamond", "Engraving Diamond", {{0, -0.075f}, {-0.055f, 0}, {0.055f, 0}, {0, 0.075f}}},
      {"Heart",
       "Engraving Heart",
       {{-0.045f, 0.05f}, {0.045f, 0.05f}, {-0.065f, -0.01f}, {0.065f, -0.01f}, {0, -0.07f}}},
  };
  return patterns;
}

GameObject& BuildEngravingPattern(engine::Runtime& runtime, Transform* parent, const EngravingPattern& pattern) {
  return runtime.Build(
      [&pattern](engine::Runtime& rt, Transform* under) -> GameObject& {
        GameObject& root = rt.CreateObject(pattern.templateName, under);
        for (const Vector2& at : pattern.spots) {
          // The spot itself stays in the pattern's plane; only its child marker is lifted, so the
          // lift does not shift the place a gem is aimed at.
          GameObject& spot = rt.CreateObject("GemSpot", &root.transform());
          spot.transform().SetLocalPosition({at.x, at.y, 0});
          GameObject& marker = rt.CreateObject("Marker", &spot.transform());
          marker.transform().SetLocalPosition({0, 0, -kMarkerLift});
          auto& sprite = marker.AddComponent<engine::SpriteRenderer>();
          sprite.sprite = *MarkerSprite();
          sprite.sortingOrder = 2;
          spot.AddComponent<GemSpot>();
        }
        // Added after the spots, so it finds them all when it wakes.
        root.AddComponent<EngravingView>().id = pattern.id;
        return root;
      },
      parent);
}

GameObject& BuildEngravingView(engine::Runtime& runtime, Transform& tooth, const std::shared_ptr<engine::Mesh>& shape,
                               const Vector3& size) {
  // Runs each time a view is built, before anything is put on the engraving layer, so it has to
  // bear being repeated.
  ConfigureIssueLayers();
  return runtime.Build(
      [&shape, &size](engine::Runtime& rt, Transform* under) -> GameObject& {
        GameObject& view = rt.CreateObject("Engravings", under);
        GameObject& surface = rt.CreateObject("Surface", &view.transform());
        surface.SetLayer(engine::Layers::kCanvasEngraving);
        // The surface reuses the crown's own mesh and size, so it lies exactly over the tooth;
        // only the collider is simplified to a flat slab.
        surface.AddComponent<engine::MeshRenderer>(shape, SkinChoice::DefaultToothMaterial());
        auto& slab = surface.AddComponent<engine::BoxCollider>(Vector3(size.x, size.y, kSlabDepth));
        // Shifts the slab back by half its depth so its outer side is flush with the crown's
        // front. For a crown 0.2 deep the centre is at -0.09 and the slab spans -0.1 to -0.08.
        slab.SetCenter({0, 0, -size.z * 0.5f + kSlabDepth * 0.5f});

        GameObject& spawn = rt.CreateObject("PatternSpot", &view.transform());
        // On the front face, raised from the middle by 8% of the crown's height toward the biting
        // edge: 0.024 for a height of 0.3.
        spawn.transform().SetLocalPosition({0, size.y * 0.08f, -size.z * 0.5f});
        auto& engraving = view.AddComponent<Engraving>();
        // Both transforms belong to children of this view, so the pointers stay within one
        // hierarchy.
        engraving.viewSpawnTramsform = &spawn.transform();
        engraving.gemCanvasTransform = &surface.transform();
        return view;
      },
      &tooth);
}

void AddEngraverRay(engine::Runtime& runtime, Transform& tip) {
  GameObject& ray = runtime.CreateObject("PlacingRay", &tip);
  // Being a child of the tip, the ray follows the tool; the step back lets it begin in front of
  // the slab even when the tip is touching the face.
  ray.transform().SetLocalPosition({0, 0, -kRayStartBack});
  ray.AddComponent<EngravingToolRaycaster>();
}

GameObject& BuildEngravingButtons(engine::Runtime& runtime, GameObject& canvas) {
  return runtime.Build([&canvas](engine::Runtime& rt, Transform*) -> GameObject& {
    GameObject& panel = engine::ui::CreateElement(rt, "EngravingButtons", canvas);
    panel.GetComponent<engine::ui::RectTransform>()->Stretch();
    auto& group = panel.AddComponent<engine::ui::CanvasGroup>();
    // The panel covers the whole canvas, so being transparent is not enough: it must also refuse
    // input and let touches through, or it would block the play beneath it while hidden.
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    // The sign of the offset matches the anchored side: +125 pushes Accept out past the right edge
    // and -125 pushes Reset out past the left.
    AddEngravingButton<EngravingButtonAccept>(rt, panel, "EngravingAcceptButton", 1, Color::Hex("#3fcf8e"),
                                              engine::ui::Icon::Check, 125);
    AddEngravingButton<EngravingButtonReset>(rt, panel, "EngravingResetButton", 0, Color::Hex("#ff8a7a"),
                                             engine::ui::Icon::ArrowLeft, -125);
    // Added once both buttons exist beneath it.
    panel.AddComponent<EngravingButtonsPanel>();
    return panel;
  });
}

// Takes the mesh, material and tints by value and moves them into the new gem. The builder lambda
// can therefore use them only once, and a template must call this function afresh for each gem, as
// BuildDefaultGem does.
GameObject& BuildGem(engine::Runtime& runtime, Transform* parent, const std::string& name,
                     std::shared_ptr<engine::Mesh> stone, std::shared_ptr<engine::Material> material,
                     const engine::Quaternion& stoneRotation, std::vector<Color> tints) {
  return runtime.Build(
      [&](engine::Runtime& rt, Transform* under) -> GameObject& {
        GameObject& gem = rt.CreateObject(name, under);
        gem.SetLayer(engine::Layers::kEngraving);
        // The collider is on the root and the stone on a child, so moving or turning the stone
        // leaves the blocking ball where the gem was set.
        gem.AddComponent<engine::SphereCollider>(kGemBlockRadius);
        GameObject& part = rt.CreateObject("Stone", &gem.transform());
        part.transform().SetLocalRotation(stoneRotation);
        auto& renderer = part.AddComponent<engine::MeshRenderer>(std::move(stone), std::move(material));
        // Without tints the component is left out and the stone keeps the colour of its material,
        // which suits stones with a look of their own.
        if (!tints.empty()) part.AddComponent<GemRandomColor>().MaterialColors = std::move(tints);
        gem.AddComponent<GemView>().attachedView = &renderer;
        return gem;
      },
      parent);
}

// Makes each pattern, and the default gem, available by name. The gem's template and the objects
// it builds share the name SkinChoice::kDefaultGem.
void RegisterEngravingTemplates(engine::Runtime& runtime) {
  for (const EngravingPattern& pattern : EngravingPatterns())
    runtime.RegisterTemplate(pattern.templateName, [&pattern](engine::Runtime& rt, Transform* parent) -> GameObject& {
      return BuildEngravingPattern(rt, parent, pattern);
    });
  runtime.RegisterTemplate(SkinChoice::kDefaultGem, BuildDefaultGem);
}

}  // namespace game::content
