// The engraving of one tooth. Its surface wears the selected tooth skin; when the Engravings stage
// reaches its tooth, the pattern its issue argument names is copied onto the tooth (turned a half
// turn on the bottom jaw). Accept scores the tooth by its worst spot and fixes it; Reset takes
// every gem off. The gems are placed by the engraver's ray (EngravingToolRaycaster) and scored by
// the spots themselves (GemSpot).
#pragma once

#include <memory>

#include "engine/core/channel.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace game {

struct EngravingConfig;
class EngravingView;
class Tooth;

class Engraving : public engine::Component {
 public:
  // channels
  // Once per engraved tooth, at Accept, with its accuracy 0..1.
  static inline engine::Channel<float> Fixed{"Engraving.Fixed"};

  // ---- Authored
  engine::Transform* viewSpawnTramsform = nullptr;  // where the pattern copy goes
  engine::Transform* gemCanvasTransform = nullptr;  // the surface: a renderer, a collider, the gems

  // ---- State, for tests and the automation driver
  EngravingView* SpawnedView() const { return _spawnedView; }
  bool IsArmed() const { return _armed; }
  bool IsFixed() const { return _fixed; }
  Tooth* ParentTooth() const { return _parentTooth; }

  // ---- Lifecycle
  void Awake() override;
  void Start() override;

 private:
  void OnReadyToClean(Tooth& tooth, ToothIssueDefinition issue);
  void OnAcceptRequeted();
  void OnResetRequested();
  void OnToothSkinSelected(const std::shared_ptr<engine::Material>& material);

  const EngravingConfig* _config = nullptr;
  Tooth* _parentTooth = nullptr;
  EngravingView* _spawnedView = nullptr;
  engine::Renderer* _baseMeshRenderer = nullptr;
  bool _armed = false;  // the stage reached the tooth, with or without a pattern to show
  bool _fixed = false;
};

}  // namespace game
