#include "game/issues/shaping/sharpening.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/sharpening_config.h"
#include "game/issues/shaping/sharpening_blinking_material_controller.h"
#include "game/issues/shaping/sharpening_fragment.h"
#include "game/teeth/tooth.h"

namespace game {

void Sharpening::Awake() {
  _config = &gameObject().runtime().container().Resolve<SharpeningConfig>();
  _parentTooth = gameObject().GetComponentInParent<Tooth>();
  _subscriptions += Tooth::ReadyToClean.Subscribe(
      [this](Tooth& tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); });
  _subscriptions += SharpeningBlinkingMaterialController::BlinkingStarted.Subscribe(
      [this](const std::shared_ptr<engine::Material>& material) { OnBlinkingStarted(material); });
}

void Sharpening::OnEnable() {
  // The pieces may be laid after the shaping woke, so they are listened to from the first enable
  // that has them.
  if (_listeningToFragments || (toBePeeledFragments.empty() && toStayFragments.empty())) return;
  _listeningToFragments = true;
  for (auto* list : {&toBePeeledFragments, &toStayFragments})
    for (SharpeningFragment* fragment : *list)
      _subscriptions += fragment->Peeled.Subscribe([this] { OnDecayPeeled(); });
}

int Sharpening::ExcessLeft() const {
  return static_cast<int>(std::count_if(toBePeeledFragments.begin(), toBePeeledFragments.end(),
                                        [](const SharpeningFragment* fragment) { return !fragment->IsPeeledOff(); }));
}

void Sharpening::OnBlinkingStarted(const std::shared_ptr<engine::Material>& material) {
  for (SharpeningFragment* fragment : toBePeeledFragments) fragment->OverrideMaterial(material);
}

void Sharpening::OnToothReadyToClean(Tooth& tooth, ToothIssueDefinition issue) {
  if (issue != ToothIssueDefinition::ShapeChange || &tooth != _parentTooth ||
      !tooth.CheckIfAffectedByIssue(ToothIssueDefinition::ShapeChange))
    return;
  for (SharpeningFragment* fragment : toStayFragments) {
    fragment->EnablePeeling(false);
    fragment->MultiplyColliderSize(_config->stayingFragmentsColliderSize);
  }
  for (SharpeningFragment* fragment : toBePeeledFragments) fragment->EnablePeeling(true);
}

void Sharpening::OnDecayPeeled() {
  if (_sharpened) return;
  if (ExcessLeft() <= _config->acceptedLeftoverFragmentsAmount) {
    Removed.Raise();
    // Set before the rest flies off: their reports must not judge the tooth again.
    _sharpened = true;
    if (_parentTooth != nullptr) _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::ShapeChange);
    for (SharpeningFragment* fragment : toBePeeledFragments)
      if (!fragment->IsPeeledOff()) fragment->PeelOff();
    return;
  }
  // A knock-off inside this walk reports again and walks the pieces afresh, so the cascade runs
  // until every piece still on has its support or the tooth is done.
  for (SharpeningFragment* fragment : toBePeeledFragments) {
    if (_sharpened) return;
    if (!fragment->IsPeeledOff()) fragment->TestForHangingInAir();
  }
}

}  // namespace game
