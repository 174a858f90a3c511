// Feature flags: stored overrides and the A/B parameters' parsing, through the list's own
// operations and the free functions behind them.
#include "game/config/feature_flags.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "tests/support/scratch_folder.h"

namespace game {
namespace {

class FeatureFlagsTest : public ::testing::Test {
 protected:
  // The echo setting belongs to the whole process, so the destructor turns it back on for the
  // tests that follow.
  FeatureFlagsTest() { engine::Log::SetEcho(false); }
  ~FeatureFlagsTest() override { engine::Log::SetEcho(true); }

  engine::SettingsStore store;  // memory only
  // Makes the store the one that feature questions consult, since they are not handed it. Declared
  // after the store so that it is destroyed first.
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  // Tests reach entries by position: 1 is marketing, 2 and 3 are the two entries of "twice" with
  // opposite states. Reordering the list breaks them.
  FeaturesListConfig config{{{"colored_plaque", true}, {"marketing", false}, {"twice", false}, {"twice", true}}};
};

// An empty optional means nothing is stored, which is not the same as a stored 0: the first leaves
// the answer to the list, the second turns the feature off.
struct StoredCase {
  const char* feature;
  std::optional<int> stored;
  bool expected;
};

TEST_F(FeatureFlagsTest, StoredValueDecidesOverTheList) {
  const StoredCase cases[] = {
      {"colored_plaque", std::nullopt, true},  // the entry answers
      {"colored_plaque", 0, false},
      {"colored_plaque", 2, false},  // only 1 means on
      {"marketing", 1, true},
      {"marketing", std::nullopt, false},
      {"unknown", std::nullopt, false},
      {"unknown", 1, true},
      {"Colored_Plaque", std::nullopt, false},  // ids are case-sensitive
      {"twice", std::nullopt, false},           // the first entry answers
  };
  for (const StoredCase& c : cases) {
    // Rows repeat the same feature, so the store is emptied each time; otherwise the 1 stored for
    // marketing would still answer the next row, which expects false.
    store.DeleteAll();
    if (c.stored) store.SetInt(c.feature, *c.stored);
    EXPECT_EQ(config.IsFeatureEnabled(c.feature), c.expected)
        << c.feature << " stored " << (c.stored ? std::to_string(*c.stored) : "nothing");
  }
}

TEST_F(FeatureFlagsTest, StoredTextIsNotOne) {
  store.SetString("colored_plaque", "1");
  // The list has this feature on, so false shows that stored text counts as off and does not fall
  // back to the entry.
  EXPECT_FALSE(IsFeatureEnabled(config, "colored_plaque"));
}

TEST(FeatureFlagsFileTest, AHandWrittenValueOfTheWrongTypeIsOffWithOneWarningPerKey) {
  const std::filesystem::path directory = ::testing_support::ScratchFolder("smile-feature-flags-test");
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before the store opens it.
  std::ofstream(directory / engine::SettingsStore::kFileName)
      << R"({"faster_tools": true, "zooming_camera": "1", "marketing": 1})";
  engine::Log::SetEcho(false);
  engine::LogCapture log;
  {
    engine::SettingsStore store(directory);
    const auto binding = engine::SettingsStore::Bind(store);
    // Each entry says the opposite of the expected answer, so the answers can only come from the
    // file.
    const FeaturesListConfig config{{{"faster_tools", true}, {"zooming_camera", true}, {"marketing", false}}};
    // Asked three times so that a warning repeated on each question would be counted more than
    // once.
    for (int question = 0; question < 3; ++question) {
      EXPECT_FALSE(IsFeatureEnabled(config, "faster_tools"));
      EXPECT_FALSE(IsFeatureEnabled(config, "zooming_camera"));
      EXPECT_TRUE(IsFeatureEnabled(config, "marketing"));
    }
  }
  std::filesystem::remove_all(directory);
  engine::Log::SetEcho(true);
  const auto count = [&log](const std::string& fragment) {
    std::size_t found = 0;
    // Moves on by one character after each match, so each occurrence is counted.
    for (auto at = log.Text().find(fragment); at != std::string::npos; at = log.Text().find(fragment, at + 1)) ++found;
    return found;
  };
  EXPECT_EQ(count("\"faster_tools\" holds a boolean (true), not an integer"), 1u) << log.Text();
  EXPECT_EQ(count("\"zooming_camera\" holds a string, not an integer"), 1u) << log.Text();
  EXPECT_EQ(count("\"marketing\""), 0u) << log.Text();
}

struct ParameterCase {
  const char* name;
  KeyValue value;
  bool expected;            // the "marketing" entry after the parameters, from false
  const char* logFragment;  // a line the parsing must write
};

TEST_F(FeatureFlagsTest, AbParametersParseBooleansAndBooleanWordsOnly) {
  // The fragments must match the log letter for letter. Case and surrounding blanks do not matter
  // in a word, but the integer 1 does not turn a feature on here, although a stored 1 does.
  const ParameterCase cases[] = {
      {"boolean", true, true, "(ABTest) Feature marketingis boolean True"},
      {"capital word", std::string("TRUE"), true, "(ABTest) Feature marketingparsed from string"},
      {"word with blanks", std::string("  true "), true, "parsed from string"},
      {"other word", std::string("yes"), false, "(ABTest) Feature marketing loaded with value: yes"},
      {"integer", std::int64_t{1}, false, "(ABTest) Feature marketing could not be parsed"},
      {"number", 1.0, false, " could not be parsed"},
      {"null", std::monostate{}, false, " could not be parsed"},
  };
  for (const ParameterCase& c : cases) {
    // The config lives through the whole loop, so an earlier row that turned marketing on must be
    // undone.
    config.SetFeature("marketing", false);
    engine::LogCapture log;
    // The second parameter has no entry in the list and must not disturb the handling of the
    // first.
    const KeyValuePairs parameters{{"marketing", c.value}, {"not_a_feature", true}};
    SetConfigFromKeyValuePairs(config, &parameters);
    EXPECT_EQ(config.featuresList[1].IsEnabled, c.expected) << c.name;
    EXPECT_TRUE(log.Contains(c.logFragment)) << c.name << "\n" << log.Text();
    EXPECT_TRUE(log.Contains("(ABTest) Feature marketingtrying to parse")) << c.name;
    EXPECT_EQ(config.featuresList[0].IsEnabled, true) << "entries not named keep their state";
  }
}

// A text that is no boolean word gets neither of these lines, unlike a number or null, which is
// logged as one that could not be parsed.
TEST_F(FeatureFlagsTest, WordThatIsNoBooleanLogsNothingMore) {
  engine::LogCapture log;
  const KeyValuePairs parameters{{"marketing", std::string("yes")}};
  SetConfigFromKeyValuePairs(config, &parameters);
  EXPECT_FALSE(log.Contains("parsed from string"));
  EXPECT_FALSE(log.Contains("could not be parsed"));
}

// Both entries named "twice" end up on, although a question about the feature is answered by the
// first alone. The summary goes through the list in its own order and includes marketing, which no
// parameter named.
TEST_F(FeatureFlagsTest, ParametersSetEveryEntryOfAnIdAndSummariseTheList) {
  engine::LogCapture log;
  const KeyValuePairs parameters{{"twice", true}, {"colored_plaque", false}};
  config.SetConfigFromKeyValuePairs(&parameters);
  EXPECT_TRUE(config.featuresList[2].IsEnabled);
  EXPECT_TRUE(config.featuresList[3].IsEnabled);
  EXPECT_TRUE(log.Contains(
      "(ABTest) Config loaded. Parameters: colored_plaque = False; marketing = False; twice = True; twice = True; "));
}

TEST_F(FeatureFlagsTest, MissingParametersChangeNothing) {
  const FeaturesListConfig before = config;
  engine::LogCapture log;
  SetConfigFromKeyValuePairs(config, nullptr);
  EXPECT_EQ(config.featuresList, before.featuresList);
  EXPECT_TRUE(
      log.Contains("(ABTest) Trying to load emtpy ab test parameters. Please make sure parameters are sent correctly"));
  // The call ends before the summary, so a null pointer leaves only the one message.
  EXPECT_FALSE(log.Contains("Config loaded"));
}

}  // namespace
}  // namespace game
