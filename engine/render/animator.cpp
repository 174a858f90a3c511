/*
 * Plays one clip at a time by feeding a running clock to the clip's sample function, which poses
 * the transform against the rest pose read in Awake. Advance first lets a pending trigger start a
 * one-shot, then moves the clock, samples and handles the clip's end. Setters that change the
 * resting choice switch clips at once, except during a one-shot, whose end picks the resting clip
 * afresh. Clips start through Enter, which writes the rest pose back, so Awake has to capture it
 * first.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
const std::string kNone;
}  // namespace

void Animator::AddClip(AnimationClip clip) {
  std::string name = clip.name;
  _clips[name] = std::move(clip);
}

void Animator::SetDefaultClip(const std::string& name) {
  _default = name;
  if (!_playingOneShot) Enter(RestingClip());
}

void Animator::BindBool(const std::string& parameter, const std::string& clipName) { _boolClips[parameter] = clipName; }
void Animator::BindTrigger(const std::string& trigger, const std::string& clipName) {
  _triggerClips[trigger] = clipName;
}

void Animator::SetTrigger(const std::string& name) { _triggers.insert(name); }
void Animator::ResetTrigger(const std::string& name) { _triggers.erase(name); }

void Animator::SetBool(const std::string& name, bool value) {
  const bool before = GetBool(name);
  _bools[name] = value;
  if (before != value && !_playingOneShot) Enter(RestingClip());
}

bool Animator::GetBool(const std::string& name) const {
  auto it = _bools.find(name);
  return it != _bools.end() && it->second;
}

const std::string& Animator::RestingClip() const {
  // The map is ordered by name, so of two true booleans the first by name whose clip exists wins.
  for (const auto& [parameter, clipName] : _boolClips)
    if (GetBool(parameter) && HasClip(clipName)) return clipName;
  return HasClip(_default) ? _default : kNone;
}

void Animator::Enter(const std::string& clipName) {
  // Choosing the clip already playing keeps its clock running; a trigger sets the one-shot flag
  // first, so repeating it restarts the clip.
  if (clipName == _current && !_playingOneShot) return;
  _current = clipName;
  _time = 0;
  // Every clip starts from the rest pose, so one clip's offsets never leak into the next.
  transform().SetLocalPosition(_restPosition);
  transform().SetLocalRotation(_restRotation);
  transform().SetLocalScale(_restScale);
}

void Animator::Advance(float seconds) {
  // The first trigger (in name order) that has a clip starts it; others wait their turn.
  for (auto it = _triggers.begin(); it != _triggers.end(); ++it) {
    auto bound = _triggerClips.find(*it);
    const std::string clipName = bound != _triggerClips.end() ? bound->second : *it;  // a copy: *it goes next
    if (!HasClip(clipName)) continue;
    _triggers.erase(it);
    _playingOneShot = true;
    _current.clear();
    Enter(clipName);
    break;
  }
  if (_current.empty()) return;
  _time += seconds * speed;
  const AnimationClip& clip = _clips.at(_current);
  const float length = std::max(clip.length, 1e-3f);
  if (!clip.loop && _time >= length) {
    if (clip.sample) clip.sample({transform(), _restPosition, _restRotation, _restScale, length, 1.0f});
    _playingOneShot = false;
    if (clip.returnToRest) {
      Enter(RestingClip());
    } else {
      _current.clear();
    }
    return;
  }
  // With length 2 and 5 seconds elapsed, a looping clip gets 1 / 2 = 0.5, while the time passed
  // beside it stays 5.
  const float normalized = clip.loop ? mathf::Repeat(_time, length) / length : _time / length;
  if (clip.sample) clip.sample({transform(), _restPosition, _restRotation, _restScale, _time, normalized});
}

void Animator::Awake() {
  _restPosition = transform().LocalPosition();
  _restRotation = transform().LocalRotation();
  _restScale = transform().LocalScale();
  Enter(RestingClip());
}

void Animator::Update() { Advance(engine::Time::DeltaTime()); }

}  // namespace engine
