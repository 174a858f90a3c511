// The golden grill of one tooth. The tooth waits tinted white; once the GoldenGrill stage reaches
// it, it blinks white and blue and its pieces are armed; each piece the tool touches is sprayed
// on; when the set share of counted pieces is on, the rest are sprayed at once, a burst goes off
// and the tooth's GoldenGrill is fixed; a moment later the pieces give way to the painted tooth.
// The pieces do the flying themselves (GoldenGrillsFragment).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/channel.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace game {

struct GoldenGrillsConfig;
class GoldenGrillsFragment;
class Tooth;

class GoldenGrills : public engine::Component {
 public:
  // channels
  // At every counted spray report that stays below the share.
  static inline engine::Channel<> ProgressChanged{"GoldenGrills.ProgressChanged"};
  // Once per tooth, when its grill is on, just before its GoldenGrill issue is marked fixed.
  static inline engine::Channel<> Removed{"GoldenGrills.Removed"};

  // ---- Authored (set by the content before the grill is first enabled)
  std::vector<GoldenGrillsFragment*> grillFragments;
  engine::ParticleSystem* finishedBurst = nullptr;  // plays once when the grill is on

  // ---- State, for tests and the automation driver
  int DecaysPeeled() const { return _decaysPeeled; }
  int DecaysToPeel() const { return _decaysToPeel; }
  bool IsCleaned() const { return _cleaned; }
  bool IsReplaced() const { return _replaced; }
  bool CanBeCleaned() const { return _canBeCleaned; }
  Tooth* ParentTooth() const { return _parentTooth; }

  // ---- Lifecycle
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void OnToothReadyToClean(Tooth& tooth, ToothIssueDefinition issue);
  void OnDecayPeeled();
  void Finish();
  void PaintTooth();

  const GoldenGrillsConfig* _config = nullptr;
  Tooth* _parentTooth = nullptr;
  engine::Renderer* _healthyTooth = nullptr;
  std::shared_ptr<engine::Material> _paintedMaterial;
  int _decaysPeeled = 0;
  int _decaysToPeel = 0;
  float _replaceTimer = 0.66f;
  bool _cleaned = false;
  bool _canBeCleaned = false;
  bool _replaced = false;
  bool _started = false;
  bool _listeningToFragments = false;
};

}  // namespace game
