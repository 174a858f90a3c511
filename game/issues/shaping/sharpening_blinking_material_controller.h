// Makes the excess of the teeth to be shaped blink: one material instance, made on its first frame
// from the tuning's template, eases between the two blink colours every frame; when the ShapeChange
// cleaning stage begins it hands that material to every shaping tooth (BlinkingStarted), so all
// excess blinks in step while proper pieces keep their own look.
#pragma once

#include <memory>

#include "engine/core/channel.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace game {

struct SharpeningConfig;

class SharpeningBlinkingMaterialController : public engine::Component {
 public:
  // channels
  // The ShapeChange stage began; the payload is the shared blinking material.
  static inline engine::Channel<const std::shared_ptr<engine::Material>&> BlinkingStarted{
      "SharpeningBlinkingMaterialController.BlinkingStarted"};

  // state, for tests
  const std::shared_ptr<engine::Material>& MaterialInstance() const { return _materialInstance; }

  // lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnCleaningStateChanged(ToothIssueDefinition current, ToothIssueDefinition previous, int brokenTeethAmount);

  const SharpeningConfig* _config = nullptr;
  std::shared_ptr<engine::Material> _materialInstance;
};

}  // namespace game
