// The shipped gold tuning pays tens of gold per stage, and the reader refuses incomes and label
// timings no designer could mean, at their field.
#include "game/config/gold_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/base/config_reader.h"

namespace game {
namespace {

TEST(GoldConfig, TheShippedTuningPaysAPlaqueStageTensOfGold) {
  AssetLoader loader;
  const auto installer = loader.Load<GoldInstaller>(GoldInstaller::kAsset);
  ASSERT_NE(installer.config, nullptr);
  const GoldConfig& config = *installer.config;
  // The first stages clean plaque off two to six teeth; skins cost hundreds.
  EXPECT_GE(2 * config.plaqueRemovedIncome, 10);
  EXPECT_LT(6 * config.plaqueRemovedIncome, 100);
  EXPECT_GT(config.toothEngravedIncome, 1) << "an engraving short of perfect still pays something";
}

TEST(GoldConfig, DefaultsAreANewAssetsAndBadValuesAreRefusedAtTheirField) {
  AssetLoader loader;
  const auto defaults = loader.Read<GoldConfig>(nlohmann::json::object(), "gold/x.json");
  EXPECT_EQ(defaults.plaqueRemovedIncome, 1);
  EXPECT_EQ(defaults.toothSharpenedIncome, 1);
  EXPECT_FLOAT_EQ(defaults.floatingLabelMoveSpeed, 5);
  EXPECT_FLOAT_EQ(defaults.floatingLabelInitialDistance, 300);
  EXPECT_FLOAT_EQ(defaults.floatingLabelInitialTime, 1);

  struct Case {
    const char* document;
    const char* field;  // empty when accepted
  };
  const Case cases[] = {
      {R"({"plaqueRemovedIncome": 0, "toothEngravedIncome": 1000})", ""},
      {R"({"cariesRemovedIncome": -1})", "/cariesRemovedIncome"},
      {R"({"bracesPlacedIncome": 1001})", "/bracesPlacedIncome"},
      {R"({"goldPaintedIncome": 2.5})", "/goldPaintedIncome"},
      {R"({"floatingLabelMoveSpeed": 0})", "/floatingLabelMoveSpeed"},
      {R"({"floatingLabelInitialTime": -1})", "/floatingLabelInitialTime"},
      {R"({"goldIncome": 3})", "/goldIncome"},
  };
  for (const Case& c : cases) {
    try {
      loader.Read<GoldConfig>(nlohmann::json::parse(c.document), "gold/x.json");
      EXPECT_STREQ(c.field, "") << c.document << " was accepted";
    } catch (const ConfigError& error) {
      EXPECT_EQ(error.Pointer(), c.field) << c.document << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace game
