/*
 * Runs one tooth's engraving from arming to Accept. ReadyToClean arms it and spawns the pattern
 * view named by the tooth's issue argument; Accept scores that view and marks the issue fixed, and
 * Reset clears the placed gems. Accept and Reset arrive on static channels that reach every
 * engraving, so the _armed, _fixed and _spawnedView checks decide who responds.
 */
#include "game/issues/engraving/engraving.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/engraving_config.h"
#include "game/economy/skins_controller.h"
#include "game/issues/engraving/engraving_button_accept.h"
#include "game/issues/engraving/engraving_button_reset.h"
#include "game/issues/engraving/engraving_view.h"
#include "game/issues/skin_choice.h"
#include "game/teeth/tooth.h"

namespace game {

namespace {
// Tooth ids above this are on the bottom jaw, whose patterns are turned a half turn.
constexpr int kLastTopToothId = 30;
}  // namespace

void Engraving::Awake() {
  _config = &gameObject().runtime().container().Resolve<EngravingConfig>();
  _parentTooth = gameObject().GetComponentInParent<Tooth>();
  if (gemCanvasTransform) _baseMeshRenderer = gemCanvasTransform->gameObject().GetComponent<engine::Renderer>();
  _subscriptions +=
      Tooth::ReadyToClean.Subscribe([this](Tooth& tooth, ToothIssueDefinition issue) { OnReadyToClean(tooth, issue); });
  _subscriptions += EngravingButtonAccept::EngravingAcceptRequested.Subscribe([this] { OnAcceptRequeted(); });
  _subscriptions += EngravingButtonReset::EngravingResetRequested.Subscribe([this] { OnResetRequested(); });
  _subscriptions += SkinsController::ToothSkinSelected.Subscribe(
      [this](int /*skin*/, const std::shared_ptr<engine::Material>& material) { OnToothSkinSelected(material); });
}

// ToothSkinSelected reports only new selections, so the current choice is applied here by hand.
void Engraving::Start() { OnToothSkinSelected(SkinChoice::ToothMaterial()); }

void Engraving::OnToothSkinSelected(const std::shared_ptr<engine::Material>& material) {
  if (_baseMeshRenderer && material) _baseMeshRenderer->SetSharedMaterial(material);
}

void Engraving::OnReadyToClean(Tooth& tooth, ToothIssueDefinition issue) {
  if (issue != ToothIssueDefinition::Engravings || &tooth != _parentTooth ||
      !tooth.CheckIfAffectedByIssue(ToothIssueDefinition::Engravings))
    return;
  // Armed before the pattern lookup, so a tooth without a usable pattern can still be accepted and
  // does not hold up the stage.
  _armed = true;
  const std::string pattern = tooth.GetArgsForIssue(ToothIssueDefinition::Engravings);
  const EngravingViewEntry* entry = _config->GetView(pattern);
  if (!entry || !viewSpawnTramsform) {
    engine::Log::Warning("Engraving::OnReadyToClean:: tooth " + std::to_string(tooth.toothId) +
                         " names no engraving pattern (\"" + pattern + "\"); Accept fixes it without a score");
    return;
  }
  engine::GameObject& copy = gameObject().runtime().Instantiate(entry->view, viewSpawnTramsform);
  // Tooth 31 is turned by 180 degrees about the forward axis, tooth 30 is not.
  if (tooth.toothId > kLastTopToothId) copy.transform().SetLocalRotation(engine::AngleAxis(180, engine::vec3::forward));
  _spawnedView = copy.GetComponent<EngravingView>();
}

void Engraving::OnAcceptRequeted() {
  if (!_armed || _fixed) return;
  // Set first, so a further Accept neither scores nor fixes this tooth again.
  _fixed = true;
  if (_spawnedView) {
    _spawnedView->HideGemSpots();
    // The score goes out before the issue is marked fixed: if that ends the stage,
    // EngraveController averages only what it already holds.
    Fixed.Raise(_spawnedView->GetTotalAccuracy());
  }
  if (_parentTooth) _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::Engravings);
}

// Leaves _armed and _fixed as they are, so a tooth not yet accepted can still be accepted after a
// reset.
void Engraving::OnResetRequested() {
  if (!_spawnedView || !gemCanvasTransform) return;
  engine::Runtime& runtime = gameObject().runtime();
  for (engine::Transform* gem : gemCanvasTransform->Children()) runtime.Destroy(gem->gameObject());
}

}  // namespace game
