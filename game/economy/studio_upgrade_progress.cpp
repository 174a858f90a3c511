/*
 * Turns points and cost into a bar width and a percentage. Both components subscribe to
 * ProgressChanged in Awake, then read the controller once, and both routes end in their own Show.
 * Neither stores the progress, so what is on screen is the last pair received.
 */
#include "game/economy/studio_upgrade_progress.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/function.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/studio_upgrades_controller.h"

namespace game {

// The share is clamped, so points beyond the cost leave the bar at full width. For 5 points of 10
// the width is 80 + 395 * 0.5 = 277.5.
float StudioUpgradeProgressBarController::WidthFor(int points, int cost) {
  const float share = std::clamp(static_cast<float>(points) / static_cast<float>(cost), 0.0f, 1.0f);
  return _minSize + (_maxSize - _minSize) * share;
}

namespace {

// A bar or label built after the controller announced itself starts from where it stands.
void ShowCurrentProgress(const engine::Function<void(int, int)>& show) {
  const StudioUpgradesController* upgrades = StudioUpgradesController::Instance();
  // With no upgrade left NextCost is 0, which TextFor could not divide by.
  if (upgrades != nullptr && upgrades->HasUpgradeLeft()) show(upgrades->Points(), upgrades->NextCost());
}

}  // namespace

void StudioUpgradeProgressBarController::Awake() {
  _subscriptions +=
      StudioUpgradesController::ProgressChanged.Subscribe([this](int points, int cost) { Show(points, cost); });
  ShowCurrentProgress([this](int points, int cost) { Show(points, cost); });
}

void StudioUpgradeProgressBarController::Show(int points, int cost) {
  if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>())
    rect->SetSizeDelta({WidthFor(points, cost), kHeight});
}

std::string StudioUpgradeProgressLabelController::TextFor(int points, int cost) {
  // Widened to 64 bits before multiplying, and rounded down: 1 of 3 gives 33%. The share is not
  // clamped here.
  return std::to_string(std::int64_t{points} * 100 / cost) + "%";
}

void StudioUpgradeProgressLabelController::Awake() {
  _subscriptions +=
      StudioUpgradesController::ProgressChanged.Subscribe([this](int points, int cost) { Show(points, cost); });
  ShowCurrentProgress([this](int points, int cost) { Show(points, cost); });
}

void StudioUpgradeProgressLabelController::Show(int points, int cost) {
  if (auto* label = gameObject().GetComponent<engine::ui::Text>()) label->SetText(TextFor(points, cost));
}

}  // namespace game
