// A tooth to be filed into shape: excess pieces to shave away and proper pieces that should stay
// (both SharpeningFragment). When the ShapeChange stage begins its excess takes the shared blinking
// material; when its tooth becomes ready for ShapeChange every piece is armed (proper ones with a
// smaller collider). After each knock-off it judges the tooth: with at most the accepted leftover
// of excess still on, the rest flies off and the ShapeChange issue is fixed; otherwise every
// excess piece still on is tested for lost support, which may cascade.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/channel.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace game {

struct SharpeningConfig;
class SharpeningFragment;
class Tooth;

class Sharpening : public engine::Component {
 public:
  // channels
  // Once per tooth, when it is done, just before its ShapeChange issue is marked fixed.
  static inline engine::Channel<> Removed{"Sharpening.Removed"};

  // authored (set by the content before the shaping is first enabled)
  std::vector<SharpeningFragment*> toBePeeledFragments;  // the excess
  std::vector<SharpeningFragment*> toStayFragments;      // the tooth's proper shape

  // state, for tests and the automation driver
  bool IsSharpened() const { return _sharpened; }
  // Excess pieces still on.
  int ExcessLeft() const;
  Tooth* ParentTooth() const { return _parentTooth; }

  // lifecycle
  void Awake() override;
  void OnEnable() override;

 private:
  void OnToothReadyToClean(Tooth& tooth, ToothIssueDefinition issue);
  void OnBlinkingStarted(const std::shared_ptr<engine::Material>& material);
  void OnDecayPeeled();

  const SharpeningConfig* _config = nullptr;
  Tooth* _parentTooth = nullptr;
  bool _sharpened = false;
  bool _listeningToFragments = false;
};

}  // namespace game
