/*
 * Provides axis-aligned bounds, indexed triangle meshes with derived normals and bounds, and
 * builders for basic shapes. A builder lays out vertices row by row with AddVertex, AddGrid joins
 * them into triangles, and Finish names the mesh and calls MarkChanged. MarkChanged refreshes the
 * bounds and raises the version, so code that edits the vectors directly has to call it last. Box,
 * Capsule and Quad reuse RoundedBox, Lathe and Plane and then rename the result.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/function.h"

namespace engine {

// ---- bounds

void Bounds::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

// Points exactly on a face count as inside.
bool Bounds::Contains(const Vector3& point) const {
  const Vector3 d = glm::abs(point - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// Encloses the eight transformed corners, so the result stays axis-aligned and can be looser than
// the shape inside. A unit cube turned 45 degrees about y grows from half-extents of 0.5 to about
// 0.707 in x and z. The w component is dropped without a divide, so the matrix must be affine.
Bounds Bounds::Transformed(const Matrix4& matrix) const {
  Vector3 lo(INFINITY), hi(-INFINITY);
  for (int corner = 0; corner < 8; ++corner) {
    // The three low bits of the counter pick the signs: corner 5, binary 101, is (+, -, +).
    const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    const Vector3 p = Vector3(matrix * Vector4(center + extents * sign, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return FromMinMax(lo, hi);
}

// ---- mesh

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3(0));
  // Stopping at i + 2 skips an incomplete triangle at the end of the list.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // The cross product is left unnormalised on purpose: its length is twice the triangle's area,
    // so large faces weigh more in the average. Triangles sharing a vertex index blend smoothly,
    // while duplicated vertices keep a hard edge.
    const Vector3 faceNormal = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += faceNormal;
    normals[b] += faceNormal;
    normals[c] += faceNormal;
  }
  for (Vector3& n : normals) n = Normalized(n);
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    _bounds = {};
    return;
  }
  Vector3 lo = positions[0], hi = positions[0];
  for (const Vector3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  _bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::MarkChanged() {
  // Normals are rebuilt only when their count differs from the positions. After moving vertices in
  // place, call RecalculateNormals first if the shading should follow.
  if (normals.size() != positions.size()) RecalculateNormals();
  RecalculateBounds();
  ++_version;
}

// A mesh without a sub-mesh list acts as one sub-mesh at index 0 covering all indices. An index
// out of range yields a default SubMesh instead of failing.
SubMesh Mesh::GetSubMesh(std::size_t index) const {
  if (subMeshes.empty()) return index == 0 ? SubMesh{0, static_cast<std::uint32_t>(indices.size())} : SubMesh{};
  return index < subMeshes.size() ? subMeshes[index] : SubMesh{};
}

void Mesh::Append(const Mesh& other, const Matrix4& matrix, bool asNewSubMesh) {
  const auto base = static_cast<std::uint32_t>(positions.size());
  if (asNewSubMesh) {
    // The existing triangles need a range of their own before a second one can be added. This has
    // to run before the new indices are appended, since indices.size() is still the start of the
    // new range: 36 old and 12 new indices give {0, 36} and {36, 12}.
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<std::uint32_t>(indices.size())});
    subMeshes.push_back({static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(other.indices.size())});
  } else if (!subMeshes.empty()) {
    // The last range grows to take in the new triangles, which land directly after it at the end
    // of the index list.
    subMeshes.back().indexCount += static_cast<std::uint32_t>(other.indices.size());
  }
  // The inverse transpose keeps normals perpendicular under uneven scale. It needs an invertible
  // matrix, so no axis may be scaled to zero.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  // Decided before the loop, because the sizes change as vertices are added. Uvs survive only if
  // both meshes have one per vertex; otherwise the whole list is cleared, as a partial one would
  // no longer line up with the positions. An empty mesh passes the test with 0 == 0 and so takes
  // over the other's uvs. Colours follow the same rule.
  const bool keepUvs = uvs.size() == positions.size() && other.uvs.size() == other.positions.size();
  const bool keepColors = colors.size() == positions.size() && other.colors.size() == other.positions.size();
  for (std::size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(Vector3(matrix * Vector4(other.positions[i], 1.0f)));
    normals.push_back(i < other.normals.size() ? Normalized(normalMatrix * other.normals[i]) : Vector3(0, 1, 0));
    if (keepUvs) uvs.push_back(other.uvs[i]);
    if (keepColors) colors.push_back(other.colors[i]);
  }
  if (!keepUvs) uvs.clear();
  if (!keepColors) colors.clear();
  // The other mesh's indices count from its own first vertex, so they are shifted by the number of
  // vertices that were here before.
  for (std::uint32_t index : other.indices) indices.push_back(base + index);
  MarkChanged();
}

namespace meshes {
namespace {

constexpr float kTau = 2.0f * mathf::Pi;

std::uint32_t AddVertex(Mesh& mesh, const Vector3& position, const Vector3& normal, const Vector2& uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
  return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Builders work out normals analytically; each triangle is then wound to face along them, so no
// builder has to get its corner order right by hand. Zero-area triangles (at poles) are dropped.
void AddFacingTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const Vector3 faceNormal = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
  // This compares a squared length, so the limit is 1e-7 for twice the area.
  if (glm::dot(faceNormal, faceNormal) < 1e-14f) return;
  const Vector3 vertexNormal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
  // Swapping two corners reverses the face normal, making the triangle counter-clockwise when seen
  // from the side its vertex normals point to.
  if (glm::dot(faceNormal, vertexNormal) < 0) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Two triangles for every cell of a (rows + 1) x (cols + 1) vertex grid starting at base.
void AddGrid(Mesh& mesh, std::uint32_t base, int rows, int cols) {
  const auto stride = static_cast<std::uint32_t>(cols + 1);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      // Vertices must have been added row by row. With 4 columns the stride is 5, so the cell at
      // row 1, column 2 starts at base + 7 and uses 7, 8, 12 and 13.
      const std::uint32_t a = base + static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j);
      AddFacingTriangle(mesh, a, a + stride, a + stride + 1);
      AddFacingTriangle(mesh, a, a + stride + 1, a + 1);
    }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh, const char* name) {
  mesh->name = name;
  mesh->MarkChanged();
  return mesh;
}

// Outward normal of a profile or section at point i, from its neighbours; a repeated point makes
// a hard corner (the tangent is taken on one side only).
Vector2 ProfileNormal(const std::vector<Vector2>& points, std::size_t i, bool closed) {
  const std::size_t n = points.size();
  const bool hasPrev = closed || i > 0;
  const bool hasNext = closed || i + 1 < n;
  // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i = 0.
  const Vector2 prev = hasPrev ? points[(i + n - 1) % n] : points[i];
  const Vector2 next = hasNext ? points[(i + 1) % n] : points[i];
  Vector2 tangent = next - prev;
  // For points A, P, P, B the first P takes its tangent from A and the second takes it towards B,
  // so the two copies get different normals and the edge shows as a crease.
  if (hasNext && next == points[i]) tangent = points[i] - prev;
  if (hasPrev && prev == points[i]) tangent = next - points[i];
  // The tangent is turned a quarter to the right: going up, (0, 1), gives (1, 0). That is outward
  // for a profile listed bottom to top or a section listed counter-clockwise; the reverse order
  // turns the surface inside out.
  const Vector2 normal(tangent.y, -tangent.x);
  const float length = glm::length(normal);
  return length > 1e-8f ? normal / length : Vector2(1, 0);
}

}  // namespace

// Points run counter-clockwise from +x. The first is not repeated at the end, because Sweep closes
// the loop itself.
std::vector<Vector2> CircleSection(float radius, int segments) {
  segments = std::max(segments, 3);
  std::vector<Vector2> points;
  for (int i = 0; i < segments; ++i) {
    const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
    points.emplace_back(std::cos(angle) * radius, std::sin(angle) * radius);
  }
  return points;
}

// Builds six separate face grids on the sharp box, then pulls their points onto the rounded shape.
// Neighbouring faces use the same stops along a shared edge, so with rounding their border points
// agree in position and normal and no seam shows.
std::shared_ptr<Mesh> RoundedBox(const Vector3& size, float radius, int segments) {
  auto mesh = std::make_shared<Mesh>();
  const Vector3 half = glm::abs(size) * 0.5f;
  // A radius above half the shortest side would make opposite roundings overlap.
  const float r = mathf::Clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  const bool flat = r < 1e-5f;
  segments = flat ? 0 : std::max(segments, 1);
  // Coordinates along one face axis: the rounded band at each end, the flat middle between.
  auto axisStops = [&](float h) {
    std::vector<float> stops;
    // For h = 1, r = 0.5 and two segments the stops are -1, -0.75, -0.5, 0.5, 0.75 and 1. The max
    // only guards the division when segments is 0 for a flat box, whose stops are replaced below.
    for (int k = 0; k <= segments; ++k) stops.push_back(-h + r * static_cast<float>(k) / std::max(segments, 1));
    for (int k = 0; k <= segments; ++k) stops.push_back(h - r + r * static_cast<float>(k) / std::max(segments, 1));
    if (flat) stops = {-h, h};
    return stops;
  };
  const Vector3 inner = half - Vector3(r);
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      const std::vector<float> us = axisStops(half[u]), vs = axisStops(half[v]);
      const auto base = static_cast<std::uint32_t>(mesh->positions.size());
      for (float sv : vs)
        for (float su : us) {
          Vector3 onBox;
          onBox[axis] = side * half[axis];
          onBox[u] = su;
          onBox[v] = sv;
          Vector3 normal(0), position = onBox;
          if (flat) {
            // Without rounding, the point and its clamped core coincide, so their difference would
            // give no direction.
            normal[axis] = side;
          } else {
            // The core is the nearest point of the box shrunk by r, and the vertex sits r away
            // from it. For a box of size 2 with r = 0.5, the point (1, 0.75, 0) has core (0.5,
            // 0.5, 0) and moves to about (0.947, 0.724, 0).
            const Vector3 core = glm::clamp(onBox, -inner, inner);
            normal = Normalized(onBox - core);
            position = core + normal * r;
          }
          AddVertex(*mesh, position, normal, {(su / half[u] + 1) * 0.5f, (sv / half[v] + 1) * 0.5f});
        }
      AddGrid(*mesh, base, static_cast<int>(vs.size()) - 1, static_cast<int>(us.size()) - 1);
    }
  return Finish(mesh, "RoundedBox");
}

std::shared_ptr<Mesh> Box(const Vector3& size) {
  auto mesh = RoundedBox(size, 0);
  mesh->name = "Box";
  return mesh;
}

// Rings run from the bottom pole to the top. The last column repeats the first in position so that
// u can reach 1 instead of jumping back to 0 across the seam.
std::shared_ptr<Mesh> Sphere(float radius, int longitude, int latitude) {
  longitude = std::max(longitude, 3);
  latitude = std::max(latitude, 2);
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i <= latitude; ++i) {
    const float theta = mathf::Pi * static_cast<float>(i) / static_cast<float>(latitude);
    for (int j = 0; j <= longitude; ++j) {
      const float phi = kTau * static_cast<float>(j) / static_cast<float>(longitude);
      const Vector3 normal(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
      AddVertex(*mesh, normal * radius, normal, {static_cast<float>(j) / longitude, static_cast<float>(i) / latitude});
    }
  }
  AddGrid(*mesh, 0, latitude, longitude);
  return Finish(mesh, "Sphere");
}

// Spins a profile of (radius, height) points around the y axis. List it bottom to top so that the
// normals face outward. v advances evenly per point, not by distance along the profile.
std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments) {
  segments = std::max(segments, 3);
  auto mesh = std::make_shared<Mesh>();
  // Too short a profile still yields a named, empty mesh, not a null pointer.
  if (profile.size() < 2) return Finish(mesh, "Lathe");
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const Vector2 n2 = ProfileNormal(profile, i, false);
    for (int j = 0; j <= segments; ++j) {
      const float phi = kTau * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(phi), s = std::sin(phi);
      AddVertex(*mesh, {profile[i].x * c, profile[i].y, profile[i].x * s}, Normalized({n2.x * c, n2.y, n2.x * s}),
                {static_cast<float>(j) / segments, static_cast<float>(i) / (profile.size() - 1)});
    }
  }
  AddGrid(*mesh, 0, static_cast<int>(profile.size()) - 1, segments);
  return Finish(mesh, "Lathe");
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int longitude, int capRings) {
  capRings = std::max(capRings, 2);
  // The height includes both caps: radius 0.5 and height 2 leave a straight part from -0.5 to 0.5.
  // A height under twice the radius gives a plain sphere.
  const float halfBody = std::max(0.0f, height * 0.5f - radius);
  std::vector<Vector2> profile;
  for (int k = 0; k <= capRings; ++k) {  // bottom cap, pole to equator
    const float a = -mathf::Pi * 0.5f + mathf::Pi * 0.5f * static_cast<float>(k) / capRings;
    profile.emplace_back(std::cos(a) * radius, -halfBody + std::sin(a) * radius);
  }
  for (int k = 0; k <= capRings; ++k) {  // top cap, equator to pole
    const float a = mathf::Pi * 0.5f * static_cast<float>(k) / capRings;
    profile.emplace_back(std::cos(a) * radius, halfBody + std::sin(a) * radius);
  }
  // The cosine of a quarter turn is not exactly 0 in floats, so the poles are pinned to the axis
  // to close the ends.
  profile.front().x = 0;
  profile.back().x = 0;
  auto mesh = Lathe(profile, longitude);
  mesh->name = "Capsule";
  return mesh;
}

// Moves a closed section along the path and joins the rings into a tube, open at both ends. The
// section should run counter-clockwise for outward normals. An empty radiusAt means a constant
// scale of 1; otherwise it receives 0 at the start of the path and 1 at the end.
std::shared_ptr<Mesh> Sweep(const std::vector<Vector2>& section, const std::vector<Vector3>& path,
                            const Function<float(float)>& radiusAt) {
  auto mesh = std::make_shared<Mesh>();
  if (section.size() < 3 || path.size() < 2) return Finish(mesh, "Sweep");
  // A frame carried along the path by parallel transport, so the section does not twist.
  Vector3 tangent = Normalized(path[1] - path[0]);
  // Any axis not close to parallel with the tangent will do to start the frame. Within about 26
  // degrees of vertical, up would make the cross product nearly vanish, so right is used.
  Vector3 side = std::abs(tangent.y) < 0.9f ? vec3::up : vec3::right;
  Vector3 normal = Normalized(glm::cross(side, tangent));
  const int columns = static_cast<int>(section.size());
  for (std::size_t k = 0; k < path.size(); ++k) {
    // Inner points take their direction from both neighbours, which splits the bend evenly; the
    // clamped ends use their single neighbour.
    const Vector3 next = path[std::min(k + 1, path.size() - 1)], prev = path[k == 0 ? 0 : k - 1];
    const Vector3 newTangent = Normalized(next - prev);
    // Removing the part along the new tangent keeps the previous normal as nearly as the bend
    // allows. Picking a fresh normal at each point could make the section spin suddenly.
    normal = Normalized(normal - newTangent * glm::dot(normal, newTangent));
    tangent = newTangent;
    const Vector3 binormal = glm::cross(tangent, normal);
    const float t = static_cast<float>(k) / static_cast<float>(path.size() - 1);
    const float scale = radiusAt ? radiusAt(t) : 1.0f;
    for (int j = 0; j <= columns; ++j) {
      // The extra last column wraps to section point 0, closing the tube while u reaches 1.
      const std::size_t s = static_cast<std::size_t>(j % columns);
      const Vector2 n2 = ProfileNormal(section, s, true);
      AddVertex(*mesh, path[k] + (normal * section[s].x + binormal * section[s].y) * scale,
                Normalized(normal * n2.x + binormal * n2.y), {static_cast<float>(j) / columns, t});
    }
  }
  AddGrid(*mesh, 0, static_cast<int>(path.size()) - 1, columns);
  return Finish(mesh, "Sweep");
}

// The ring lies flat around the y axis, and majorRadius reaches the middle of the tube: radii 1
// and 0.25 give an outer radius of 1.25 and a hole of 0.75.
std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  majorSegments = std::max(majorSegments, 3);
  minorSegments = std::max(minorSegments, 3);
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i <= majorSegments; ++i) {
    const float u = kTau * static_cast<float>(i) / static_cast<float>(majorSegments);
    for (int j = 0; j <= minorSegments; ++j) {
      const float v = kTau * static_cast<float>(j) / static_cast<float>(minorSegments);
      const Vector3 normal(std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
      const Vector3 ringCentre(std::cos(u) * majorRadius, 0, std::sin(u) * majorRadius);
      AddVertex(*mesh, ringCentre + normal * minorRadius, normal,
                {static_cast<float>(i) / majorSegments, static_cast<float>(j) / minorSegments});
    }
  }
  AddGrid(*mesh, 0, majorSegments, minorSegments);
  return Finish(mesh, "Torus");
}

// A single centred cell, upright in xy facing vec3::back or flat in xz facing up. The winding
// follows the chosen normal, so both variants share the same grid code.
std::shared_ptr<Mesh> Plane(float width, float depth, bool vertical) {
  auto mesh = std::make_shared<Mesh>();
  const Vector3 normal = vertical ? vec3::back : vec3::up;
  for (int i = 0; i <= 1; ++i)
    for (int j = 0; j <= 1; ++j) {
      const float x = (static_cast<float>(j) - 0.5f) * width, y = (static_cast<float>(i) - 0.5f) * depth;
      AddVertex(*mesh, vertical ? Vector3(x, y, 0) : Vector3(x, 0, y), normal,
                {static_cast<float>(j), static_cast<float>(i)});
    }
  AddGrid(*mesh, 0, 1, 1);
  return Finish(mesh, vertical ? "Backdrop" : "Plane");
}

// One unit on each side, from -0.5 to 0.5, so an object's scale becomes its size directly.
std::shared_ptr<Mesh> Quad() {
  auto mesh = Plane(1, 1, true);
  mesh->name = "Quad";
  return mesh;
}

}  // namespace meshes
}  // namespace engine
