/*
 * Builds procedural meshes and measures the geometry that comes out: winding, normals, bounds and
 * joined edges. One table pairs each builder with its expected half size and whether its surface
 * is closed, and two tests walk that table, so a new row is covered by both. The remaining tests
 * take single operations, namely clamped rounding, appending, marking a mesh changed and
 * transforming bounds.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace engine {
namespace {

struct Shape {
  const char* name;
  // Called by each test for itself, so every one works on a freshly built mesh.
  std::function<std::shared_ptr<Mesh>()> build;
  Vector3 extents;  // expected half size of the local bounds
  bool closed;      // no open edges
};

std::vector<Shape> Shapes() {
  // Captured by value in the Sweep row, because that builder runs after this function has
  // returned.
  const auto circle = meshes::CircleSection(0.2f, 12);
  return {
      {"RoundedBox",
       [] {
         return meshes::RoundedBox({1, 2, 3}, 0.2f, 3);
       },
       {0.5f, 1, 1.5f},
       true},
      {"Box",
       [] {
         return meshes::Box({2, 1, 0.5f});
       },
       {1, 0.5f, 0.25f},
       true},
      {"Sphere", [] { return meshes::Sphere(0.5f, 20, 12); }, {0.5f, 0.5f, 0.5f}, true},
      {"Capsule", [] { return meshes::Capsule(0.25f, 2, 16, 5); }, {0.25f, 1, 0.25f}, true},
      {"Torus", [] { return meshes::Torus(1, 0.25f, 24, 12); }, {1.25f, 0.25f, 1.25f}, true},
      {"Lathe",
       [] {
         // The doubled profile points have no length between them. `Lathe` must not emit triangles
         // there, since one without area fails the winding test.
         return meshes::Lathe({{0, 0}, {1, 0}, {1, 0}, {1, 2}, {1, 2}, {0, 2}}, 16);
       },
       {1, 1, 1},
       true},
      {"Sweep",
       [circle] {
         return meshes::Sweep(circle, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
       },
       {0.2f, 0.2f, 1},
       false},
      {"Plane", [] { return meshes::Plane(2, 4); }, {1, 0, 2}, false},
  };
}

// Edges keyed by rounded end positions, so seams with duplicated vertices still count as joined.
using Corner = std::tuple<long, long, long>;
Corner Key(const Vector3& p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

TEST(MeshBuilders, EveryShapeIsWoundOutwardWithUnitNormalsAndExpectedBounds) {
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    auto mesh = shape.build();
    ASSERT_GT(mesh->TriangleCount(), 0u);
    ASSERT_EQ(mesh->normals.size(), mesh->VertexCount());
    ASSERT_EQ(mesh->uvs.size(), mesh->VertexCount());
    for (const Vector3& n : mesh->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    // Outward = corners clockwise seen from outside: the formula cross product follows the normals.
    int inward = 0;
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
      const Vector3 &a = mesh->positions[mesh->indices[i]], &b = mesh->positions[mesh->indices[i + 1]],
                    &c = mesh->positions[mesh->indices[i + 2]];
      const Vector3 normal =
          mesh->normals[mesh->indices[i]] + mesh->normals[mesh->indices[i + 1]] + mesh->normals[mesh->indices[i + 2]];
      // Summing the corner normals suits smooth and flat shading alike. Zero counts as inward too,
      // which catches triangles without area.
      if (glm::dot(glm::cross(b - a, c - a), normal) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
    const Bounds& bounds = mesh->LocalBounds();
    EXPECT_NEAR(bounds.extents.x, shape.extents.x, 1e-3f);
    EXPECT_NEAR(bounds.extents.y, shape.extents.y, 1e-3f);
    EXPECT_NEAR(bounds.extents.z, shape.extents.z, 1e-3f);
  }
}

TEST(MeshBuilders, ClosedShapesHaveNoOpenEdges) {
  for (const Shape& shape : Shapes()) {
    if (!shape.closed) continue;
    SCOPED_TRACE(shape.name);
    auto mesh = shape.build();
    std::map<std::pair<Corner, Corner>, int> edges;
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3)
      for (int e = 0; e < 3; ++e) {
        Corner a = Key(mesh->positions[mesh->indices[i + e]]), b = Key(mesh->positions[mesh->indices[i + (e + 1) % 3]]);
        // Neighbouring triangles run along their common edge in opposite directions; ordering the
        // ends gives both the same key.
        if (b < a) std::swap(a, b);
        ++edges[{a, b}];
      }
    // In a closed surface each edge belongs to exactly two triangles. One use means a hole, and
    // more than two means surfaces stuck together, so both are counted.
    int open = 0;
    for (const auto& [edge, uses] : edges)
      if (uses != 2) ++open;
    EXPECT_EQ(open, 0);
  }
}

// A radius of 5 is cut to 0.2 / 2 = 0.1, so the rounding cannot push the box beyond the size asked
// for.
TEST(MeshBuilders, RoundingIsClampedToHalfTheSmallestSide) {
  auto mesh = meshes::RoundedBox({1, 0.2f, 1}, 5);
  EXPECT_NEAR(mesh->LocalBounds().extents.y, 0.1f, 1e-4f);
  EXPECT_NEAR(mesh->LocalBounds().extents.x, 0.5f, 1e-4f);
}

TEST(Mesh, AppendMovesTrianglesAndCanStartASubMesh) {
  Mesh combined;
  auto box = meshes::Box({1, 1, 1});
  combined.Append(*box);
  // The last argument starts a new submesh; without it the triangles would extend the first. The
  // moved box reaches 3 + 0.5 = 3.5 in x, and its doubled height reaches 1 in y.
  combined.Append(*box, TRS({3, 0, 0}, Euler(0, 90, 0), {1, 2, 1}), true);
  EXPECT_EQ(combined.VertexCount(), box->VertexCount() * 2);
  ASSERT_EQ(combined.SubMeshCount(), 2u);
  EXPECT_EQ(combined.GetSubMesh(1).firstIndex, box->indices.size());
  EXPECT_EQ(combined.GetSubMesh(1).indexCount, box->indices.size());
  EXPECT_EQ(combined.GetSubMesh(2).indexCount, 0u) << "slots past the last run draw nothing";
  EXPECT_NEAR(combined.LocalBounds().Max().x, 3.5f, 1e-4f);
  EXPECT_NEAR(combined.LocalBounds().Max().y, 1.0f, 1e-4f);
  // The uneven scale would change the length of some normals, so `Append` has to leave them at
  // unit length.
  for (const Vector3& n : combined.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

TEST(Mesh, MarkChangedGrowsTheVersionAndRecomputesBounds) {
  auto mesh = meshes::Quad();
  const auto before = mesh->Version();
  // Positions are edited directly, which the mesh cannot notice; `MarkChanged` is what refreshes
  // the bounds. The quad's half size of 0.5 becomes 2.
  for (Vector3& p : mesh->positions) p *= 4.0f;
  mesh->MarkChanged();
  EXPECT_GT(mesh->Version(), before);
  EXPECT_NEAR(mesh->LocalBounds().extents.x, 2.0f, 1e-5f);
}

TEST(Bounds, TransformedHoldsEveryMovedCorner) {
  const Bounds box{{0, 0, 0}, {1, 2, 3}};
  const Bounds moved = box.Transformed(TRS({10, 0, 0}, Euler(0, 90, 0), {1, 1, 1}));
  // A quarter turn about y swaps the x and z extents.
  EXPECT_NEAR(moved.center.x, 10, 1e-4f);
  EXPECT_NEAR(moved.extents.x, 3, 1e-4f);
  EXPECT_NEAR(moved.extents.z, 1, 1e-4f);
  // Just inside the moved box, which spans 7 to 13 in x; the next point fails on z alone, as 1.5
  // exceeds the new half depth of 1.
  EXPECT_TRUE(moved.Contains({12.9f, 1.9f, 0.9f}));
  EXPECT_FALSE(moved.Contains({10, 0, 1.5f}));
}

}  // namespace
}  // namespace engine
