// The game's sound as a player would hear it, rendered through the loopback output in game time
// while the bot plays a plaque stage, written to a WAV file and read back: the drill windows stand
// out while fragments fly without hissing, the music alone is a steady floor, both switches off is near silence,
// and the same run twice gives the same file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/loudness.h"
#include "engine/audio/mix_recorder.h"
#include "engine/core/math.h"
#include "game/audio/music_controller.h"
#include "game/audio/sfx_controller.h"
#include "game/issues/plaque/decay_fragment.h"
#include "whole_game_fixture.h"

namespace game {
namespace {

constexpr float kWindow = 0.25f;
constexpr double kMenuSeconds = 2;

struct Mix {
  std::vector<float> windows;     // loudness, dB below full scale
  std::set<std::size_t> drilled;  // windows in which a plaque fragment came off
  std::size_t menuWindows = 0;    // the first ones: the menu, before the stage starts
  std::vector<char> bytes;        // the file as written
  std::shared_ptr<engine::AudioClip> clip;
};

// How far under the whole the part above `cornerHz` lies in the given windows, in dB: what is left
// when a one-pole low-pass at the corner is taken away, channel by channel.
float HissBelowTheWhole(const engine::AudioClip& clip, const std::set<std::size_t>& windows, float cornerHz) {
  const float keep = std::exp(-2 * engine::mathf::Pi * cornerHz / static_cast<float>(clip.SampleRate()));
  const auto perWindow = static_cast<std::size_t>(kWindow * static_cast<float>(clip.SampleRate())) * 2;
  const std::vector<float>& samples = clip.Samples();
  double whole = 0, hiss = 0;
  for (const std::size_t w : windows) {
    float low[2] = {0, 0};
    for (std::size_t i = w * perWindow; i < std::min(samples.size(), (w + 1) * perWindow); ++i) {
      float& channel = low[i % 2];
      channel = channel * keep + samples[i] * (1 - keep);
      whole += samples[i] * samples[i];
      hiss += (samples[i] - channel) * (samples[i] - channel);
    }
  }
  return static_cast<float>(10 * std::log10(hiss / whole));
}

float Median(std::vector<float> values) {
  if (values.empty()) return -120;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

class AudioMixTest : public testing_support::WholeGameTest {
 protected:
  AudioMixTest() {
    std::string why;
    loopback = engine::AudioDevice::OpenLoopback(44100, why);
    EXPECT_TRUE(loopback) << "no loopback output: " << why;
  }
  ~AudioMixTest() override {
    runtime.reset();
    engine::AudioDevice::Reset();
  }

  // Waits in the menu, lets the bot play the first stage, and listens a second past its end.
  Mix Record(bool sfx, bool music) {
    store.SetInt(SFXController::kEnabledKey, sfx ? 1 : 0);
    store.SetInt(MusicController::kEnabledKey, music ? 1 : 0);
    Launch(0);
    // Its own file: the tests of this family may run side by side.
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) /
        (std::string("smile_mix_") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav");
    engine::MixRecorder recorder;
    std::string why;
    EXPECT_TRUE(recorder.Begin(file, why)) << why;
    Mix mix;
    double now = 0;
    engine::Subscription drilled =
        DecayFragment::Removed.Subscribe([&] { mix.drilled.insert(static_cast<std::size_t>(now / kWindow)); });
    auto step = [&] {
      runtime->Step(kFrame);
      recorder.Advance(kFrame);
      now += kFrame;
    };
    while (now < kMenuSeconds) step();
    mix.menuWindows = static_cast<std::size_t>(kMenuSeconds / kWindow);
    const AutoplayBot& bot = AddBot(1);
    for (double t = 0; t < 30 && !bot.Done(); t += kFrame) step();
    EXPECT_TRUE(bot.Done()) << "the bot did not finish the stage";
    for (double t = 0; t < 1; t += kFrame) step();
    EXPECT_TRUE(recorder.Finish());

    const auto clip = engine::AudioClip::LoadWav(file.string());
    EXPECT_NE(clip, nullptr);
    if (!clip) return mix;
    EXPECT_NEAR(clip->LengthSeconds(), now, 0.01) << "the recording lasts as long as the game time played";
    for (const float rms : engine::RmsPerWindow(*clip, kWindow)) mix.windows.push_back(engine::Decibels(rms));
    std::ifstream in(file, std::ios::binary);
    mix.bytes.assign(std::istreambuf_iterator<char>(in), {});
    mix.clip = clip;
    return mix;
  }

  bool loopback = false;
};

TEST_F(AudioMixTest, TheDrillStandsOutOverTheMusicWhileFragmentsFly) {
  ASSERT_TRUE(loopback);
  const Mix mix = Record(true, true);
  ASSERT_GT(mix.windows.size(), mix.menuWindows);
  ASSERT_FALSE(mix.drilled.empty()) << "the bot knocked nothing off";
  // The menu's first second carries the client's arrival; its second one is the music alone.
  const std::vector<float> floor(mix.windows.begin() + 4, mix.windows.begin() + static_cast<long>(mix.menuWindows));
  std::vector<float> drill;
  for (const std::size_t w : mix.drilled)
    if (w < mix.windows.size()) drill.push_back(mix.windows[w]);
  EXPECT_GT(Median(drill), Median(floor) + 3) << "the drill is heard over the music";
  EXPECT_LT(HissBelowTheWhole(*mix.clip, mix.drilled, 6000), -17) << "the drilling is not a hiss";
  for (const float db : mix.windows) EXPECT_LT(db, -6) << "nothing comes near full scale";
}

TEST_F(AudioMixTest, WithBothSwitchesOffTheWholeRunIsNearSilent) {
  ASSERT_TRUE(loopback);
  const Mix mix = Record(false, false);
  ASSERT_FALSE(mix.drilled.empty());
  for (std::size_t w = 0; w < mix.windows.size(); ++w) EXPECT_LT(mix.windows[w], -60) << "window " << w;
}

TEST_F(AudioMixTest, TheMusicAloneIsASteadyFloorThroughMenuAndPlay) {
  ASSERT_TRUE(loopback);
  const Mix mix = Record(false, true);
  ASSERT_FALSE(mix.drilled.empty());
  // After the theme's first bar has faded in.
  const std::vector<float> steady(mix.windows.begin() + 4, mix.windows.end());
  const auto [quietest, loudest] = std::minmax_element(steady.begin(), steady.end());
  EXPECT_GT(*quietest, -40) << "the music never drops out";
  EXPECT_LT(*loudest, -10) << "and stays under the effects' level";
  EXPECT_LT(*loudest - *quietest, 10) << "a floor, not a pump: work does not change it";
}

TEST_F(AudioMixTest, TheSameRunRendersTheSameFile) {
  ASSERT_TRUE(loopback);
  const Mix first = Record(true, true);
  // A fresh output and the same seed: the second run starts where the first one did.
  runtime.reset();
  engine::AudioDevice::Reset();
  std::string why;
  ASSERT_TRUE(engine::AudioDevice::OpenLoopback(44100, why)) << why;
  engine::Random::InitState(2024);
  const Mix second = Record(true, true);
  EXPECT_FALSE(first.bytes.empty());
  EXPECT_TRUE(first.bytes == second.bytes) << "game time alone decides what is rendered";
}

}  // namespace
}  // namespace game
