// The cavity of one tooth. Armed when its tooth becomes ready for Caries, it cleans while the
// filler's capsule touches its collider (the inside of the hole eases from the broken colour to
// the cleaned one); once clean its filling pieces (HoleFill) grow while touched, and when every
// piece has reported full the broken model goes, the healthy tooth shows and the Caries issue is
// fixed. Progress runs 0..1: cleaning is the first half, filling the second.
// It knows nothing of the tool: any collider that keeps touching it counts.
#pragma once

#include <vector>

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace game {

struct HoleConfig;
class HoleFill;
class Tooth;

class Hole : public engine::Component {
 public:
  // channels
  // Every physics step in which an armed hole is touched, in both phases.
  static inline engine::Channel<> FillingUp{"Hole.FillingUp"};
  // Every cleaning step and every piece that reports full.
  static inline engine::Channel<float> ProgressChanged{"Hole.ProgressChanged"};
  // Once per tooth, when the last piece reports full, before the Caries issue is marked fixed.
  static inline engine::Channel<> Removed{"Hole.Removed"};

  // authored
  // The broken tooth model; its second material is the inside of the hole.
  engine::MeshRenderer* brokenToothRenderer = nullptr;

  // state, for tests and the automation driver
  float CleanAmount() const { return _cleanAmount; }
  bool IsCleaned() const { return _isCleaned; }
  bool IsRemoved() const { return _removed; }
  bool CanBeCleaned() const { return _canBeCleaned; }
  const std::vector<HoleFill*>& HoleFills() const { return _holeFills; }
  // (clean + pieces full / pieces) x 0.5; a hole without pieces counts its fill as full.
  float Progress() const;

  // lifecycle and contact
  void Awake() override;
  void Start() override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void OnToothReadyToClean(Tooth& tooth, ToothIssueDefinition issue);
  void OnHoleFilled();
  void Finish();
  void PaintInside();

  const HoleConfig* _config = nullptr;
  engine::Collider* _collider = nullptr;
  Tooth* _parentTooth = nullptr;
  std::vector<HoleFill*> _holeFills;
  int _holesFilledAmount = 0;
  bool _removed = false;
  float _cleanAmount = 0;
  bool _isCleaned = false;
  bool _canBeCleaned = false;
  bool _paintsInside = false;  // the broken model has a second material to recolour
};

}  // namespace game
