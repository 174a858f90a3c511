// The vibration layer: what it records, what it leaves out and how far back it keeps.
#include "engine/platform/vibration.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"

namespace engine {
namespace {

class VibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Vibration::ClearJournal();
  }
  void TearDown() override {
    Vibration::ClearJournal();
    Vibration::SetSupported(true);
  }
};

TEST_F(VibrationTest, JournalKeepsEachPatternWithItsGameTimeAndSkipsNone) {
  std::vector<HapticPattern> heard;
  Subscription listen = Vibration::Played.Subscribe([&](HapticPattern p) { heard.push_back(p); });
  Vibration::Play(HapticPattern::Selection);
  Time::BeginFrame(0.25f);
  Vibration::Play(HapticPattern::None);
  Vibration::Play(HapticPattern::HeavyImpact);

  const auto journal = Vibration::Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].pattern, HapticPattern::Selection);
  EXPECT_EQ(journal[1].pattern, HapticPattern::HeavyImpact);
  EXPECT_NEAR(journal[1].time - journal[0].time, 0.25, 1e-6);
  EXPECT_EQ(heard, (std::vector{HapticPattern::Selection, HapticPattern::HeavyImpact}));
  EXPECT_EQ(HapticPatternName(HapticPattern::MediumImpact), "MediumImpact");
  EXPECT_EQ(static_cast<int>(HapticPattern::None), 7);
}

TEST_F(VibrationTest, FullJournalDropsItsOldestHalfAndKeepsTheNewest) {
  for (std::size_t i = 0; i < Vibration::kJournalSize; ++i) Vibration::Play(HapticPattern::Selection);
  Vibration::Play(HapticPattern::Failure);
  const auto journal = Vibration::Journal();
  EXPECT_EQ(journal.size(), Vibration::kJournalSize / 2 + 1);
  EXPECT_EQ(journal.back().pattern, HapticPattern::Failure);
}

TEST_F(VibrationTest, SupportIsWhatThePlatformSays) {
  EXPECT_TRUE(Vibration::SupportsHaptics());
  Vibration::SetSupported(false);
  EXPECT_FALSE(Vibration::SupportsHaptics());
}

}  // namespace
}  // namespace engine
