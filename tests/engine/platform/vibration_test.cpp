// The vibration layer: what it records, what it leaves out and how far back it keeps, what reaches
// an attached motor, and the rumble each pattern becomes.
#include "engine/platform/vibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/time.h"

namespace engine {
namespace {

// The journal, the motor and the support flag are static, so each test starts with an empty
// journal at game time zero and hands back the defaults: supported, with no motor.
class VibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Vibration::ClearJournal();
  }
  void TearDown() override {
    Vibration::ClearJournal();
    Vibration::SetSupported(true);
    // The motor is a local of the test body and is already gone here; a pointer left attached
    // would dangle.
    Vibration::AttachMotor(nullptr);
  }
};

// A motor that keeps what it was asked to play.
class RecordingMotor final : public VibrationMotor {
 public:
  void Play(HapticPattern pattern) override { played.push_back(pattern); }
  std::vector<HapticPattern> played;
};

// `None` is dropped before both the journal and the `Played` event, so three calls after the first
// frame's one would still count only real patterns.
TEST_F(VibrationTest, JournalKeepsEachPatternWithItsGameTimeAndSkipsNone) {
  std::vector<HapticPattern> heard;
  Subscription listen = Vibration::Played.Subscribe([&](HapticPattern p) { heard.push_back(p); });
  Vibration::Play(HapticPattern::Selection);
  // Moves the game clock on by a quarter second; entries are stamped with this clock, not the wall
  // clock, so the gap is exact.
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
  // Pins the numeric value: the patterns that can be felt occupy 0 to 6, and the rumble test below
  // walks that range by casting.
  EXPECT_EQ(static_cast<int>(HapticPattern::None), 7);
}

// Filling the journal to its limit drops nothing yet. The next Play removes the older half and
// then appends, so a size of 8 would leave 4 + 1 = 5 entries.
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

// Light impact and success reach the motor. Failure comes after it is detached and is only
// journalled, which makes two patterns played against three kept.
TEST_F(VibrationTest, AnAttachedMotorFeelsEveryPatternTheJournalKeepsUntilItIsDetached) {
  RecordingMotor motor;
  EXPECT_FALSE(Vibration::HasMotor());
  Vibration::AttachMotor(&motor);
  EXPECT_TRUE(Vibration::HasMotor());
  Vibration::Play(HapticPattern::LightImpact);
  Vibration::Play(HapticPattern::None);
  Vibration::Play(HapticPattern::Success);
  Vibration::AttachMotor(nullptr);
  Vibration::Play(HapticPattern::Failure);
  EXPECT_EQ(motor.played, (std::vector{HapticPattern::LightImpact, HapticPattern::Success}));
  EXPECT_EQ(Vibration::Journal().size(), 3u) << "the journal keeps every pattern, motor or not";
}

TEST_F(VibrationTest, RumbleGrowsFromLightToHeavyAndOutcomesLastLongerThanTaps) {
  // A pattern counts as strong as the stronger of its two rumble values, so either one may carry
  // it.
  auto strength = [](HapticPattern p) { return std::max(RumbleShapeOf(p).low, RumbleShapeOf(p).high); };
  EXPECT_LT(strength(HapticPattern::LightImpact), strength(HapticPattern::MediumImpact));
  EXPECT_LT(strength(HapticPattern::MediumImpact), strength(HapticPattern::HeavyImpact));
  for (const HapticPattern tap :
       {HapticPattern::Selection, HapticPattern::LightImpact, HapticPattern::MediumImpact, HapticPattern::HeavyImpact})
    for (const HapticPattern outcome : {HapticPattern::Success, HapticPattern::Warning, HapticPattern::Failure})
      EXPECT_LT(RumbleShapeOf(tap).milliseconds, RumbleShapeOf(outcome).milliseconds)
          << HapticPatternName(tap) << " against " << HapticPatternName(outcome);
  // Each real pattern must last some time and stay within full strength, 1.0; `None` alone lasts
  // zero milliseconds.
  for (int p = 0; p < 7; ++p) {
    const RumbleShape shape = RumbleShapeOf(static_cast<HapticPattern>(p));
    EXPECT_GT(shape.milliseconds, 0) << p;
    EXPECT_LE(std::max(shape.low, shape.high), 1.0f) << p;
  }
  EXPECT_EQ(RumbleShapeOf(HapticPattern::None).milliseconds, 0);
}

}  // namespace
}  // namespace engine
