// When the studio's upgrades arrive along the stage list: each one costs a number of won stages
// counted from the one before, so on a list played through, upgrade k comes with the win of stage
// cost_1 + ... + cost_k.
//
//   for (const UpgradeArrival& a : UpgradeArrivals(config)) ... a.decoration, a.stage
#pragma once

#include <string>
#include <vector>

#include "game/config/studio_upgrades_config.h"

namespace balance {

struct UpgradeArrival {
  std::string decoration;  // "SmilePoster", as the asset names it
  int costInStages = 0;
  int stage = 0;  // the 1-based stage whose win brings it
};

std::vector<UpgradeArrival> UpgradeArrivals(const game::StudioUpgradesConfig& config);

// | upgrade | decoration | won stages | arrives after stage |
std::string UpgradeArrivalsMarkdown(const std::vector<UpgradeArrival>& arrivals);

}  // namespace balance
