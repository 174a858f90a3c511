// The game's own sounds are soft at their edges (no click when they start, end or loop round)
// and peak under the clip limit.
#include "game/content/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_library.h"

namespace game {
namespace {

TEST(Sounds, EverySoundIsSoftAtItsEdgesAndUnderTheLimit) {
  content::RegisterSounds();
  const char* oneShots[] = {"sfx/plaque_peel_1", "sfx/bracket_click_1", "sfx/gem_sparkle_2", "sfx/pull_creak_1",
                            "sfx/tooth_fixed",   "sfx/tap_positive",    "sfx/tap_negative",  "sfx/patient_changing",
                            "sfx/stage_success", "sfx/stage_failed",    "sfx/shop_purchase", "sfx/roulette_jump",
                            "sfx/skin_unlocked", "sfx/gold_earned"};
  const char* loops[] = {"sfx/drill_loop", "sfx/foam_loop", "sfx/paint_loop", "music/theme"};
  auto peak = [](const std::vector<float>& s) {
    float loudest = 0;
    for (float v : s) loudest = std::max(loudest, std::abs(v));
    return loudest;
  };
  for (const char* name : oneShots) {
    const auto clip = engine::ClipLibrary::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    const auto& s = clip->Samples();
    EXPECT_LT(clip->LengthSeconds(), 1.5f) << name;
    EXPECT_LE(peak(s), 0.95f) << name;
    EXPECT_GT(peak(s), 0.05f) << name << " is audible";
    EXPECT_LT(std::abs(s.front()), 0.02f) << name << " starts softly";
    EXPECT_LT(std::abs(s.back()), 0.02f) << name << " ends softly";
  }
  for (const char* name : loops) {
    const auto clip = engine::ClipLibrary::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    const auto& s = clip->Samples();
    EXPECT_LE(peak(s), 0.95f) << name;
    // Round the loop the wave steps no more than it does anywhere inside it.
    float largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << name << " clicks where it loops";
  }
}

}  // namespace
}  // namespace game
