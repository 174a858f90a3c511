#include "game/services/rv_utils.h"

#include "game/services/qo_wrapper.h"

namespace game {

bool RVUtils::CanShow() {
  IQoWRewardedAdsService* rewarded = QoWrapper::RewardedAds();
  return rewarded != nullptr && rewarded->IsRewardedAdsReady();
}

}  // namespace game
