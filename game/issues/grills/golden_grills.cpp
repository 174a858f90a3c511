/*
 * Counts the sprayed pieces of a grill, fixes the tooth's GoldenGrill issue once enough are done,
 * and repaints the tooth after a delay. ReadyToClean arms the grill, and each piece's Peeled
 * signal feeds the count until the required share calls Finish. Update runs the timed part: the
 * blink while armed, then the wait that ends in PaintTooth.
 */
#include "game/issues/grills/golden_grills.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/golden_grills_config.h"
#include "game/issues/grills/golden_grills_fragment.h"
#include "game/issues/skin_choice.h"
#include "game/teeth/tooth.h"

namespace game {

void GoldenGrills::Awake() {
  _config = &gameObject().runtime().container().Resolve<GoldenGrillsConfig>();
  _parentTooth = gameObject().GetComponentInParent<Tooth>();
  _subscriptions += Tooth::ReadyToClean.Subscribe(
      [this](Tooth& tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); });
}

void GoldenGrills::OnEnable() {
  // The pieces may be laid after the grill woke, so they are listened to from the first enable
  // that has them.
  if (_listeningToFragments || grillFragments.empty()) return;
  // Without this flag a second enable would subscribe again and each peel would count twice.
  _listeningToFragments = true;
  for (GoldenGrillsFragment* fragment : grillFragments)
    _subscriptions += fragment->Peeled.Subscribe([this] { OnDecayPeeled(); });
}

void GoldenGrills::Start() {
  if (_parentTooth)
    if (engine::GameObject* healthy = _parentTooth->GetHealthToothObject())
      _healthyTooth = healthy->GetComponentInChildren<engine::Renderer>(true);
  _replaceTimer = _config->replaceToothTimer;
  if (_healthyTooth)
    if (engine::Material* own = _healthyTooth->GetMaterial()) own->SetColor(_config->blinkWhiteColor);
  // Pieces already peeled off are left out, so the required share is measured against those still
  // to be sprayed at Start.
  _decaysToPeel = static_cast<int>(std::count_if(grillFragments.begin(), grillFragments.end(),
                                                 [](GoldenGrillsFragment* piece) { return !piece->IsPeeledOff(); }));
  // The skin is taken now, not when the tooth is painted.
  _paintedMaterial = SkinChoice::ToothMaterial();
  _started = true;
  // Armed before its first frame: a grill with nothing to paint finishes now.
  if (_canBeCleaned && _decaysToPeel == 0) Finish();
}

void GoldenGrills::OnToothReadyToClean(Tooth& tooth, ToothIssueDefinition issue) {
  if (issue != ToothIssueDefinition::GoldenGrill || &tooth != _parentTooth ||
      !tooth.CheckIfAffectedByIssue(ToothIssueDefinition::GoldenGrill))
    return;
  // Arming may come before Start has counted the pieces. The count means nothing until then, so
  // the check below also asks for _started, and Start makes the same check for a grill armed
  // early.
  _canBeCleaned = true;
  for (GoldenGrillsFragment* fragment : grillFragments) fragment->EnablePeeling();
  // No piece to spray would leave the tooth waiting for ever.
  if (_started && _decaysToPeel == 0) Finish();
}

void GoldenGrills::OnDecayPeeled() {
  // Keeps the division below from a zero count.
  if (_decaysToPeel == 0) return;
  ++_decaysPeeled;
  // With 8 pieces and a required share of 0.75, the fifth peel gives 0.625 and only reports
  // progress; the sixth gives 0.75 and completes the grill.
  if (static_cast<float>(_decaysPeeled) / static_cast<float>(_decaysToPeel) < _config->requiredProcentagePainted) {
    ProgressChanged.Raise();
    return;
  }
  for (GoldenGrillsFragment* fragment : grillFragments)
    if (!fragment->IsPeeledOff()) fragment->SprayIn();
  if (!_cleaned) Finish();
}

void GoldenGrills::Finish() {
  // Start, arming and later peels can all lead here. The flag is set before the burst, the signal
  // and the fix, so a call that comes back through them returns at once.
  if (_cleaned) return;
  if (_decaysToPeel == 0)
    engine::Log::Warning("GoldenGrills::Finish:: " + gameObject().Name() +
                         " has no piece to spray; its grill is finished as it is armed");
  _cleaned = true;
  if (finishedBurst) finishedBurst->Play();
  // Announced before the fix, so the stage's gold is counted before a last fix ends the stage.
  Removed.Raise();
  if (_parentTooth) _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::GoldenGrill);
}

void GoldenGrills::Update() {
  if (_replaced) return;
  if (_canBeCleaned && _healthyTooth) {
    // Maps the sine from -1..1 to 0..1, where 0 is the white colour and 1 the blue.
    const float blend =
        std::sin(static_cast<float>(engine::Time::SinceStart()) * _config->blinkFrequency) * 0.5f + 0.5f;
    if (engine::Material* own = _healthyTooth->GetMaterial())
      own->SetColor(engine::Lerp(_config->blinkWhiteColor, _config->blinkBlueColor, blend));
  }
  if (!_cleaned) return;
  // Runs only after Finish, so an armed tooth goes on blinking for the length of the timer
  // although its issue is already marked fixed.
  _replaceTimer -= engine::Time::DeltaTime();
  if (_replaceTimer <= 0) PaintTooth();
}

void GoldenGrills::PaintTooth() {
  for (GoldenGrillsFragment* fragment : grillFragments) fragment->Hide();
  // Replaces the tinted material; _replaced then stops Update from blinking on the new one.
  if (_healthyTooth) _healthyTooth->SetSharedMaterial(_paintedMaterial);
  _replaced = true;
}

}  // namespace game
