#include "game/content/grills_content.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/content/issue_layers.h"
#include "game/content/speck_burst.h"
#include "game/issues/grills/golden_grills.h"
#include "game/issues/grills/golden_grills_fragment.h"
#include "game/issues/skin_choice.h"
#include "game/teeth/teeth.h"

namespace game::content {

using engine::GameObject;
using engine::Vector3;

namespace {

// A tile's thickness, and how far it stands proud of the enamel.
constexpr float kTileThickness = 0.018f;
constexpr float kProud = 0.006f;
// Tiles overlap their neighbours a little, so the finished shell shows no seams.
constexpr float kTileOverlap = 1.12f;
// A tile's trigger covers most of the tile, so the tool sprays the few tiles it passes over.
constexpr float kTriggerReach = 0.4f;

struct TilePlacement {
  Vector3 position;  // in the view's space
  Vector3 size;      // the tile's box, already turned to its face
};

// The view's root is turned a half turn about y: a point of the tooth's frame in the view's space.
Vector3 InView(const Vector3& toothPoint) { return {-toothPoint.x, toothPoint.y, -toothPoint.z}; }

std::vector<TilePlacement> TilesOf(const GrillLayout& layout) {
  std::vector<TilePlacement> tiles;
  const Vector3 half = layout.crown * 0.5f;
  const float exposed = layout.crown.y * layout.exposedShare;
  const float width = layout.crown.x / static_cast<float>(layout.columns);
  const float height = exposed / static_cast<float>(layout.rows);
  for (int row = 0; row < layout.rows; ++row)
    for (int column = 0; column < layout.columns; ++column) {
      const float x = -half.x + width * (static_cast<float>(column) + 0.5f);
      const float y = half.y - height * (static_cast<float>(row) + 0.5f);
      tiles.push_back(
          {InView({x, y, -half.z - kProud}), Vector3(width * kTileOverlap, height * kTileOverlap, kTileThickness)});
    }
  const float depth = layout.crown.z * 0.8f;
  for (int column = 0; column < layout.columns; ++column) {
    const float x = -half.x + width * (static_cast<float>(column) + 0.5f);
    tiles.push_back(
        {InView({x, half.y + kProud, -half.z + depth * 0.5f}), Vector3(width * kTileOverlap, kTileThickness, depth)});
  }
  return tiles;
}

std::shared_ptr<engine::Mesh> TileMesh(const Vector3& size) {
  // Grills of one kind of tooth share their tiles' meshes.
  static std::vector<std::pair<Vector3, std::shared_ptr<engine::Mesh>>> meshes;
  for (const auto& [known, mesh] : meshes)
    if (known == size) return mesh;
  const float radius = std::min({size.x, size.y, size.z}) * 0.45f;
  meshes.emplace_back(size, engine::meshes::RoundedBox(size, radius, 2));
  return meshes.back().second;
}

GoldenGrillsFragment& Tile(engine::Runtime& runtime, GameObject& view, const TilePlacement& tile) {
  GameObject& object = runtime.CreateObject("GrillPiece", &view.transform());
  object.SetLayer(engine::Layers::kFragments);
  object.transform().SetLocalPosition(tile.position);
  object.AddComponent<engine::MeshRenderer>(TileMesh(tile.size), SkinChoice::DefaultToothMaterial());
  const float reach = std::max(tile.size.x, tile.size.y) * kTriggerReach;
  object.AddComponent<engine::SphereCollider>(reach);
  return object.AddComponent<GoldenGrillsFragment>();
}

// Lays the tiles once the view first shows in the mouth, just before the grill is enabled with
// them (see the plaque's crust for why not under the teeth template's root).
class GrillShell : public engine::Component {
 public:
  GoldenGrills* grill = nullptr;
  std::vector<TilePlacement> tiles;

  void OnEnable() override {
    if (_laid || gameObject().GetComponentInParent<Teeth>() != nullptr) return;
    _laid = true;
    gameObject().runtime().Build([this](engine::Runtime& runtime, engine::Transform*) -> GameObject& {
      for (const TilePlacement& tile : tiles) grill->grillFragments.push_back(&Tile(runtime, gameObject(), tile));
      return gameObject();
    });
    std::vector<TilePlacement>().swap(tiles);
  }

 private:
  bool _laid = false;
};

void AddFinishedBurst(engine::Runtime& runtime, GameObject& view, GoldenGrills& grill, const GrillLayout& layout) {
  const SpeckBurst gold{.count = 36,
                        .maxParticles = 60,
                        .lifetime = {0.35f, 0.7f},
                        .speed = {0.4f, 1.1f},
                        .size = {0.02f, 0.045f},
                        .gravity = 0.15f,
                        .shapeRadius = 0.06f,
                        .light = engine::Color::Hex("#fff3b0"),
                        .tint = engine::Color::Hex("#ffc83d")};
  grill.finishedBurst = &AddSpeckBurst(runtime, view.transform(), "GoldBurst", gold,
                                       InView({0, layout.crown.y * 0.2f, -layout.crown.z * 0.5f - 0.02f}));
}

}  // namespace

GameObject& BuildGrillView(engine::Runtime& runtime, engine::Transform& tooth, const GrillLayout& layout) {
  ConfigureIssueLayers();
  return runtime.Build(
      [&layout](engine::Runtime& rt, engine::Transform* under) -> GameObject& {
        GameObject& view = rt.CreateObject("GoldenGrill", under);
        view.transform().SetLocalRotation(engine::Euler(0, 180, 0));
        // The shell goes first, so its tiles are in place when the grill is enabled.
        auto& shell = view.AddComponent<GrillShell>();
        auto& grill = view.AddComponent<GoldenGrills>();
        shell.grill = &grill;
        shell.tiles = TilesOf(layout);
        AddFinishedBurst(rt, view, grill, layout);
        return view;
      },
      &tooth);
}

}  // namespace game::content
