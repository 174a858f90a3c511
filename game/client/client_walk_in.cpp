#include "game/client/client_walk_in.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/transform.h"

namespace game {

namespace {

using engine::mathf::Pi;

// Where the walk begins, off to the left of the chair, and where it ends, just in front of the
// seat; both relative to the seated pose. Standing lifts the hips so the feet reach the floor.
const engine::Vector3 kStart{-4.6f, 0.3f, -0.45f};
const engine::Vector3 kFrontOfChair{0, 0.3f, -0.45f};
constexpr float kSteps = 5;         // steps over the walk, a whole number so it ends between them
constexpr float kBob = 0.07f;       // how high each step lifts the body
constexpr float kLegSwing = 28;     // degrees either side of straight down
constexpr float kKneeBend = 35;     // degrees the leg in the air folds
constexpr float kWalkingYaw = -90;  // facing right, the way it walks
constexpr float kStanding = 90;     // hips and knees unfolded from sitting to standing, degrees

float SmoothStep(float t) {
  t = engine::mathf::Clamp01(t);
  return t * t * (3 - 2 * t);
}

}  // namespace

void ClientWalkIn::SetUp(engine::Transform& client, const std::array<engine::Transform*, 2>& hips,
                         const std::array<engine::Transform*, 2>& knees) {
  _client = &client;
  _seatedPosition = client.LocalPosition();
  _seatedRotation = client.LocalRotation();
  for (std::size_t leg = 0; leg < 2; ++leg) {
    _hips[leg] = {hips[leg], hips[leg]->LocalRotation()};
    _knees[leg] = {knees[leg], knees[leg]->LocalRotation()};
  }
  _time = 0;
  SetEnabled(true);
  Pose(0);
}

void ClientWalkIn::Seat() {
  SetEnabled(false);
  if (_client == nullptr) return;
  _client->SetLocalPosition(_seatedPosition);
  _client->SetLocalRotation(_seatedRotation);
  for (const auto* joints : {&_hips, &_knees})
    for (const Rest& joint : *joints) joint.transform->SetLocalRotation(joint.rotation);
}

void ClientWalkIn::Update() {
  _time += engine::Time::DeltaTime();
  if (_time >= kDuration || _client == nullptr) {
    Seat();
    return;
  }
  Pose(_time);
}

void ClientWalkIn::Pose(float time) {
  if (time < kWalkTime) {
    // Full pace on entering, slowing to a stop in front of the chair.
    const float u = time / kWalkTime;
    const float eased = u * (2 - u);
    const float stride = kSteps * Pi * eased;
    _client->SetLocalPosition(_seatedPosition + engine::Lerp(kStart, kFrontOfChair, eased) +
                              engine::Vector3(0, kBob * std::abs(std::sin(stride)), 0));
    _client->SetLocalRotation(_seatedRotation * engine::Euler(0, kWalkingYaw, 0));
    PoseLegs(-kStanding, kStanding, std::sin(stride));
    return;
  }
  // Turns to the camera first, then sits back and down into the seat.
  const float v = (time - kWalkTime) / kSettleTime;
  const float turn = SmoothStep(v * 2);
  const float sit = SmoothStep(v);
  _client->SetLocalPosition(_seatedPosition + engine::Lerp(kFrontOfChair, engine::Vector3(0), sit));
  _client->SetLocalRotation(_seatedRotation * engine::Euler(0, kWalkingYaw * (1 - turn), 0));
  PoseLegs(-kStanding * (1 - sit), kStanding * (1 - sit), 0);
}

// Each leg swings opposite the other; the one swinging forward folds at the knee.
void ClientWalkIn::PoseLegs(float hipPitch, float kneePitch, float swing) {
  for (std::size_t leg = 0; leg < 2; ++leg) {
    const float phase = leg == 0 ? swing : -swing;
    _hips[leg].transform->SetLocalRotation(_hips[leg].rotation * engine::Euler(hipPitch + kLegSwing * phase, 0, 0));
    _knees[leg].transform->SetLocalRotation(_knees[leg].rotation *
                                            engine::Euler(kneePitch - kKneeBend * std::max(phase, 0.0f), 0, 0));
  }
}

}  // namespace game
