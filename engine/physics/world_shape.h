// A collider's shape placed in the world: a sphere, a capsule (a segment with a radius) or an
// oriented box, with the exact tests the physics world runs on them: overlap with contact point and
// normal, a ray's first entry, and the axis-aligned box that holds the shape.
// Not here: broadphase, layers, bodies; these are plain value computations.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {

struct WorldShape {
  enum class Kind { Sphere, Capsule, Box };
  Kind kind = Kind::Sphere;
  Vector3 a{0, 0, 0};                                        // sphere and box centre; one end of a capsule's segment
  Vector3 b{0, 0, 0};                                        // the other end of a capsule's segment
  float radius = 0;                                          // sphere and capsule
  Vector3 axes[3] = {vec3::right, vec3::up, vec3::forward};  // box: unit axes in world space
  Vector3 halfExtents{0, 0, 0};                              // box: half size along each axis

  static WorldShape Sphere(const Vector3& centre, float radius);
  static WorldShape Capsule(const Vector3& end0, const Vector3& end1, float radius);
  static WorldShape Box(const Vector3& centre, const Vector3 (&axes)[3], const Vector3& halfExtents);

  Vector3 AabbMin() const;
  Vector3 AabbMax() const;
};

struct ShapeContact {
  Vector3 point;   // a point of the touching region, world space
  Vector3 normal;  // unit, pointing from the second shape toward the first
};

struct ShapeRayHit {
  float distance = 0;
  Vector3 normal;
};

// Whether the two shapes overlap (touching counts); where, when they do.
std::optional<ShapeContact> Contact(const WorldShape& first, const WorldShape& second);
bool Overlaps(const WorldShape& first, const WorldShape& second);
// The first point where a ray entering from outside meets the shape, within maxDistance.
// A ray that starts inside the shape does not hit it, as players expect of a pointer.
std::optional<ShapeRayHit> RayEntry(const WorldShape& shape, const Vector3& origin, const Vector3& unitDirection,
                                    float maxDistance);

}  // namespace engine
