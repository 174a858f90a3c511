/*
 * Works out after which stage each skin becomes affordable. The asset or a plain list is turned
 * into prices in buying order, Affordability merges tooth and gem prices into one sequence of
 * purchases and sets the running cost against each column's gold, and AffordabilityMarkdown prints
 * the resulting rows.
 */
#include "tools/balance_report/skin_prices.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/file.h"

namespace balance {

namespace {

constexpr int kVideoSkin = 8;  // unlocked by a video, never bought

// The game's rule: with c priced skins owned the next costs costs[c mod length]; skin 0 is owned.
std::vector<SkinPrice> PricedInOrder(const std::vector<int>& costs, std::optional<int> skinCount,
                                     const std::string& kind) {
  std::vector<SkinPrice> order;
  if (costs.empty()) return order;
  // Ten skins leave 10 - 1 - 1 = 8 to buy and eight leave 7, since skin 8 exists only from a count
  // of nine. Without a count, the cost list's length sets the limit.
  const int toBuy = skinCount ? *skinCount - 1 - (*skinCount > kVideoSkin ? 1 : 0) : static_cast<int>(costs.size()) - 1;
  for (int owned = 1; owned <= toBuy; ++owned) {
    const int price = costs[static_cast<std::size_t>(owned) % costs.size()];
    // A zero ends the list only when the count is unknown; with a count it stays in as a free
    // skin.
    if (price == 0 && !skinCount) break;
    order.push_back({kind + " " + std::to_string(owned), price});
  }
  return order;
}

std::optional<int> LengthOf(const nlohmann::json& asset, const char* field) {
  if (!asset.contains(field) || !asset[field].is_array()) return std::nullopt;
  return static_cast<int>(asset[field].size());
}

std::vector<int> Costs(const nlohmann::json& asset, const char* field, const std::string& file) {
  // A missing list means no priced skins of this kind, not an error.
  if (!asset.contains(field)) return {};
  try {
    return asset[field].get<std::vector<int>>();
  } catch (const nlohmann::json::exception&) {
    throw std::runtime_error(file + ": " + field + " must be a list of whole numbers");
  }
}

}  // namespace

SkinPrices ReadSkinsAsset(const std::filesystem::path& file) {
  const std::optional<std::string> text = engine::ReadWholeFile(file);
  if (!text) throw std::runtime_error(file.string() + ": cannot be opened");
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // falls into the error below.
  const nlohmann::json asset = nlohmann::json::parse(*text, nullptr, false);
  if (!asset.is_object()) throw std::runtime_error(file.string() + ": not a JSON object");
  return {PricedInOrder(Costs(asset, "teethSkinsCosts", file.string()), LengthOf(asset, "teethSkins"), "tooth"),
          PricedInOrder(Costs(asset, "gemsSkinsCosts", file.string()), LengthOf(asset, "gemsSkins"), "gem")};
}

SkinPrices ParsePriceList(const std::string& list) {
  SkinPrices prices;
  std::stringstream in(list);
  for (std::string piece; std::getline(in, piece, ',');) {
    std::size_t used = 0;
    const int price = std::stoi(piece, &used);
    // stoi stops at the first character it can't use, so 100x reads as 100 with 3 of 4 characters
    // used and is rejected.
    if (used != piece.size() || price <= 0) throw std::invalid_argument("not a positive price: " + piece);
    prices.teeth.push_back({"tooth " + std::to_string(prices.teeth.size() + 1), price});
  }
  return prices;
}

std::vector<SkinAffordability> Affordability(const SkinPrices& prices,
                                             const std::vector<std::vector<double>>& goldAfterStage) {
  std::vector<SkinAffordability> rows;
  std::size_t tooth = 0, gem = 0;
  int spent = 0;
  while (tooth < prices.teeth.size() || gem < prices.gems.size()) {
    const bool takeTooth = gem >= prices.gems.size() ||
                           (tooth < prices.teeth.size() && prices.teeth[tooth].price <= prices.gems[gem].price);
    const SkinPrice& next = takeTooth ? prices.teeth[tooth++] : prices.gems[gem++];
    SkinAffordability row{.skin = next.skin, .price = next.price, .spentBefore = spent};
    // Gold is cumulative, so it is compared with the total spent including this skin. A gem at 60
    // and then a tooth at 100 need 60 and 160; with gold of 50, 120 and 200 they come after stages
    // 2 and 3.
    spent += next.price;
    for (const std::vector<double>& gold : goldAfterStage) {
      std::optional<int> stage;
      for (std::size_t s = 0; s < gold.size() && !stage; ++s)
        if (gold[s] >= spent) stage = static_cast<int>(s) + 1;
      row.stage.push_back(stage);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string AffordabilityMarkdown(const std::vector<SkinAffordability>& rows, const std::vector<std::string>& columns) {
  std::string text = "| skin | price | spent before |";
  std::string rule = "|---|---:|---:|";
  // The columns must match, in number and order, the gold columns given to Affordability.
  for (const std::string& column : columns) {
    text += " stage (" + column + ") |";
    rule += "---:|";
  }
  text += "\n" + rule + "\n";
  for (const SkinAffordability& row : rows) {
    text += "| " + row.skin + " | " + std::to_string(row.price) + " | " + std::to_string(row.spentBefore) + " |";
    for (const std::optional<int>& stage : row.stage) text += " " + (stage ? std::to_string(*stage) : "-") + " |";
    text += "\n";
  }
  return text;
}

}  // namespace balance
