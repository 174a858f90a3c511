// Triangle meshes as the game builds them in code: positions, normals, uvs, vertex colours and
// indices, plus the procedural shapes the content is made of (rounded boxes, spheres, capsules,
// lathes, sweeps, tori, planes). CPU side only: the renderer uploads a mesh and uploads it again
// whenever its version grows. Triangles face outward when their corners run clockwise seen from
// outside (left-handed world), so cross(b - a, c - a) points along the outward normal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/render/resource_id.h"

namespace engine {

// An axis-aligned box given by its centre and half size, as renderers report their world bounds.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};

  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  // Grows to hold the point.
  void Encapsulate(const Vector3& point);
  bool Contains(const Vector3& point) const;
  // The box that holds this one after the matrix moved it (all eight corners transformed).
  Bounds Transformed(const Matrix4& matrix) const;
};

// A run of the index list drawn with one material slot of a renderer.
struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class Mesh {
 public:
  std::string name;
  ResourceId id;  // what the renderer caches its buffers by
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;        // one per position; empty means "recalculate"
  std::vector<Vector2> uvs;            // one per position or empty
  std::vector<Color> colors;           // one per position or empty (white)
  std::vector<std::uint32_t> indices;  // triangles
  // Index runs for material slots; empty means one run of every index.
  std::vector<SubMesh> subMeshes;

  // contents
  std::size_t VertexCount() const { return positions.size(); }
  std::size_t TriangleCount() const { return indices.size() / 3; }
  // Smooth normals from the triangles around each vertex (area weighted).
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& LocalBounds() const { return _bounds; }
  // Call after editing the arrays: bounds are recomputed and the renderer re-uploads.
  void MarkChanged();
  std::uint64_t Version() const { return _version; }
  std::size_t SubMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
  // The run drawn with material slot `index`; out-of-range indices give an empty run.
  SubMesh GetSubMesh(std::size_t index) const;
  // Appends another mesh's triangles, moved by the matrix (normals follow the rotation). With
  // asNewSubMesh they become a run of their own, drawn with the next material slot.
  void Append(const Mesh& other, const Matrix4& matrix = Matrix4(1.0f), bool asNewSubMesh = false);

 private:
  Bounds _bounds;
  std::uint64_t _version = 1;
};

// Procedural shapes. Every builder returns a finished mesh (normals, uvs, bounds) centred on the
// origin unless it says otherwise; segment counts are clamped to sensible minimums.
namespace meshes {
// A box of the given size whose edges are rounded with the radius (clamped to half the smallest side).
std::shared_ptr<Mesh> RoundedBox(const Vector3& size, float radius, int segments = 4);
std::shared_ptr<Mesh> Box(const Vector3& size);
std::shared_ptr<Mesh> Sphere(float radius, int longitude = 24, int latitude = 16);
// Upright along y; height is the full length including both caps.
std::shared_ptr<Mesh> Capsule(float radius, float height, int longitude = 20, int capRings = 6);
// Turns a profile (x = radius, y = height, listed bottom to top) about the y axis.
std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments = 24);
// Moves a closed cross-section (x, y, listed counter-clockwise) along a path; the section is
// scaled by radiusAt(t) with t running 0..1 along the path. Ends are left open.
std::shared_ptr<Mesh> Sweep(const std::vector<Vector2>& section, const std::vector<Vector3>& path,
                            const Function<float(float)>& radiusAt = {});
// A ring in the xz plane around the y axis.
std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments = 32, int minorSegments = 12);
// A flat square in the xz plane facing up (or facing -z when vertical, as a backdrop).
std::shared_ptr<Mesh> Plane(float width, float depth, bool vertical = false);
// A unit quad in the xy plane facing -z (toward a camera that looks along +z), centred.
std::shared_ptr<Mesh> Quad();
// A circle of points (x, y) of the radius, counter-clockwise, for lathe and sweep sections.
std::vector<Vector2> CircleSection(float radius, int segments);
}  // namespace meshes

}  // namespace engine
