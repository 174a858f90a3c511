/*
 * Carries a tooth through a stage by keeping its open issues and their arguments in two parallel
 * lists and switching the views of the issue kinds on and off. Awake must run before SetUp, which
 * records the rest pose and then distorts it. WarmUp belongs after the last AddIssue because its
 * choice of views depends on the whole list. Marking an issue ready or fixed updates the state
 * before raising the channel, so listeners can call back into the tooth.
 */
#include "game/teeth/tooth.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/config/teeth_config.h"

namespace game {

namespace {
float Spread() { return engine::Random::Range(-1.0f, 1.0f); }
}  // namespace

void Tooth::Awake() {
  _transformCached = &transform();
  // Starts at 1 because entry 0, the healthy view, is switched on below whatever state it was left
  // in.
  for (std::size_t i = 1; i < issueObjects.size(); ++i)
    if (issueObjects[i] != nullptr) issueObjects[i]->SetActive(false);
  SetViewActive(ToothIssueDefinition::None, true);
}

void Tooth::OnDestroy() { Destroyed.Raise(*this); }

engine::GameObject* Tooth::View(ToothIssueDefinition issue) const {
  const auto index = static_cast<std::size_t>(ToInt(issue));
  return index < issueObjects.size() ? issueObjects[index] : nullptr;
}

void Tooth::SetViewActive(ToothIssueDefinition issue, bool active) const {
  if (engine::GameObject* view = View(issue)) view->SetActive(active);
}

void Tooth::SetUp(const TeethConfig& config, float distortionAmount) {
  if (_isSetUp) return;
  const float d = distortionAmount;
  // Saved before any displacement, since both repair methods return to this pose; they leave the
  // scale alone.
  _startingPosition = _transformCached->LocalPosition();
  _startingRotation = _transformCached->LocalRotation();

  // The draws are made in this order even at zero distortion, so a stage's random sequence
  // does not depend on how distorted it is.
  const engine::Vector3 euler = _transformCached->LocalEulerAngles();
  const float rx = Spread(), ry = Spread(), rz = Spread();
  // With a maximum of 10 degrees and an amount of 0.5, a draw of -0.4 turns that axis by -2
  // degrees.
  _transformCached->SetLocalEulerAngles({euler.x + rx * config.maxDistortionX * d,
                                         euler.y + ry * config.maxDistortionY * d,
                                         euler.z + rz * config.maxDistortionZ * d});

  const engine::Vector3 position = _transformCached->LocalPosition();
  const float tx = Spread(), ty = Spread(), tz = Spread();
  _transformCached->SetLocalPosition({position.x + tx * config.maxDisplacementX * d,
                                      position.y + ty * config.maxDisplacementY * d,
                                      position.z + tz * config.maxDisplacementZ * d});

  // With limits of -0.1 and 0.2 and an amount of 0.5, the factor falls between 0.95 and 1.1.
  const float factor = engine::Random::Range(1 + config.minDisproportion * d, 1 + config.maxDisproportion * d);
  _transformCached->SetLocalScale(_transformCached->LocalScale() * factor);
  _isSetUp = true;
}

void Tooth::AddIssue(ToothIssueDefinition issue, const std::string& args) {
  _currentIssues.push_back(issue);
  _currentIssueArgs.push_back(args);
  if (_currentIssues.size() == 1) SetViewActive(issue, true);
}

void Tooth::WarmUp() {
  // Engravings alone replace the tooth, but next to a golden grill they do not hide the healthy
  // view.
  const bool keepsOuterView =
      CheckIfAffectedByIssue(ToothIssueDefinition::Decay) || CheckIfAffectedByIssue(ToothIssueDefinition::GoldenGrill);
  for (const ToothIssueDefinition issue : _currentIssues) {
    const bool replacesTooth = issue == ToothIssueDefinition::Caries || issue == ToothIssueDefinition::Decay ||
                               issue == ToothIssueDefinition::ShapeChange ||
                               (issue == ToothIssueDefinition::Engravings && !keepsOuterView);
    if (!replacesTooth) continue;
    SetViewActive(ToothIssueDefinition::None, false);
    SetViewActive(issue, true);
  }
}

bool Tooth::CheckIfAffectedByIssue(ToothIssueDefinition issue) const {
  return std::find(_currentIssues.begin(), _currentIssues.end(), issue) != _currentIssues.end();
}

std::string Tooth::GetArgsForIssue(ToothIssueDefinition issue) const {
  const auto found = std::find(_currentIssues.begin(), _currentIssues.end(), issue);
  if (found == _currentIssues.end()) return {};
  return _currentIssueArgs[static_cast<std::size_t>(found - _currentIssues.begin())];
}

void Tooth::MarkIssueAsReadyToClean(ToothIssueDefinition issue) {
  // Until something was fixed the views stay as the build left them.
  if (_previouslyFixedIssue != ToothIssueDefinition::None) {
    SetViewActive(_previouslyFixedIssue, false);
    SetViewActive(issue, true);
  }
  _readyToClean = true;
  ReadyToClean.Raise(*this, issue);
}

void Tooth::MarkIssueAsFixed(ToothIssueDefinition issue) {
  if (_fixed) return;
  const auto found = std::find(_currentIssues.begin(), _currentIssues.end(), issue);
  if (found != _currentIssues.end()) {
    // The index is taken before the erase invalidates the iterator, and removing the same entry
    // from both lists keeps them aligned.
    const auto index = found - _currentIssues.begin();
    _currentIssues.erase(found);
    _currentIssueArgs.erase(_currentIssueArgs.begin() + index);
    // Set before the raise: a listener that readies the next issue needs this value to hide the
    // old view, and clearing the flag afterwards would undo its call.
    _previouslyFixedIssue = issue;
    _readyToClean = false;
    // Its listeners may move the stage on, even end it, before ToothFixed below is raised.
    IssueFixed.Raise(*this, issue);
  }
  // The flag is tested again because a listener may have fixed the last issue in a nested call. A
  // tooth without issues also gets here, raising ToothFixed without IssueFixed.
  if (_currentIssues.empty() && !_fixed) {
    _fixed = true;
    ToothFixed.Raise(*this);
  }
}

void Tooth::RequestHealthToothView() { SetViewActive(ToothIssueDefinition::None, true); }

engine::GameObject* Tooth::GetHealthToothObject() const { return View(ToothIssueDefinition::None); }

void Tooth::RepairPositionAndRotation(float speed) {
  // At 0.02 s and speed 5 the tooth covers a tenth of the remaining way; the clamp stops a long
  // frame from overshooting.
  const float factor = engine::mathf::Clamp01(engine::Time::DeltaTime() * speed);
  _transformCached->SetLocalPosition(engine::Lerp(_transformCached->LocalPosition(), _startingPosition, factor));
  _transformCached->SetLocalRotation(engine::Lerp(_transformCached->LocalRotation(), _startingRotation, factor));
}

void Tooth::RepairPositionAndRotationInstant() { _transformCached->SetLocalPose(_startingPosition, _startingRotation); }

std::string TraceValue(const Tooth& tooth) { return std::to_string(tooth.toothId); }

}  // namespace game
