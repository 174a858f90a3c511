/*
 * Turns contact time into a finished cavity in two phases. ReadyToClean arms the hole, and each
 * touched physics step then raises _cleanAmount. At 1 the pieces are released through MarkAsReady,
 * and their Filled reports are counted until the last one runs Finish. A hole without pieces goes
 * straight from clean to Finish.
 */
#include "game/issues/cavities/hole.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/hole_config.h"
#include "game/issues/cavities/hole_fill.h"
#include "game/teeth/tooth.h"

namespace game {

namespace {
// The material slot of the broken model that is the inside of the hole.
constexpr std::size_t kInsideSlot = 1;
}  // namespace

void Hole::Awake() {
  _config = &gameObject().runtime().container().Resolve<HoleConfig>();
  _collider = gameObject().GetComponent<engine::Collider>();
  _parentTooth = gameObject().GetComponentInParent<Tooth>();
  _holeFills = gameObject().GetComponentsInChildren<HoleFill>(false);
  _subscriptions += Tooth::ReadyToClean.Subscribe(
      [this](Tooth& tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); });
  // One subscription per piece found here; OnHoleFilled compares its count with this same list, so
  // the two must keep matching.
  for (HoleFill* fill : _holeFills) _subscriptions += fill->Filled.Subscribe([this] { OnHoleFilled(); });
  if (_holeFills.empty())
    engine::Log::Warning("Hole::Awake:: " + gameObject().Name() +
                         " has no filling piece; it counts as filled and finishes once clean");
}

void Hole::Start() {
  _paintsInside = brokenToothRenderer != nullptr && brokenToothRenderer->MaterialCount() > kInsideSlot;
  if (!_paintsInside) {
    engine::Log::Warning("Hole::Start:: " + gameObject().Name() +
                         " has a broken model with fewer than two materials; the inside keeps its colour");
    return;
  }
  brokenToothRenderer->GetMaterial(kInsideSlot)->SetColor(_config->insideBrokenColor);
}

// A clean hole with one of two pieces reported gives (1 + 0.5) x 0.5 = 0.75.
float Hole::Progress() const {
  const float filled =
      _holeFills.empty() ? 1.0f : static_cast<float>(_holesFilledAmount) / static_cast<float>(_holeFills.size());
  return (_cleanAmount + filled) * 0.5f;
}

void Hole::OnToothReadyToClean(Tooth& tooth, ToothIssueDefinition issue) {
  if (issue != ToothIssueDefinition::Caries || &tooth != _parentTooth ||
      !tooth.CheckIfAffectedByIssue(ToothIssueDefinition::Caries))
    return;
  _canBeCleaned = true;
}

void Hole::OnTriggerStay(engine::Collider& /*other*/) {
  if (!_canBeCleaned) return;
  FillingUp.Raise();
  if (_isCleaned) return;
  // Contact arrives per physics step, hence the fixed delta; a cleanSpeed of 0.5 needs about two
  // seconds of touch. The clamp stops at exactly 1, which the test below relies on.
  _cleanAmount = std::clamp(_cleanAmount + engine::Time::FixedDeltaTime() * _config->cleanSpeed, 0.0f, 1.0f);
  ProgressChanged.Raise(Progress());
  PaintInside();
  if (_cleanAmount < 1) return;
  _isCleaned = true;
  for (HoleFill* fill : _holeFills) fill->MarkAsReady();
  // With no piece to raise Filled, nothing else would ever finish this hole.
  if (_holeFills.empty()) Finish();
}

void Hole::PaintInside() {
  if (!_paintsInside) return;
  brokenToothRenderer->GetMaterial(kInsideSlot)
      ->SetColor(engine::Lerp(_config->insideBrokenColor, _config->insideCleanedColor, _cleanAmount));
}

// A piece reports at most once, so the count meets the size exactly when the last one is full.
void Hole::OnHoleFilled() {
  if (_removed) return;
  ++_holesFilledAmount;
  ProgressChanged.Raise(Progress());
  if (_holesFilledAmount == static_cast<int>(_holeFills.size())) Finish();
}

// The collider goes off and _removed is set before anyone is told, so listeners already see a
// finished hole. The broken model is hidden before the healthy view is requested.
void Hole::Finish() {
  _removed = true;
  if (_collider != nullptr) _collider->SetEnabled(false);
  Removed.Raise();
  if (_parentTooth != nullptr) _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::Caries);
  if (brokenToothRenderer != nullptr) brokenToothRenderer->gameObject().SetActive(false);
  for (HoleFill* fill : _holeFills) fill->Hide();
  if (_parentTooth != nullptr) _parentTooth->RequestHealthToothView();
  _canBeCleaned = false;
}

}  // namespace game
