/*
 * Checks the range rules, spread and repeatability of the shared random generator, and the range
 * and smoothness of Perlin noise. The generator's state is global, so the fixture seeds it before
 * each test and the statistical checks see the same draws on every run.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/noise.h"
#include "engine/core/random.h"

namespace engine {
namespace {

class RandomDraws : public testing::Test {
 protected:
  void SetUp() override { Random::InitState(1234); }
};

TEST_F(RandomDraws, IntegerRangeExcludesTheMaximum) {
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) seen.insert(Random::Range(3, 7));
  // 5000 draws over four values make a missing one practically impossible, so the set shows the
  // exact range.
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
}

TEST_F(RandomDraws, EqualBoundsGiveTheMinimum) {
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(RandomDraws, ReversedBoundsDrawFromAboveTheMaximumUpToTheMinimum) {
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) seen.insert(Random::Range(7, 3));
  // The first bound is still included and the second still excluded, so 7 can be drawn and 3
  // cannot.
  EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7}));
  std::set<int> negative;
  for (int i = 0; i < 2000; ++i) negative.insert(Random::Range(0, -2));
  EXPECT_EQ(negative, (std::set<int>{-1, 0}));
}

TEST_F(RandomDraws, IntegerDrawsAreRoughlyUniform) {
  std::map<int, int> counts;
  for (int i = 0; i < 40000; ++i) ++counts[Random::Range(0, 4)];
  // Each value is expected 10000 times with a standard deviation near 87, so 600 is a wide margin.
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, 10000, 600) << value;
}

TEST_F(RandomDraws, FloatRangeIncludesBothEnds) {
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = Random::Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // About 20 of the 200000 draws should fall within 1e-4 of each end.
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1.0f - 1e-4f);
  EXPECT_FLOAT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomDraws, UnitShapesStayInsideAndRotationsAreUnit) {
  Vector3 sum{0, 0, 0};
  for (int i = 0; i < 5000; ++i) {
    const Vector3 p = Random::InsideUnitSphere();
    ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
    sum += p;
    ASSERT_LE(glm::length(Random::InsideUnitCircle()), 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(Random::Rotation()), 1.0f, 1e-4f);
  }
  // Opposite points cancel out, so the mean of a centred distribution is close to zero.
  EXPECT_LT(glm::length(sum / 5000.0f), 0.05f);  // centred, not biased to a corner
}

TEST_F(RandomDraws, TheSameSeedGivesTheSameSequence) {
  Random::InitState(99);
  const int a = Random::Range(0, 1000000);
  const float b = Random::Value();
  Random::InitState(99);
  // The draws must repeat in the same order, since each one advances the shared state.
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::Value(), b);
}

TEST(PerlinNoise, IsSmoothAndStaysInZeroToOne) {
  float previous = Noise::Perlin(0.0f, 0.5f);
  float lo = 1, hi = 0;
  for (int i = 1; i < 4000; ++i) {
    const float v = Noise::Perlin(i * 0.01f, 0.5f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // Samples are 0.01 apart, so this allows a slope of up to 5 and catches jumps at cell borders.
    EXPECT_LT(std::abs(v - previous), 0.05f);
    previous = v;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GT(hi - lo, 0.3f);  // it actually varies
  EXPECT_EQ(Noise::Perlin(3.3f, 1.7f), Noise::Perlin(3.3f, 1.7f));
}

}  // namespace
}  // namespace engine
