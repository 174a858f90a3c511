/*
 * Draws random ints, floats, points and rotations from one shared state, g_random. NextUInt is the
 * only function that steps it, and the others reach it through Below, Value or each other, so
 * every draw shifts what later draws return. Repeating a run from a seed needs the same calls in
 * the same order. The state has no lock, so calls must not overlap across threads.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {

namespace {
struct Xoshiro128 {
  std::uint32_t s[4];
};

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Xoshiro128 Seeded(std::uint64_t seed) {
  Xoshiro128 g{};
  // The mixing step maps different inputs to different outputs, so a and b differ and the state is
  // never all zero, from which the generator could not move.
  const std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
  g.s[0] = static_cast<std::uint32_t>(a);
  g.s[1] = static_cast<std::uint32_t>(a >> 32);
  g.s[2] = static_cast<std::uint32_t>(b);
  g.s[3] = static_cast<std::uint32_t>(b >> 32);
  return g;
}

Xoshiro128 g_random = Seeded(0x5EED5EEDull);

// Uniform in [0, bound) without modulo bias.
std::uint32_t Below(std::uint32_t bound) {
  // This is 2^32 mod bound. For bound 6 it is 4: draws 0 to 3 are thrown away, and the 4294967292
  // left divide evenly by 6. A bound of 0 would divide by zero, so callers handle equal bounds
  // first.
  const std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const std::uint32_t r = Random::NextUInt();
    if (r >= threshold) return r % bound;
  }
}
}  // namespace

void Random::InitState(std::uint64_t seed) { g_random = Seeded(seed); }

std::uint32_t Random::NextUInt() {
  std::uint32_t* s = g_random.s;
  const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (minInclusive == maxExclusive) return minInclusive;
  if (maxExclusive < minInclusive) {
    // The other way: from above the maximum up to the minimum inclusive.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(minInclusive) - maxExclusive);
    // Range(5, 2) has span 3 and gives 2 + 1 + (0 to 2), so 3 to 5.
    return static_cast<int>(static_cast<std::int64_t>(maxExclusive) + 1 + Below(span));
  }
  // Subtracting in 64 bits keeps the widest int range from overflowing; its span still fits 32
  // bits.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    // Braces evaluate left to right, so x, y and z take their draws in a fixed order.
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    const Vector3 p = InsideUnitSphere();
    const float length = glm::length(p);
    // Very short vectors are drawn again, since dividing by a length near zero would lose the
    // direction.
    if (length > 1e-4f) return p / length;
  }
}

Quaternion Random::Rotation() {
  // Shoemake's method: uniform over the unit quaternions.
  const float u1 = Value(), u2 = Value() * 2.0f * mathf::Pi, u3 = Value() * 2.0f * mathf::Pi;
  const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return glm::normalize(Quaternion(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)));
}

}  // namespace engine
