/*
 * Tests spheres, capsules and oriented boxes against each other and against rays, using only the
 * values passed in. Spheres and capsules are both handled as segments with a radius, so Contact
 * needs just three routines: round with round, round with box, and box with box. The round-box
 * test reduces a capsule to the ball around its segment point nearest the box. RayEntry likewise
 * chooses between a round and a box routine, then applies the distance limit. Contact normals
 * point from the second shape toward the first, and ray directions must be unit length for the
 * results to be distances.
 */
#include "engine/physics/world_shape.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Compared with plain lengths in some places and squared lengths in others; against a squared
// length it means 0.001 units.
constexpr float kEpsilon = 1e-6f;

// Projects p onto the line through a and b and clamps the fraction to 0..1, so points beyond an
// end give that end. A segment with almost no length returns a, which avoids dividing by zero.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  if (lengthSquared < kEpsilon * kEpsilon) return a;
  return a + ab * mathf::Clamp01(glm::dot(p - a, ab) / lengthSquared);
}

// The closest pair of points of segments p1-q1 and p2-q2 (after Ericson, Real-Time Collision Detection).
void ClosestBetweenSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                            Vector3& c2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  if (a <= kEpsilon && e <= kEpsilon) {
    // both are points
  } else if (a <= kEpsilon) {
    t = mathf::Clamp01(f / e);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
      s = mathf::Clamp01(-c / a);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      // A denominator near zero means the segments are parallel, where many pairs are equally
      // close; starting from s = 0 picks one of them.
      s = denominator > kEpsilon ? mathf::Clamp01((b * f - c * e) / denominator) : 0.0f;
      t = (b * s + f) / e;
      // The best t lies off the second segment, so it is pinned to the nearer end and s is worked
      // out again for that end.
      if (t < 0) {
        t = 0;
        s = mathf::Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = mathf::Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

bool IsRound(const WorldShape& shape) { return shape.kind != WorldShape::Kind::Box; }

// Two rounded segments (spheres are segments of no length).
std::optional<ShapeContact> RoundRound(const WorldShape& first, const WorldShape& second) {
  Vector3 c1, c2;
  ClosestBetweenSegments(first.a, first.b, second.a, second.b, c1, c2);
  const Vector3 between = c1 - c2;
  const float distance = glm::length(between);
  if (distance > first.radius + second.radius) return std::nullopt;
  // Concentric shapes have no preferred side; up is as good as any.
  const Vector3 normal = distance > kEpsilon ? between / distance : vec3::up;
  // The point lies halfway between the two surfaces along the normal. For spheres of radius 1 with
  // the first at x = 0 and the second at x = 1.5, the normal is -x, the surface points are 1 and
  // 0.5, and the contact is at 0.75.
  const Vector3 onFirst = c1 - normal * first.radius, onSecond = c2 + normal * second.radius;
  return ShapeContact{(onFirst + onSecond) * 0.5f, normal};
}

// The dot products give coordinates along the box's axes only because those are unit length and at
// right angles.
Vector3 ToBoxLocal(const WorldShape& box, const Vector3& p) {
  const Vector3 d = p - box.a;
  return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

Vector3 ClosestOnBox(const WorldShape& box, const Vector3& p) {
  // A point inside the box is left where it is by the clamp, so its distance comes out as zero;
  // BallBox relies on this to notice a centre inside.
  const Vector3 local = glm::clamp(ToBoxLocal(box, p), -box.halfExtents, box.halfExtents);
  return box.a + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

float DistanceToBox(const WorldShape& box, const Vector3& p) { return glm::length(p - ClosestOnBox(box, p)); }

// A ball (centre, radius) against a box; the normal points from the box toward the ball.
std::optional<ShapeContact> BallBox(const Vector3& centre, float radius, const WorldShape& box) {
  const Vector3 closest = ClosestOnBox(box, centre);
  const Vector3 outward = centre - closest;
  const float distance = glm::length(outward);
  if (distance > radius) return std::nullopt;
  // Only a centre clearly off the box gives a direction that can be divided by its length.
  if (distance > kEpsilon) return ShapeContact{closest, outward / distance};
  // The centre is inside the box: leave through the nearest face.
  const Vector3 local = ToBoxLocal(box, centre);
  int axis = 0;
  float leastDepth = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    // Depth to the nearer of the two faces on this axis. With half extents (1, 2, 3) and a local
    // centre of (0.8, 0, 0) the depths are 0.2, 2 and 3, so the normal is the box's positive first
    // axis.
    const float depth = box.halfExtents[i] - std::abs(local[i]);
    if (depth < leastDepth) {
      leastDepth = depth;
      axis = i;
    }
  }
  return ShapeContact{centre, box.axes[axis] * (local[axis] < 0 ? -1.0f : 1.0f)};
}

// The point of a segment nearest to a box. Distance to a convex set is convex along a segment,
// so a ternary search finds it.
Vector3 SegmentPointNearestBox(const Vector3& a, const Vector3& b, const WorldShape& box) {
  float lo = 0, hi = 1;
  // Each round keeps two thirds of the range, so 40 rounds leave about 1e-7 of the segment, close
  // to what a float can resolve.
  for (int i = 0; i < 40; ++i) {
    const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (DistanceToBox(box, a + (b - a) * m1) <= DistanceToBox(box, a + (b - a) * m2))
      hi = m2;
    else
      lo = m1;
  }
  return a + (b - a) * ((lo + hi) * 0.5f);
}

std::optional<ShapeContact> RoundBox(const WorldShape& round, const WorldShape& box) {
  const Vector3 centre =
      round.kind == WorldShape::Kind::Sphere ? round.a : SegmentPointNearestBox(round.a, round.b, box);
  return BallBox(centre, round.radius, box);
}

// Half the length of the box's shadow on a unit axis. A cube with half extents of 1 turned 45
// degrees about y gives about 0.71 + 0.71 = 1.41 along x.
float ProjectedRadius(const WorldShape& box, const Vector3& axis) {
  return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
         box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
         box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

// Separating axes: the 3 + 3 face normals and the 9 edge cross products.
std::optional<ShapeContact> BoxBox(const WorldShape& first, const WorldShape& second) {
  const Vector3 between = first.a - second.a;
  float leastDepth = std::numeric_limits<float>::max();
  Vector3 normal = vec3::up;
  // Returns false when the axis separates the boxes, which ends the whole test. Otherwise it
  // remembers the axis of least overlap: boxes with half extents of 1 whose centres are 1.5 apart
  // along x overlap by 0.5 there and by 2 on y and z, so x gives the normal.
  auto test = [&](Vector3 axis) {
    const float length = glm::length(axis);
    if (length < 1e-4f) return true;  // parallel edges give no axis of their own
    axis /= length;
    const float distance = glm::dot(between, axis);
    const float depth = ProjectedRadius(first, axis) + ProjectedRadius(second, axis) - std::abs(distance);
    if (depth < 0) return false;
    if (depth < leastDepth) {
      leastDepth = depth;
      // Turned to agree with the vector from the second centre to the first, whichever way the
      // axis itself pointed.
      normal = distance < 0 ? -axis : axis;
    }
    return true;
  };
  // Face axes go before edge axes, and since only a strictly smaller depth replaces the best, a
  // face normal wins a tie.
  for (const Vector3& axis : first.axes)
    if (!test(axis)) return std::nullopt;
  for (const Vector3& axis : second.axes)
    if (!test(axis)) return std::nullopt;
  for (const Vector3& u : first.axes)
    for (const Vector3& v : second.axes)
      if (!test(glm::cross(u, v))) return std::nullopt;
  // One representative point: the second box's point nearest the first box's centre.
  return ShapeContact{ClosestOnBox(second, first.a), normal};
}

// Solves for the nearer crossing of ray and sphere, with the quadratic's leading term dropped
// because the direction is unit length. From 5 units away, aimed at the centre of a ball of radius
// 1, b = -5 and c = 24, so the discriminant is 1 and the entry is at 5 - 1 = 4.
std::optional<float> RayBall(const Vector3& origin, const Vector3& direction, const Vector3& centre, float radius) {
  const Vector3 m = origin - centre;
  const float b = glm::dot(m, direction);
  const float c = glm::dot(m, m) - radius * radius;
  // Starting outside and heading away from the centre, the ray cannot meet the ball.
  if (c > 0 && b > 0) return std::nullopt;
  const float discriminant = b * b - c;
  if (discriminant < 0) return std::nullopt;
  return std::max(0.0f, -b - std::sqrt(discriminant));
}

std::optional<ShapeRayHit> RayRound(const WorldShape& shape, const Vector3& origin, const Vector3& direction) {
  // For a sphere both ends are equal, so this is the plain distance to its centre.
  if (glm::length(origin - ClosestOnSegment(origin, shape.a, shape.b)) < shape.radius) return std::nullopt;
  float best = std::numeric_limits<float>::max();
  Vector3 normal{0, 0, 0};
  // Keeps the nearest candidate so far; surfaceCentre is the point of the segment from which the
  // surface normal radiates.
  auto consider = [&](float t, const Vector3& surfaceCentre) {
    if (t >= best) return;
    best = t;
    normal = Normalized(origin + direction * t - surfaceCentre);
  };
  if (auto t = RayBall(origin, direction, shape.a, shape.radius)) consider(*t, shape.a);
  if (shape.kind == WorldShape::Kind::Capsule) {
    if (auto t = RayBall(origin, direction, shape.b, shape.radius)) consider(*t, shape.b);
    // The cylinder between the caps: solve for the distance to the axis in the plane across it.
    const Vector3 axis = shape.b - shape.a;
    const float length = glm::length(axis);
    if (length > kEpsilon) {
      const Vector3 unit = axis / length;
      const Vector3 m = origin - shape.a;
      // Removing the part along the axis turns the cylinder into a circle in the plane across it.
      const Vector3 dPerp = direction - unit * glm::dot(direction, unit);
      const Vector3 mPerp = m - unit * glm::dot(m, unit);
      const float qa = glm::dot(dPerp, dPerp), qb = glm::dot(mPerp, dPerp);
      const float qc = glm::dot(mPerp, mPerp) - shape.radius * shape.radius;
      const float discriminant = qb * qb - qa * qc;
      // A ray almost parallel to the axis has no usable qa to divide by; only the end balls count
      // for it.
      if (qa > kEpsilon && discriminant >= 0) {
        const float t = std::max(0.0f, (-qb - std::sqrt(discriminant)) / qa);
        const float along = glm::dot(m + direction * t, unit);
        // The quadratic describes an endless cylinder, so crossings beyond either end are dropped
        // and left to the balls.
        if (along >= 0 && along <= length) consider(t, shape.a + unit * along);
      }
    }
  }
  if (best == std::numeric_limits<float>::max()) return std::nullopt;
  return ShapeRayHit{best, normal};
}

// Cuts the ray by the three pairs of faces in box coordinates; it is in the box between the latest
// entry and the earliest exit. With half extents of 1, a ray from (-3, 0, 0) along +x enters at 2,
// leaves at 4 and gets the normal -x.
std::optional<ShapeRayHit> RayBox(const WorldShape& box, const Vector3& origin, const Vector3& direction) {
  const Vector3 o = ToBoxLocal(box, origin);
  const Vector3 d{glm::dot(direction, box.axes[0]), glm::dot(direction, box.axes[1]), glm::dot(direction, box.axes[2])};
  float enter = -std::numeric_limits<float>::max(), leave = std::numeric_limits<float>::max();
  int enterAxis = -1;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float h = box.halfExtents[i];
    // An origin exactly on a face counts as outside, so a ray heading inward from there hits at
    // distance 0.
    if (std::abs(o[i]) >= h) inside = false;
    if (std::abs(d[i]) < kEpsilon) {
      // A ray parallel to these faces misses if it starts beyond them; otherwise this axis sets no
      // limit.
      if (std::abs(o[i]) > h) return std::nullopt;
      continue;
    }
    float t0 = (-h - o[i]) / d[i], t1 = (h - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
    }
    leave = std::min(leave, t1);
  }
  // A negative entry means the box is behind the origin or the ray is already leaving it.
  if (inside || enterAxis < 0 || enter > leave || enter < 0) return std::nullopt;
  return ShapeRayHit{enter, box.axes[enterAxis] * (d[enterAxis] > 0 ? -1.0f : 1.0f)};
}

}  // namespace

WorldShape WorldShape::Sphere(const Vector3& centre, float radius) {
  WorldShape shape;
  shape.kind = Kind::Sphere;
  // Both ends must be set: the round tests and the bounds read b as well, and a leftover b at the
  // origin would stretch the sphere into a capsule.
  shape.a = shape.b = centre;
  shape.radius = radius;
  return shape;
}

WorldShape WorldShape::Capsule(const Vector3& end0, const Vector3& end1, float radius) {
  WorldShape shape;
  shape.kind = Kind::Capsule;
  shape.a = end0;
  shape.b = end1;
  shape.radius = radius;
  return shape;
}

WorldShape WorldShape::Box(const Vector3& centre, const Vector3 (&axes)[3], const Vector3& halfExtents) {
  WorldShape shape;
  shape.kind = Kind::Box;
  shape.a = shape.b = centre;
  for (int i = 0; i < 3; ++i) shape.axes[i] = axes[i];
  shape.halfExtents = halfExtents;
  return shape;
}

Vector3 WorldShape::AabbMin() const {
  if (kind != Kind::Box) return glm::min(a, b) - Vector3(radius);
  // The projection takes absolute values, so the sign of each world axis does not matter.
  return a - Vector3(ProjectedRadius(*this, vec3::right), ProjectedRadius(*this, vec3::up),
                     ProjectedRadius(*this, vec3::forward));
}

Vector3 WorldShape::AabbMax() const {
  if (kind != Kind::Box) return glm::max(a, b) + Vector3(radius);
  return a + Vector3(ProjectedRadius(*this, vec3::right), ProjectedRadius(*this, vec3::up),
                     ProjectedRadius(*this, vec3::forward));
}

std::optional<ShapeContact> Contact(const WorldShape& first, const WorldShape& second) {
  if (IsRound(first) && IsRound(second)) return RoundRound(first, second);
  if (IsRound(first)) return RoundBox(first, second);
  if (IsRound(second)) {
    auto contact = RoundBox(second, first);
    // RoundBox's normal points from the box toward the round shape, but here the box is first, so
    // it is flipped to point from second to first.
    if (contact) contact->normal = -contact->normal;
    return contact;
  }
  return BoxBox(first, second);
}

bool Overlaps(const WorldShape& first, const WorldShape& second) { return Contact(first, second).has_value(); }

std::optional<ShapeRayHit> RayEntry(const WorldShape& shape, const Vector3& origin, const Vector3& unitDirection,
                                    float maxDistance) {
  auto hit = IsRound(shape) ? RayRound(shape, origin, unitDirection) : RayBox(shape, origin, unitDirection);
  // A hit exactly at maxDistance still counts, and an infinite limit rejects nothing.
  if (hit && hit->distance > maxDistance) return std::nullopt;
  return hit;
}

}  // namespace engine
