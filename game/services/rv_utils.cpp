#include "game/services/rv_utils.h"

#include <utility>

#include "game/services/qo_wrapper.h"

namespace game {

bool RVUtils::CanShow() {
  IQoWRewardedAdsService* rewarded = QoWrapper::RewardedAds();
  return rewarded != nullptr && rewarded->IsRewardedAdsReady();
}

bool RVUtils::TryShow(std::function<void()> onWatched) {
  IQoWRewardedAdsService* rewarded = QoWrapper::RewardedAds();
  // The readiness a button was shown with may be stale: the network may have gone since.
  if (rewarded == nullptr || !rewarded->CheckRVAvailability()) return false;
  rewarded->ShowRewardedAds(
      [onWatched = std::move(onWatched)](bool watched) {
        if (watched && onWatched) onWatched();
      },
      nullptr, nullptr, kLocation);
  return true;
}

}  // namespace game
