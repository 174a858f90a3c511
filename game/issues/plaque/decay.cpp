#include "game/issues/plaque/decay.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/decay_config.h"
#include "game/config/feature_flags.h"
#include "game/config/features_list_config.h"
#include "game/config/stage_config.h"
#include "game/issues/plaque/decay_fragment.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/tooth.h"

namespace game {

void Decay::Awake() {
  auto& container = gameObject().runtime().container();
  _config = &container.Resolve<DecayConfig>();
  _featuresConfig = &container.Resolve<FeaturesListConfig>();
  _parentTooth = gameObject().GetComponentInParent<Tooth>();
  _subscriptions += Tooth::ReadyToClean.Subscribe(
      [this](Tooth& tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); });
  _subscriptions += StagesController::StageStarted.Subscribe(
      [this](int stageId, const StageConfig& config) { OnStageStarted(stageId, config); });
}

void Decay::OnEnable() {
  // The crust may be laid after the plaque woke, so its fragments are listened to from the first
  // enable that has them. Fragments that are only in allDecayFragments do not count, so they are
  // not listened to.
  if (_listeningToFragments || frontDecayFragments.empty()) return;
  _listeningToFragments = true;
  for (DecayFragment* fragment : frontDecayFragments)
    _subscriptions += fragment->Peeled.Subscribe([this] { OnDecayPeeled(); });
}

void Decay::Start() {
  CheckEndPreshatter();
  CalculateTotalFragmentsAmount();
}

void Decay::CheckEndPreshatter() {
  if (engine::Random::Value() >= _config->preshateredProbabilty) return;
  if (frontDecayFragments.empty()) {
    engine::Log::Warning("Decay::CheckEndPreshatter:: " + gameObject().Name() + " has no front fragment");
    return;
  }
  const int picked = engine::Random::Range(0, static_cast<int>(frontDecayFragments.size()));
  const std::vector<DecayFragment*> patch =
      PatchAround(frontDecayFragments[static_cast<std::size_t>(picked)]->GetTransformCached().Position());
  // A patch that would take every front fragment would leave nothing to scrub and the tooth could
  // never be fixed, so such a plaque starts whole instead.
  const bool leavesOneOn =
      std::any_of(frontDecayFragments.begin(), frontDecayFragments.end(), [&](DecayFragment* front) {
        return !front->IsPeeledOff() && std::find(patch.begin(), patch.end(), front) == patch.end();
      });
  if (!leavesOneOn) return;
  for (DecayFragment* fragment : patch) fragment->Hide();
}

std::vector<DecayFragment*> Decay::PatchAround(const engine::Vector3& center) const {
  std::vector<DecayFragment*> patch;
  for (DecayFragment* fragment : allDecayFragments)
    if (engine::Distance(fragment->GetTransformCached().Position(), center) <= _config->preshateredDistance)
      patch.push_back(fragment);
  return patch;
}

void Decay::CalculateTotalFragmentsAmount() {
  _decaysToPeel += static_cast<int>(std::count_if(frontDecayFragments.begin(), frontDecayFragments.end(),
                                                  [](DecayFragment* front) { return !front->IsPeeledOff(); }));
}

const std::vector<std::shared_ptr<engine::Material>>& Decay::MaterialsFor(const StageConfig& config) const {
  if (IsFeatureEnabled(*_featuresConfig, kColoredPlaqueFeature) && config.client != nullptr &&
      !config.client->plaqueMaterials.empty())
    return config.client->plaqueMaterials;
  return _config->plaqueMaterials;
}

void Decay::OnStageStarted(int /*stageId*/, const StageConfig& config) {
  const std::vector<std::shared_ptr<engine::Material>>& materials = MaterialsFor(config);
  if (materials.empty()) {
    engine::Log::Warning("Decay::OnStageStarted:: no plaque material to choose from; the crust keeps its colour");
    return;
  }
  const std::shared_ptr<engine::Material>& material =
      materials[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(materials.size())))];
  for (DecayFragment* fragment : allDecayFragments) fragment->ChangeMaterial(material);
  PlaqueMaterialSelected.Raise(material);
}

void Decay::OnToothReadyToClean(Tooth& tooth, ToothIssueDefinition issue) {
  if (issue != ToothIssueDefinition::Plaque || &tooth != _parentTooth ||
      !tooth.CheckIfAffectedByIssue(ToothIssueDefinition::Plaque))
    return;
  // Hidden and already-off fragments are armed too; their colliders are off, so nothing reaches them.
  for (DecayFragment* fragment : allDecayFragments) fragment->EnablePeeling();
}

void Decay::OnDecayPeeled() {
  if (_cleaned || _decaysToPeel == 0) return;
  ++_decaysPeeled;
  if (static_cast<float>(_decaysPeeled) / static_cast<float>(_decaysToPeel) >= _config->requiredProcentageClean)
    Finish();
}

void Decay::Finish() {
  // Set first: the front fragments knocked off below report again, and those reports must not
  // finish the plaque a second time.
  _cleaned = true;
  for (DecayFragment* fragment : allDecayFragments)
    if (!fragment->IsPeeledOff()) fragment->PeelOff();
  Removed.Raise();
  if (_parentTooth != nullptr) _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::Plaque);
}

}  // namespace game
