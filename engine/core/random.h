// The one shared random generator. The game never seeds it; tests, replays and balance runs may.
// Draw rules: an int from [a, b) excludes b, equal bounds give a, and reversed bounds draw the
// other way, from above b up to a inclusive; a float from [a, b] includes both ends.
// A portable generator (xoshiro128**) so the same seed gives the same game on every compiler.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]
  static Vector3 InsideUnitSphere();
  static Vector2 InsideUnitCircle();
  static Vector3 OnUnitSphere();
  static Quaternion Rotation();  // uniform over all rotations
  static std::uint32_t NextUInt();
};

}  // namespace engine
