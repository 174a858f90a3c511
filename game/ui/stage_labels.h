// Where the player is in the list of stages: the current stage's number ("Level 5", as soon as the
// stage is requested), the next one's number, a progress bar that grows with the work done and a
// highlight behind the next number once it is all done, and a bonus badge that beats when a bonus
// stage begins and then shrinks away. They only listen and change their own picture.
#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class CurrentStageLabel : public engine::Component {
 public:
  void Awake() override;

 private:
  engine::ui::Text* _label = nullptr;
};

// The client of the requested stage, beside the stage label on the main menu.
class PatientNameLabel : public engine::Component {
 public:
  void Awake() override;

 private:
  engine::ui::Text* _label = nullptr;
};

class NextStageLabel : public engine::Component {
 public:
  void Awake() override;

 private:
  engine::ui::Text* _label = nullptr;
};

class NextStageLabelBackground : public engine::Component {
 public:
  void Awake() override;

 private:
  engine::ui::Image* _image = nullptr;
};

// Grows along x toward the share of the stage's work done; progress 0 empties it at once.
class StageProgressBar : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

 private:
  static constexpr float _lerpSpeed = 3;
  engine::Transform* _transformCached = nullptr;
  float _targetScale = 0;
};

class BonusLevelLabel : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

 private:
  static constexpr float _showTime = 12.0f;
  static constexpr float _speed = 6.0f;
  static constexpr float _amplitude = 0.1f;
  static constexpr float _shrinkSpeed = 8.0f;
  engine::Transform* _transformCached = nullptr;
  engine::ui::Text* _label = nullptr;
  float _showTimer = 0;
};

}  // namespace game
