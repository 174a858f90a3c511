// The plaque crust of one tooth. On its first frame a patch may already be missing (the
// preshatter) and the front fragments still on are counted; at every stage start it takes a colour;
// when its tooth becomes ready for Plaque its fragments are armed; once the set share of counted
// front fragments is off, the rest fly off at once and the tooth's Plaque issue is fixed.
// The fragments do the wearing and flying themselves (DecayFragment); no numeric progress is shown.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/channel.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace game {

struct DecayConfig;
struct FeaturesListConfig;
struct StageConfig;
class DecayFragment;
class Tooth;

class Decay : public engine::Component {
 public:
  // channels
  // The colour this plaque chose at the stage start.
  static inline engine::Channel<const std::shared_ptr<engine::Material>&> PlaqueMaterialSelected{
      "Decay.PlaqueMaterialSelected"};
  // Once per tooth, when its plaque is finished, just before its Plaque issue is marked fixed.
  static inline engine::Channel<> Removed{"Decay.Removed"};

  // The feature that lets a stage's client colour the plaque.
  static constexpr const char* kColoredPlaqueFeature = "colored_plaque";

  // authored (set by the content before the plaque is first enabled)
  std::vector<DecayFragment*> frontDecayFragments;  // the visible face: only these count for progress
  std::vector<DecayFragment*> allDecayFragments;    // every fragment, the front ones included

  // start-up steps, run in this order on the first frame
  // Hides a patch around a random front fragment, with the tuning's probability.
  void CheckEndPreshatter();
  // Counts the front fragments still on as the ones to peel.
  void CalculateTotalFragmentsAmount();

  // state, for tests and the automation driver
  int DecaysPeeled() const { return _decaysPeeled; }
  int DecaysToPeel() const { return _decaysToPeel; }
  bool IsCleaned() const { return _cleaned; }
  Tooth* ParentTooth() const { return _parentTooth; }

  // lifecycle
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void OnToothReadyToClean(Tooth& tooth, ToothIssueDefinition issue);
  void OnStageStarted(int stageId, const StageConfig& config);
  void OnDecayPeeled();
  void Finish();
  // The client's colours when "colored_plaque" is on and it has some, the tuning's otherwise.
  const std::vector<std::shared_ptr<engine::Material>>& MaterialsFor(const StageConfig& config) const;
  // The fragments of allDecayFragments within the patch radius of `center`.
  std::vector<DecayFragment*> PatchAround(const engine::Vector3& center) const;

  const DecayConfig* _config = nullptr;
  const FeaturesListConfig* _featuresConfig = nullptr;
  Tooth* _parentTooth = nullptr;
  int _decaysPeeled = 0;  // reports of a counted front fragment coming off
  int _decaysToPeel = 0;  // front fragments still on when the plaque started
  bool _cleaned = false;
  bool _listeningToFragments = false;
};

}  // namespace game
