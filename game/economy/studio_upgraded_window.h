// The window that presents a new studio upgrade when the next stage is requested, with a turning,
// breathing light behind the picture (StudioUpgradedGodRay). While another upgrade remains and a
// video is ready it offers the next upgrade at once for a watched video; then it shows both
// pictures. Closing it claims the upgrade, which asks for a rating. Its close control is bound in
// the scene.
#pragma once

#include <memory>

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/config/studio_upgrades_config.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace game {

class Window;

class StudioUpgradedWindow : public engine::Component {
 public:
  // channels
  // The video offered by the window was watched to the end.
  static inline engine::Channel<> DoubleRewardRequested{"StudioUpgradedWindow.DoubleRewardRequested"};
  // The window was closed.
  static inline engine::Channel<> UpgradeClaimed{"StudioUpgradedWindow.UpgradeClaimed"};

  // authored
  engine::ui::Image* upgradeImage_single = nullptr;
  engine::ui::Image* upgradeImage_multiple1 = nullptr;
  engine::ui::Image* upgradeImage_multiple2 = nullptr;
  engine::GameObject* _doubleRewardButton = nullptr;  // carries the button whose click is DoubleReward
  engine::GameObject* _rewardDoubledLabel = nullptr;
  engine::ui::CanvasGroup* singleRewardWindow = nullptr;
  engine::ui::CanvasGroup* doubleRewardWindow = nullptr;

  // The double-reward button: shows a video and, once it is watched, asks for the extra upgrade.
  void DoubleReward();
  bool IsShowing() const { return _isShowing; }
  bool IsDisplayScheduled() const { return _displayScheduled; }

  void Awake() override;

 private:
  void OnStudioUpgraded(const StudioUpgrade& upgrade, bool isNew);
  void OnStageSpawnRequested();
  void OnClosed();
  void OnVideoResult(bool watched);
  // The double-reward button is offered while a video is ready and another upgrade remains.
  void RefreshDoubleButton();

  Window* _window = nullptr;
  bool _displayScheduled = false;
  bool _isShowing = false;
  // Lets a video result that arrives after the window is gone find nothing to call.
  std::shared_ptr<StudioUpgradedWindow*> _self = std::make_shared<StudioUpgradedWindow*>(this);
};

// The light behind the new item: turns 45 degrees a second and breathes between 0.9 and 1.1.
class StudioUpgradedGodRay : public engine::Component {
 public:
  static constexpr float _rotationSpeed = 45;
  static constexpr float _scaleFrequency = 8;
  static constexpr float _scaleAmplitude = 0.1f;

  void Update() override;
};

}  // namespace game
