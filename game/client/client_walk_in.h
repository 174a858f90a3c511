// Brings a new client to the chair: the body enters standing from the studio's left side, walks
// to the front of the chair with a light step bob and swinging legs, turns to the camera and sits
// down into its seated pose. Only the client moves; the chair stays in place.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace game {

class ClientWalkIn : public engine::Component {
 public:
  static constexpr float kWalkTime = 1.0f;     // from the side to the front of the chair
  static constexpr float kSettleTime = 0.35f;  // turning to the camera and sitting down
  static constexpr float kDuration = kWalkTime + kSettleTime;

  // The client's node and its hip and knee pivots, all in their seated pose; puts the client at
  // the start of the walk.
  void SetUp(engine::Transform& client, const std::array<engine::Transform*, 2>& hips,
             const std::array<engine::Transform*, 2>& knees);
  // Ends the walk at once in the seated pose (the first client of a launch is already seated).
  void Seat();
  bool Walking() const { return Enabled(); }

  void Update() override;

 private:
  struct Rest {
    engine::Transform* transform = nullptr;
    engine::Quaternion rotation{1, 0, 0, 0};
  };
  void Pose(float time);
  void PoseLegs(float hipPitch, float kneePitch, float swing);

  engine::Transform* _client = nullptr;
  engine::Vector3 _seatedPosition{0};
  engine::Quaternion _seatedRotation{1, 0, 0, 0};
  std::array<Rest, 2> _hips{};
  std::array<Rest, 2> _knees{};
  float _time = 0;
};

}  // namespace game
