/*
 * Checks how a feature list is read from JSON into ids with on/off flags, both for the shipped
 * asset and for small documents written inline. ReadInline parses the text and reads it under a
 * fixed asset name. MessageOf takes the same path and turns a ConfigError into its text, so a
 * table of bad documents can be compared with exact messages.
 */
#include "game/config/features_list_config.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

FeaturesListConfig ReadInline(const std::string& text) {
  AssetLoader loader;
  return loader.Read<FeaturesListConfig>(nlohmann::json::parse(text), "assets/features_list.json");
}

std::string MessageOf(const std::string& text) {
  try {
    ReadInline(text);
  } catch (const ConfigError& error) {
    return error.what();
  }
  // Reached when the document was accepted, so a case that should have been refused shows up as a
  // mismatch instead of passing.
  return "(no error)";
}

TEST(FeaturesListConfigTest, TheShippedListNamesEveryFeatureTheGameAsksFor) {
  AssetLoader loader;
  const auto config = loader.Load<FeaturesListConfig>(kFeaturesListAsset);
  std::set<std::string> ids;
  for (const FeaturesDefinitions& entry : config.featuresList) ids.insert(entry.FeatureId);
  EXPECT_EQ(ids, (std::set<std::string>{"plaque_health", "colored_plaque", "faster_tools", "zooming_camera",
                                        "no_face_movement", "marketing", "task_bar"}));
  // The set drops repeats, so equal sizes prove that no id is listed twice; comparing the sets
  // alone would miss that.
  EXPECT_EQ(ids.size(), config.featuresList.size());
}

TEST(FeaturesListConfigTest, EntriesKeepTheirOrderAndRepeatedIds) {
  const auto config = ReadInline(R"({"featuresList": [
      {"FeatureId": "marketing", "IsEnabled": true},
      {"FeatureId": "faster_tools"},
      {"FeatureId": "marketing", "IsEnabled": false}]})");
  // The faster_tools entry leaves IsEnabled out and reads as false, and both marketing entries
  // survive in file order.
  EXPECT_EQ(config.featuresList,
            (std::vector<FeaturesDefinitions>{{"marketing", true}, {"faster_tools", false}, {"marketing", false}}));
  EXPECT_TRUE(ReadInline("{}").featuresList.empty());
}

TEST(FeaturesListConfigTest, ABadEntryIsReportedByItsPlaceInTheList) {
  struct Case {
    std::string document;
    std::string message;
  };
  const std::vector<Case> cases = {
      {R"({"featuresList": [{"FeatureId": "a"}, {"FeatureId": "b", "IsEnable": true}]})",
       "/featuresList/1/IsEnable: unknown field (known fields: FeatureId, IsEnabled)"},
      {R"({"featuresList": [{"IsEnabled": true}]})", "/featuresList/0/FeatureId: missing required field"},
      {R"({"featuresList": [{"FeatureId": ""}]})", "/featuresList/0/FeatureId: expected a non-empty text"},
      {R"({"featuresList": [{"FeatureId": "a", "IsEnabled": "true"}]})",
       "/featuresList/0/IsEnabled: expected boolean, got string"},
      {R"({"featureList": []})", "/featureList: unknown field (known fields: featuresList)"},
  };
  for (const Case& c : cases) {
    // The expected text is file name, pointer, then reason. Places count from 0, so the misspelt
    // key in the second entry is reported under /featuresList/1.
    EXPECT_EQ(MessageOf(c.document), "assets/features_list.json: " + c.message) << c.document;
  }
}

}  // namespace
}  // namespace game
