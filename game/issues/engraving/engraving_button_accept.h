// The two buttons of the engraving stage and the panel that holds them. The buttons are hidden at
// each stage request and slide in from opposite sides with the first gem placed; Accept pulses
// gently. The panel fades in and takes touches only during the Engravings cleaning stage.
#pragma once

#include "engine/core/channel.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

// What the two buttons share: the slide in and out, listening to its own clicks.
class EngravingButton : public engine::Component {
 public:
  // ---- State, for tests and the automation driver
  bool IsShowing() const { return _isShowing; }

  // ---- Lifecycle
  void Awake() override;
  void Update() override;

 protected:
  EngravingButton(float showingPosition, float hidingPosition)
      : _showingPosition(showingPosition), _hidingPosition(hidingPosition) {}
  virtual void OnClicked() = 0;
  virtual void Pulse() {}

  engine::ui::RectTransform* _transformCached = nullptr;

 private:
  engine::ui::Button* _button = nullptr;
  bool _isShowing = false;
  float _showingPosition;
  float _hidingPosition;
};

class EngravingButtonAccept : public EngravingButton {
 public:
  // channels
  static inline engine::Channel<> EngravingAcceptRequested{"EngravingButtonAccept.EngravingAcceptRequested"};

  EngravingButtonAccept() : EngravingButton(-125, 125) {}

 private:
  void OnClicked() override { EngravingAcceptRequested.Raise(); }
  void Pulse() override;

  float _breatkingAmplitude = 0.075f;
  float _breatkingFrequency = 3;
};

class EngravingButtonsPanel : public engine::Component {
 public:
  // ---- State, for tests and the automation driver
  bool IsShowing() const { return _showing; }

  // ---- Lifecycle
  void Awake() override;
  void Update() override;

 private:
  void CleaningStageChanged(ToothIssueDefinition current);

  engine::ui::CanvasGroup* _canvasGroup = nullptr;
  bool _showing = false;
};

}  // namespace game
