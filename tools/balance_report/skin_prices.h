// When a player can afford each skin: the skins' prices in the order they would be bought, set
// against the gold the stages pay along the list. Prices come from the skins asset (the game's own
// rule: the cost list is indexed by the number of priced skins owned, skin 0 owned from the start,
// skin 8 never priced) or from a plain list of prices in buying order.
//
//   SkinPrices prices = ReadSkinsAsset("assets/skins/skins_config.json");   // or ParsePriceList("100,250")
//   std::vector<SkinAffordability> when = Affordability(prices, goldPerStage);
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace balance {

struct SkinPrice {
  std::string skin;  // "tooth 1", "gem 3": the order it would be bought in within its kind
  int price = 0;
};

// Each kind's priced skins in buying order.
struct SkinPrices {
  std::vector<SkinPrice> teeth, gems;
};

// Reads `teethSkinsCosts` and `gemsSkinsCosts` from a skins asset; the number of skins to buy is
// the length of `teethSkins` / `gemsSkins` (skins 0 and 8 left out) when the asset lists them, and
// otherwise every cost after the first up to the first 0 (a 0 price means nothing is left).
// Throws std::runtime_error naming the file when it cannot be read.
SkinPrices ReadSkinsAsset(const std::filesystem::path& file);
// "100,250,400": tooth skin prices in buying order. Throws std::invalid_argument on a bad entry.
SkinPrices ParsePriceList(const std::string& list);

struct SkinAffordability {
  std::string skin;
  int price = 0;
  int spentBefore = 0;  // gold the earlier purchases took
  // Per gold column: the 1-based stage after which the balance first covers it, none if never.
  std::vector<std::optional<int>> stage;
};

// Buys skins as soon as the balance covers them, always the cheaper of the next tooth and the next
// gem skin first (ties go to teeth). `goldAfterStage[c][s]` is column c's gold earned by the end of
// stage s + 1 (cumulative); every column buys the same skins in the same order.
std::vector<SkinAffordability> Affordability(const SkinPrices& prices,
                                             const std::vector<std::vector<double>>& goldAfterStage);

// | skin | price | gold before | <column> ... | with "-" for never.
std::string AffordabilityMarkdown(const std::vector<SkinAffordability>& rows, const std::vector<std::string>& columns);

}  // namespace balance
