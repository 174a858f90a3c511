/*
 * Checks the stress tuning from two sides: the shipped asset must load with usable thresholds and
 * get distinct face pictures, and small JSON snippets must be read by name or refused with a
 * ConfigError.
 */
#include "game/config/stress_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/base/config_reader.h"
#include "game/content/stress_widgets.h"

namespace game {
namespace {

TEST(StressConfig, TheShippedTuningLoadsAndGetsItsFacesPainted) {
  AssetLoader loader;
  const auto installer = loader.Load<StressInstaller>(StressInstaller::kAsset);
  ASSERT_NE(installer.config, nullptr);
  StressConfig& config = *installer.config;
  // Equal thresholds are allowed; they merely leave the middle band empty.
  EXPECT_LE(config.smallStressValue, config.mediumStressValue);
  EXPECT_GT(config.stressLimit, 1) << "the bar must be seen full before the stage fails";

  // Loading and painting are separate steps, and the pictures are checked only after this one.
  content::PaintStressEmojis(config);
  for (const auto& face : {config.smallStressEmoji, config.mediumStressEmoji, config.highStressEmoji}) {
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->image, nullptr);
    EXPECT_GT(face->image->GetPixel(128, 128).a, 0.9f) << "an opaque face in the middle";
    EXPECT_LT(face->image->GetPixel(2, 2).a, 0.1f) << "transparent corners";
  }
  EXPECT_NE(config.smallStressEmoji->image->pixels, config.highStressEmoji->image->pixels);
}

TEST(StressConfig, NoStressListAndFacesReadByName) {
  AssetLoader loader;
  const auto config = loader.Read<StressConfig>(
      nlohmann::json::parse(R"({"issuesWithNoStress": ["Braces", 6], "highStressEmoji": "Calm"})"), "stress/x.json");
  // The list may mix names and numbers. None is refused too, although the list does not name it.
  EXPECT_FALSE(config.CanStressDuring(ToothIssueDefinition::Braces));
  EXPECT_FALSE(config.CanStressDuring(ToothIssueDefinition::Engravings));
  EXPECT_FALSE(config.CanStressDuring(ToothIssueDefinition::None));
  EXPECT_TRUE(config.CanStressDuring(ToothIssueDefinition::Plaque));
  EXPECT_EQ(config.highStressEmojiFace, StressEmojiFace::Calm);

  // An unknown face name stops the read instead of falling back to a default, and so does a limit
  // of 0.
  EXPECT_THROW(loader.Read<StressConfig>(nlohmann::json::parse(R"({"smallStressEmoji": "Grin"})"), "stress/x.json"),
               ConfigError);
  EXPECT_THROW(loader.Read<StressConfig>(nlohmann::json::parse(R"({"stressLimit": 0})"), "stress/x.json"), ConfigError);
}

}  // namespace
}  // namespace game
