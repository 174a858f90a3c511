// The emoji bubbles' file: faces by name, the shipped file, and phases no designer could mean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/config_reader.h"
#include "game/config/emojis_config.h"

namespace game {
namespace {

// Pools need at least one face and the single moments a face other than None, because None paints
// nothing and leaves its moment without a bubble.
TEST(EmojiConfigTest, TheShippedFileNamesAFaceForEveryMoment) {
  AssetLoader loader;
  const auto installer = loader.Load<EmojisInstaller>(EmojisInstaller::kAsset);
  ASSERT_NE(installer.config, nullptr);
  const EmojisConfig& config = *installer.config;
  EXPECT_FALSE(config.happyEmojiFaces.empty());
  EXPECT_FALSE(config.scaredEmojiFaces.empty());
  EXPECT_FALSE(config.angryEmojiFaces.empty());
  for (EmojiFace face : {config.plaqueStartFace, config.decayStartFace, config.goldenGrillsStartFace})
    EXPECT_NE(face, EmojiFace::None);
  // Ties the three phases together: one of them may change only if another makes up for it, or
  // this total must change too.
  EXPECT_FLOAT_EQ(config.appearAniamtionTime + config.stayAnimationTime + config.hideAnimationTime, 4);
}

TEST(EmojiConfigTest, DefaultsShowNothingAndBadValuesAreRefused) {
  AssetLoader loader;
  // An empty object leaves each field absent, so what comes back is the defaults; the file name
  // only labels errors.
  const EmojisConfig defaults = loader.Read<EmojisConfig>(nlohmann::json::object(), "emojis.json");
  EXPECT_TRUE(defaults.happyEmojiFaces.empty());
  EXPECT_EQ(defaults.plaqueStartFace, EmojiFace::None);
  EXPECT_FLOAT_EQ(defaults.minimumTimeDelayBetweenEmojis, 5);
  // A negative phase, a delay far too long and an unknown face name, each refused on its own.
  for (const char* document : {R"({"stayAnimationTime": -1})", R"({"minimumTimeDelayBetweenEmojis": 1000})",
                               R"({"angryEmojies": ["Grumpy"]})"}) {
    EXPECT_THROW(loader.Read<EmojisConfig>(nlohmann::json::parse(document), "emojis.json"), ConfigError) << document;
  }
}

}  // namespace
}  // namespace game
