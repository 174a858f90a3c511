#include "game/content/shaping_content.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/noise.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/content/issue_layers.h"
#include "game/issues/shaping/sharpening.h"
#include "game/issues/shaping/sharpening_fragment.h"
#include "game/teeth/teeth.h"

namespace game::content {

using engine::Color;
using engine::Vector3;

namespace {

constexpr int kPieceShapes = 3;
// A piece's drawn radius against the spacing: well over half, so the lump reads as one mass.
constexpr float kPieceLook = 0.95f;

// Rough pebbles at their size in the world, shared by every shaping tooth.
const std::shared_ptr<engine::Mesh>& PieceMesh(int variant) {
  static const std::array<std::shared_ptr<engine::Mesh>, kPieceShapes> kPieces = [] {
    constexpr float radius = kShapingSpacing * kPieceLook;
    std::array<std::shared_ptr<engine::Mesh>, kPieceShapes> pieces;
    for (int v = 0; v < kPieceShapes; ++v) {
      auto mesh = engine::meshes::Sphere(radius, 10, 7);
      for (Vector3& p : mesh->positions) {
        const float bump =
            engine::Noise::Perlin(p.x / radius * 1.3f + 5.7f * static_cast<float>(v), p.y / radius + p.z);
        p *= 0.9f + 0.2f * bump;
      }
      mesh->normals.clear();
      mesh->RecalculateNormals();
      mesh->name = "Shaping Piece " + std::to_string(v);
      mesh->MarkChanged();
      pieces[static_cast<std::size_t>(v)] = std::move(mesh);
    }
    return pieces;
  }();
  return kPieces[static_cast<std::size_t>(variant % kPieceShapes)];
}

// The excess enamel before the stage starts it blinking: a creamy, slightly yellowed bulge.
const std::shared_ptr<engine::Material>& Excess() {
  static const auto kExcess = engine::MakeLitMaterial("Excess Enamel", Color::Hex("#f6e7b8"), 0.55f, 0.45f);
  return kExcess;
}

// A lump of two close-packed layers in spacing units (x across, y up, z outward), without the
// pieces that would have too few neighbours to stay on: every authored piece has at least ten.
const std::vector<Vector3>& LumpLattice() {
  static const std::vector<Vector3> kLattice = [] {
    constexpr int kAcross = 5, kUp = 4, kLayers = 2;
    std::vector<Vector3> points;
    for (int layer = 0; layer < kLayers; ++layer)
      for (int row = 0; row < kUp; ++row)
        for (int column = 0; column < kAcross; ++column)
          points.push_back(
              {static_cast<float>(column) + 0.5f * static_cast<float>(row % 2) + 0.5f * layer,
               static_cast<float>(row) * std::sqrt(3.0f) / 2 + static_cast<float>(layer) * std::sqrt(3.0f) / 6,
               static_cast<float>(layer) * std::sqrt(2.0f / 3)});
    for (bool trimmed = true; trimmed;) {
      trimmed = false;
      for (std::size_t i = 0; i < points.size(); ++i) {
        int neighbours = 0;
        for (std::size_t j = 0; j < points.size(); ++j)
          if (j != i && glm::distance(points[i], points[j]) < kShapingSupportReach) ++neighbours;
        if (neighbours <= SharpeningFragment::kSupportNeeded) {
          points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
          trimmed = true;
          break;
        }
      }
    }
    Vector3 mean{0, 0, 0};
    for (const Vector3& p : points) mean += p;
    mean /= static_cast<float>(points.size());
    for (Vector3& p : points) p -= Vector3(mean.x, mean.y, 0);
    return points;
  }();
  return kLattice;
}

struct PiecePlacement {
  Vector3 anchor;  // in the view's space: where the lump sits on the tooth
  Vector3 offset;  // from there, in world units: the piece's place in the lump
  float roll = 0;
  int variant = 0;
};

// The look of the piece at `index`: turned by the golden angle from its neighbour and of the next
// shape, so the lump looks rough without a draw from the game's generator (its sequence stays the
// same whatever the teeth carry).
PiecePlacement Placed(const Vector3& anchor, const Vector3& offset, int index) {
  return {anchor, offset, std::fmod(137.5f * static_cast<float>(index), 360.0f), index % kPieceShapes};
}

// Lays the pieces once the view shows in the mouth, where the tooth's scale is final: the pieces'
// node undoes it, so every piece is at world scale 1.
class ShapingPieces : public engine::Component {
 public:
  Sharpening* sharpening = nullptr;
  std::vector<PiecePlacement> excess, proper;
  std::shared_ptr<engine::Material> enamel;

