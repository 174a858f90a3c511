#include "game/services/rv_utils.h"

#include <utility>

#include "engine/core/function.h"
#include "game/services/qo_wrapper.h"

namespace game {

bool RVUtils::CanShow() {
  IQoWRewardedAdsService* rewarded = QoWrapper::RewardedAds();
  return rewarded != nullptr && rewarded->IsRewardedAdsReady();
}

bool RVUtils::TryShow(engine::Function<void()> onWatched) {
  return TryShowWithResult([onWatched = std::move(onWatched)](bool watched) {
    if (watched && onWatched) onWatched();
  });
}

bool RVUtils::TryShowWithResult(engine::Function<void(bool watched)> onResult) {
  IQoWRewardedAdsService* rewarded = QoWrapper::RewardedAds();
  // The readiness a button was shown with may be stale: the network may have gone since.
  if (rewarded == nullptr || !rewarded->CheckRVAvailability()) return false;
  rewarded->ShowRewardedAds(
      [onResult = std::move(onResult)](bool watched) {
        if (onResult) onResult(watched);
      },
      nullptr, nullptr, kLocation);
  return true;
}

}  // namespace game
