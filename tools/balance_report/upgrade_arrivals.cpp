/*
 * Turns the studio upgrade config into rows with a running stage total, then renders them as a
 * Markdown table, keeping config order throughout.
 */
#include "tools/balance_report/upgrade_arrivals.h"

#include <string_view>

namespace balance {

namespace {

std::string DecorationName(game::StudioDecoration decoration) {
  for (const auto& entry : game::EnumNames(decoration))
    if (entry.value == decoration) return std::string(entry.name);
  // A value with no named entry is shown as its number.
  return std::to_string(static_cast<int>(decoration));
}

}  // namespace

std::vector<UpgradeArrival> UpgradeArrivals(const game::StudioUpgradesConfig& config) {
  std::vector<UpgradeArrival> arrivals;
  int stage = 0;
  for (const game::StudioUpgrade& upgrade : config.Upgrades) {
    // Added before the row is stored, so costs 3, 2, 4 give stages 3, 5, 9.
    stage += upgrade.costInStages;
    arrivals.push_back({DecorationName(upgrade.upgradePicture), upgrade.costInStages, stage});
  }
  return arrivals;
}

std::string UpgradeArrivalsMarkdown(const std::vector<UpgradeArrival>& arrivals) {
  // Empty input yields just this header; its four columns must match the cells appended below.
  std::string out = "| upgrade | decoration | won stages | arrives after stage |\n|---:|---|---:|---:|\n";
  for (std::size_t i = 0; i < arrivals.size(); ++i)
    out += "| " + std::to_string(i + 1) + " | " + arrivals[i].decoration + " | " +
           std::to_string(arrivals[i].costInStages) + " | " + std::to_string(arrivals[i].stage) + " |\n";
  return out;
}

}  // namespace balance
