/*
 * Implements the colour, scalar, vector and rotation helpers on top of GLM. The functions keep no
 * state and build on each other: angle differences and Euler output wrap through Repeat, and
 * RotateTowards measures with Angle and then turns with Slerp. Blend factors are clamped to 0..1,
 * and inputs with no length or no angle between them are caught before a division.
 */
#include "engine/core/math.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// "#ff8000" gives 255/255, 128/255 and 0/255, about (1, 0.5, 0), and alpha stays 1 as no fourth
// pair is read.
Color Color::Hex(const char* hex) {
  const Color invalid{1, 0, 1, 1};
  if (hex == nullptr || hex[0] != '#') return invalid;
  const size_t length = std::strlen(hex + 1);
  if (length != 6 && length != 8) return invalid;
  float channels[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < length / 2; ++i) {
    const int hi = HexDigit(hex[1 + 2 * i]);
    const int lo = HexDigit(hex[2 + 2 * i]);
    if (hi < 0 || lo < 0) return invalid;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

namespace mathf {
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// floor rounds down, so negative input wraps upward too: -30 with length 360 becomes -30 + 360 =
// 330. The clamp absorbs rounding error.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// Rises to length and falls back over a period of twice that: t = 5, length = 3 gives 3 - |5 - 3|
// = 1.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// The tolerance grows with the larger value, about 0.001 near 1000, but never falls below 1e-6, so
// values around zero can still match.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace mathf

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * mathf::Clamp01(t); }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * mathf::Clamp01(t); }

Color Lerp(const Color& a, const Color& b, float t) {
  t = mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 delta = target - current;
  const float distance = glm::length(delta);
  // The zero test matters when maxDelta is negative: equal points would otherwise divide by zero.
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDelta;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float length = glm::length(v);
  return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

Vector3 Normalized(const Vector3& v) {
  const float length = glm::length(v);
  return length > 1e-12f ? v / length : vec3::zero;
}

Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * mathf::Deg2Rad, Normalized(axis));
}

Quaternion Euler(float x, float y, float z) {
  // z first, then x, then y: the rightmost factor acts first.
  return AngleAxis(y, vec3::up) * AngleAxis(x, vec3::right) * AngleAxis(z, vec3::forward);
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(const Quaternion& q) {
  // Inverse of Euler(): with R = Ry * Rx * Rz, m[2][1] (row 1, column 2) = -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[column][row].
  const float sinX = mathf::Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  // Close to x = 90 or -90 degrees cos(x) nears 0. It scales both arguments of each atan2 below,
  // so they would no longer give a usable direction.
  if (std::fabs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  // A tiny negative angle wraps to just under 360; it is reported as 0 so that rounding noise does
  // not flip the result.
  auto wrap = [](float radians) {
    return mathf::Repeat(radians * mathf::Rad2Deg, 360.0f) >= 360.0f - 1e-4f
               ? 0.0f
               : mathf::Repeat(radians * mathf::Rad2Deg, 360.0f);
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = Normalized(forward);
  if (glm::length(f) == 0.0f) return Identity();
  Vector3 r = glm::cross(up, f);  // left-handed: right = up x forward
  // When looking along up the cross product vanishes, so world forward stands in to find a right
  // axis.
  if (glm::length(r) < 1e-6f) r = glm::cross(vec3::forward, f);
  r = Normalized(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, mathf::Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = mathf::Clamp01(t);
  // q and -q are the same rotation; flipping the sign makes the blend take the shorter way round.
  const Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(Quaternion(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                                   a.z + (target.z - a.z) * t));
}

// The dot product is the cosine of half the angle, hence the factor 2, and its sign is ignored as
// q equals -q. The cap keeps acos in its domain; angles below roughly 0.16 degrees read as 0.
float Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and maxDegrees 30 the factor is 1/3; the cap at 1 stops at the target.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4 m = glm::mat4_cast(rotation);
  // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so scale
  // acts before rotation.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.0f);
  return m;
}

}  // namespace engine
