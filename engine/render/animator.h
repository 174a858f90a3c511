// Small procedural animations driven by named triggers and booleans. A clip is a function of time
// that poses the object's transform (and anything under it) relative to its rest pose, so content
// can write "Happy" as a bounce. States: the default clip loops; a true boolean bound to a clip
// loops that clip instead; a trigger plays its clip once and then falls back. Triggers stay set
// until a clip consumes them, as the game expects from an animation controller.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Transform;

// What a clip sees when it samples: the object's rest pose and the clip's time.
struct AnimationPose {
  Transform& transform;
  Vector3 restPosition;
  Quaternion restRotation;
  Vector3 restScale;
  float time;            // seconds since the clip began
  float normalizedTime;  // time / length, wrapped for looping clips, clamped to 1 otherwise
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  // A one-shot that ends goes back to the resting clip from the rest pose; false keeps its last
  // pose instead (a client who walked out stays out).
  bool returnToRest = true;
  Function<void(const AnimationPose&)> sample;
};

class Animator : public Component {
 public:
  // clips and states
  void AddClip(AnimationClip clip);
  bool HasClip(const std::string& name) const { return _clips.count(name) > 0; }
  // The clip that loops when nothing else plays.
  void SetDefaultClip(const std::string& name);
  // While the boolean is true, its clip loops instead of the default one.
  void BindBool(const std::string& parameter, const std::string& clipName);
  // A trigger plays the clip of the same name unless bound to another one here.
  void BindTrigger(const std::string& trigger, const std::string& clipName);

  // parameters
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const { return _triggers.count(name) > 0; }
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  // state
  const std::string& CurrentClip() const { return _current; }
  float ClipTime() const { return _time; }
  float speed = 1;

  // Advances by seconds and poses the object (Update calls it with the frame time).
  void Advance(float seconds);

  void Awake() override;
  void Update() override;

 private:
  const std::string& RestingClip() const;  // what plays when no one-shot does
  void Enter(const std::string& clipName);

  std::map<std::string, AnimationClip> _clips;
  std::map<std::string, std::string> _boolClips;
  std::map<std::string, std::string> _triggerClips;
  std::set<std::string> _triggers;
  std::map<std::string, bool> _bools;
  std::string _default;
  std::string _current;
  bool _playingOneShot = false;
  float _time = 0;
  Vector3 _restPosition{0};
  Quaternion _restRotation{1, 0, 0, 0};
  Vector3 _restScale{1};
};

}  // namespace engine