  void OnEnable() override {
    if (_laid || gameObject().GetComponentInParent<Teeth>() != nullptr) return;
    _laid = true;
    gameObject().runtime().Build([this](engine::Runtime& runtime, engine::Transform*) -> engine::GameObject& {
      const float scale = transform().LossyScale().x;
      engine::GameObject& node = runtime.CreateObject("Pieces", &transform());
      node.transform().SetLocalScale(Vector3(1 / scale));
      for (const PiecePlacement& placement : excess)
        sharpening->toBePeeledFragments.push_back(&Piece(runtime, node, placement, scale, Excess()));
      for (const PiecePlacement& placement : proper)
        sharpening->toStayFragments.push_back(&Piece(runtime, node, placement, scale, enamel));
      return gameObject();
    });
    std::vector<PiecePlacement>().swap(excess);
    std::vector<PiecePlacement>().swap(proper);
  }

 private:
  SharpeningFragment& Piece(engine::Runtime& runtime, engine::GameObject& node, const PiecePlacement& placement,
                            float scale, const std::shared_ptr<engine::Material>& look) {
    engine::GameObject& object = runtime.CreateObject("Piece", &node.transform());
    object.SetLayer(engine::Layers::kFragments);
    // In the node's space one unit is one world unit, so the view's anchor grows by its scale.
    object.transform().SetLocalPosition(placement.anchor * scale + placement.offset);
    // Forward into the tooth: the pieces jump out of it.
    object.transform().SetLocalRotation(engine::Euler(0, 0, placement.roll));
    object.AddComponent<engine::MeshRenderer>(PieceMesh(placement.variant), look);
    object.AddComponent<engine::SphereCollider>(kShapingSpacing * kShapingSupportReach / 3);
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    return object.AddComponent<SharpeningFragment>();
  }

  bool _laid = false;
};

}  // namespace

Sharpening& BuildShaping(engine::Runtime& runtime, engine::GameObject& shapingView, const ShapingLayout& layout) {
  ConfigureIssueLayers();
  Sharpening* sharpening = nullptr;
  runtime.Build([&](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
    rt.CreateObject("Crown", &shapingView.transform()).AddComponent<engine::MeshRenderer>(layout.crown, layout.enamel);
    auto& pieces = shapingView.AddComponent<ShapingPieces>();
    sharpening = &shapingView.AddComponent<Sharpening>();
    pieces.sharpening = sharpening;
    pieces.enamel = layout.enamel;

    // The lump bulges from the face's upper half, toward the biting edge, a little off centre.
    const float front = -layout.crownSize.z * 0.5f;
    const Vector3 lumpCentre{layout.crownSize.x * 0.08f, layout.crownSize.y * 0.18f, front};
    const float layerLift = kShapingSpacing * kPieceLook * 0.6f;
    for (const Vector3& p : LumpLattice())
      pieces.excess.push_back(Placed(lumpCentre, Vector3(p.x, p.y, -p.z) * kShapingSpacing + Vector3(0, 0, -layerLift),
                                     static_cast<int>(pieces.excess.size())));
    // The proper enamel under the lump: one layer all but flush with the face, what the file should
    // spare; it barely shows once the lump is gone.
    for (int row = -1; row <= 1; ++row)
      for (int column = -2; column <= 2; ++column)
        pieces.proper.push_back(
            Placed(lumpCentre, Vector3(static_cast<float>(column), static_cast<float>(row), 0.6f) * kShapingSpacing,
                   static_cast<int>(pieces.proper.size())));
    return shapingView;
  });
  return *sharpening;
}

}  // namespace game::content
