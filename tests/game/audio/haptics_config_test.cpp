// The haptics tuning file: patterns by name or number, the shipped file, and values no designer
// could mean refused at their field.
#include "game/config/haptics_config.h"

#include <gtest/gtest.h>

#include <string>

#include "game/base/config_reader.h"

namespace game {
namespace {

// Reads a config from text and lets the reader's ConfigError through to the caller. The file name
// is just a label here, and it leads the error messages.
HapticFeedbackConfig ReadDocument(const char* document) {
  AssetLoader loader;
  return loader.Read<HapticFeedbackConfig>(nlohmann::json::parse(document), "haptics.json");
}

TEST(HapticsConfigTest, PatternsReadByNameOrNumberAndTheShippedFileLoads) {
  // One field is given by name and one by number: 3 stands for Failure.
  const HapticFeedbackConfig read = ReadDocument(R"({"toothFixed": "HeavyImpact", "bracesBasePlaced": 3})");
  EXPECT_EQ(read.toothFixed, HapticPattern::HeavyImpact);
  EXPECT_EQ(read.bracesBasePlaced, HapticPattern::Failure);
  EXPECT_EQ(read.sharpeningPeelingWrong, HapticPattern::HeavyImpact) << "unset fields keep their defaults";

  AssetLoader shipped;
  const auto installer = shipped.Load<HapticFeedbackInstaller>(HapticFeedbackInstaller::kAsset);
  ASSERT_NE(installer.config, nullptr);
  EXPECT_FLOAT_EQ(installer.config->decayToothHapticsFrequency, 0.1f);
}

TEST(HapticsConfigTest, ValuesNoDesignerCouldMeanAreRefusedAtTheirField) {
  // Each message is the expected beginning of the error. The limits belong to each field: 0 is
  // within the range of plaqueFrequency but below the 0.01 that holeFrequency starts at.
  const struct {
    const char* document;
    const char* message;
  } kCases[] = {
      {R"({"plaqueFrequency": -0.1})", "/plaqueFrequency: expected a value in [0, 1], got -0.1"},
      {R"({"holeFrequency": 0})", "/holeFrequency: expected a value in [0.01, 0.5], got 0"},
      {R"({"decayToothHapticsFrequency": 2})", "/decayToothHapticsFrequency: expected a value in [0.01, 0.5], got 2"},
      {R"({"toothFixed": 8})", "/toothFixed: "},
      {R"({"toothFixed": "Buzz"})", "/toothFixed: "},
  };
  for (const auto& c : kCases) {
    try {
      ReadDocument(c.document);
      // Without this a value that was wrongly accepted would pass unnoticed, since the check below
      // runs only when something is thrown.
      ADD_FAILURE() << "accepted: " << c.document;
    } catch (const ConfigError& error) {
      // Searching backwards from position 0 can match only at the very start, so this tests for a
      // prefix and leaves the rest of the message open.
      EXPECT_EQ(std::string(error.what()).rfind(std::string("haptics.json: ") + c.message, 0), 0u) << error.what();
    }
  }
}

}  // namespace
}  // namespace game
