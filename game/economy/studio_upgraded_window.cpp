/*
 * Prepares the upgrade window when an upgrade is earned, opens it at the next stage request and
 * handles its video offer. _displayScheduled carries an upgrade from the first step to the second,
 * and _isShowing tells an extra upgrade from an ordinary one. A watched video raises
 * DoubleRewardRequested, and the controller answers with another StudioUpgraded, which switches
 * the open window to two pictures.
 */
#include "game/economy/studio_upgraded_window.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/economy/studio_upgrades_controller.h"
#include "game/services/qo_wrapper.h"
#include "game/services/rv_utils.h"
#include "game/stages/stages_controller.h"
#include "game/ui/window.h"

namespace game {

namespace {

void Show(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void SetPicture(engine::ui::Image* image, std::shared_ptr<const engine::Sprite> sprite) {
  if (image != nullptr) image->SetSprite(std::move(sprite));
}

void SetAlpha(engine::ui::CanvasGroup* group, float alpha) {
  if (group != nullptr) group->SetAlpha(alpha);
}

}  // namespace

void StudioUpgradedWindow::Awake() {
  _window = gameObject().GetComponent<Window>();
  _subscriptions += StudioUpgradesController::StudioUpgraded.Subscribe(
      [this](const StudioUpgrade& upgrade, bool isNew) { OnStudioUpgraded(upgrade, isNew); });
  _subscriptions +=
      StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig&) { OnStageSpawnRequested(); });
  if (_window != nullptr) _subscriptions += _window->Closed.Subscribe([this] { OnClosed(); });
  if (_doubleRewardButton != nullptr)
    if (auto* button = _doubleRewardButton->GetComponent<engine::ui::Button>())
      _subscriptions += button->onClick.Subscribe([this] { DoubleReward(); });
}

void StudioUpgradedWindow::OnStudioUpgraded(const StudioUpgrade& upgrade, bool isNew) {
  if (!isNew) return;
  // Not open means an upgrade to present later. An extra one whose window was closed before the
  // video result came also takes this path.
  if (!_isShowing) {
    RefreshDoubleButton();
    Show(_rewardDoubledLabel, false);
    SetPicture(upgradeImage_single, upgrade.upgradeSprite);
    SetAlpha(singleRewardWindow, 1);
    SetAlpha(doubleRewardWindow, 0);
    _displayScheduled = true;
    return;
  }
  // The extra upgrade of a doubled reward: both pictures side by side.
  SetPicture(upgradeImage_multiple1, upgradeImage_single != nullptr ? upgradeImage_single->GetSprite() : nullptr);
  // The first picture was copied from the single view, which still holds the upgrade the window
  // opened with.
  SetPicture(upgradeImage_multiple2, upgrade.upgradeSprite);
  SetAlpha(singleRewardWindow, 0);
  SetAlpha(doubleRewardWindow, 1);
}

void StudioUpgradedWindow::OnStageSpawnRequested() {
  if (!_displayScheduled) return;
  // Cleared so that later stage requests do not open the window again.
  _displayScheduled = false;
  _isShowing = true;
  if (_window != nullptr) _window->Open();
}

void StudioUpgradedWindow::DoubleReward() {
  // Hidden before the request, so a second click cannot ask for another video meanwhile.
  Show(_doubleRewardButton, false);
  IQoWRewardedAdsService* rewarded = QoWrapper::RewardedAds();
  // With no video to show the service never answers: the button goes back to what readiness says.
  if (rewarded == nullptr || !rewarded->CheckRVAvailability()) {
    RefreshDoubleButton();
    return;
  }
  // The callback holds a weak pointer instead of this, as the answer may come at any later time.
  rewarded->ShowRewardedAds(
      [self = std::weak_ptr<StudioUpgradedWindow*>(_self)](bool watched) {
        if (const auto window = self.lock()) (*window)->OnVideoResult(watched);
      },
      nullptr, nullptr, RVUtils::kLocation);
}

void StudioUpgradedWindow::OnVideoResult(bool watched) {
  if (!watched) {
    // Readiness is not asked again here; the next click checks it.
    Show(_doubleRewardButton, true);
    return;
  }
  // The button stays hidden from here, so one showing offers one doubling.
  Show(_rewardDoubledLabel, true);
  DoubleRewardRequested.Raise();
}

void StudioUpgradedWindow::OnClosed() {
  _isShowing = false;
  UpgradeClaimed.Raise();
}

void StudioUpgradedWindow::RefreshDoubleButton() {
  const StudioUpgradesController* upgrades = StudioUpgradesController::Instance();
  // The controller raises its level before announcing an upgrade, so this asks about the one after
  // the upgrade being presented. Reaching the last one hides the button.
  Show(_doubleRewardButton, upgrades != nullptr && upgrades->HasUpgradeLeft() && RVUtils::CanShow());
}

void StudioUpgradedGodRay::Update() {
  transform().Rotate({0, 0, -_rotationSpeed * engine::Time::DeltaTime()});
  // The sine takes absolute time, so the size does not drift with the frame rate. One breath lasts
  // 2π / 8, about 0.79 s.
  const float scale = 1 + std::sin(static_cast<float>(engine::Time::SinceStart()) * _scaleFrequency) * _scaleAmplitude;
  transform().SetLocalScale({scale, scale, 1});
}

}  // namespace game
