// Recording the mix through the loopback output: the measures it is judged by (loudness per
// window, peak, sharpest step), a recording that lasts exactly the game time asked for whatever
// the frame lengths, a voice that is heard in it, and the refusal without a loopback output.
#include "engine/audio/mix_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/loudness.h"
#include "engine/audio/synth.h"
#include "engine/core/time.h"

namespace engine {
namespace {

std::filesystem::path TempWav(const char* name) {
  return std::filesystem::path(testing::TempDir()) /
         ("smile_recorder_" + std::to_string(::getpid()) + "_" + name + ".wav");
}

TEST(LoudnessTest, WindowsPeakAndStepsOfKnownSignals) {
  // A full second of a 0.5 sine, then a second of silence with one jump to 0.8 in it.
  std::vector<float> samples = synth::Tone(synth::Wave::Sine, 441, 441, 1, 0.5f);
  samples.resize(2 * 44100, 0);
  samples[60000] = 0.8f;
  const AudioClip clip("known", 44100, 1, samples);
  const std::vector<float> windows = RmsPerWindow(clip, 0.5f);
  ASSERT_EQ(windows.size(), 4u);
  EXPECT_NEAR(windows[0], 0.5f / std::sqrt(2.0f), 0.01f);
  EXPECT_NEAR(windows[1], 0.5f / std::sqrt(2.0f), 0.01f);
  EXPECT_NEAR(windows[2], 0.8f / std::sqrt(22050.0f), 1e-4f) << "one sample of 0.8 in half a second";
  EXPECT_EQ(windows[3], 0);
  EXPECT_FLOAT_EQ(PeakOf(clip), 0.8f);
  EXPECT_FLOAT_EQ(LargestStep(clip), 0.8f);
  EXPECT_NEAR(Decibels(0.5f), -6.02f, 0.01f);
  EXPECT_EQ(Decibels(0), -120);
  EXPECT_TRUE(RmsPerWindow(clip, 5).empty()) << "no whole window";
}

class MixRecorderTest : public ::testing::Test {
 protected:
  ~MixRecorderTest() override { AudioDevice::Reset(); }
};

TEST_F(MixRecorderTest, WithoutALoopbackOutputNothingIsRecordedAndItSaysWhy) {
  AudioDevice::OpenSilent();
  MixRecorder recorder;
  std::string why;
  EXPECT_FALSE(recorder.Begin(TempWav("silent"), why));
  EXPECT_NE(why.find("loopback"), std::string::npos) << why;
  EXPECT_FALSE(recorder.Recording());
}

TEST_F(MixRecorderTest, ARecordingLastsTheGameTimeAskedForAndHoldsWhatPlayed) {
  std::string why;
  ASSERT_TRUE(AudioDevice::OpenLoopback(44100, why)) << why;
  const std::filesystem::path path = TempWav("tone");
  MixRecorder recorder;
  ASSERT_TRUE(recorder.Begin(path, why)) << why;
  // Half a second of silence in frames of uneven length, then half a second of a looping tone.
  for (const double frame : {1.0 / 60, 1.0 / 30, 1.0 / 144, 0.1, 0.3 - 1.0 / 60 - 1.0 / 30 - 1.0 / 144, 0.1})
    recorder.Advance(frame);
  const auto tone = synth::MakeClip("tone", synth::Tone(synth::Wave::Sine, 441, 441, 0.1f, 0.5f));
  ASSERT_NE(AudioDevice::StartVoice(tone, true, 1, 0), 0u);
  for (int frame = 0; frame < 30; ++frame) recorder.Advance(1.0 / 60);
  ASSERT_TRUE(recorder.Finish());

  const auto clip = AudioClip::LoadWav(path.string());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frames(), 44100u) << "a second, to the sample, however the frames fell";
  const std::vector<float> windows = RmsPerWindow(*clip, 0.25f);
  ASSERT_EQ(windows.size(), 4u);
  // The output's 16-bit dither is all there is before the tone.
  EXPECT_LT(windows[0], 1e-4f);
  EXPECT_LT(windows[1], 1e-4f);
  EXPECT_GT(windows[2], 0.15f) << "the tone is heard once it started";
  EXPECT_GT(windows[3], 0.15f);
  EXPECT_LT(PeakOf(*clip), 0.6f);
}

TEST_F(MixRecorderTest, APauseHoldsTheMixSilentAndResumesItWithoutAJump) {
  std::string why;
  ASSERT_TRUE(AudioDevice::OpenLoopback(44100, why)) << why;
  const std::filesystem::path path = TempWav("pause");
  MixRecorder recorder;
  ASSERT_TRUE(recorder.Begin(path, why)) << why;
  Time::Reset();
  const auto tone = synth::MakeClip("tone", synth::Tone(synth::Wave::Sine, 441, 441, 0.1f, 0.5f));
  ASSERT_NE(AudioDevice::StartVoice(tone, true, 1, 0), 0u);
  // A quarter second of the tone, held for half a second (an ad), then a quarter second again.
  for (int frame = 0; frame < 60; ++frame) {
    if (frame == 15) AudioDevice::SetPaused(true);
    if (frame == 45) AudioDevice::SetPaused(false);
    Time::BeginFrame(1.0f / 60);
    AudioDevice::Update();
    recorder.Advance(1.0 / 60);
  }
  ASSERT_TRUE(recorder.Finish());

  const auto clip = AudioClip::LoadWav(path.string());
  ASSERT_NE(clip, nullptr);
  const std::vector<float> samples = clip->Samples();
  const AudioClip before("before", 44100, 2, std::vector<float>(samples.begin(), samples.begin() + 2 * 11025));
  EXPECT_LT(LargestStep(*clip), LargestStep(before) * 1.2f) << "neither the hold nor the return jumps";
  const std::vector<float> windows = RmsPerWindow(*clip, 0.1f);
  ASSERT_EQ(windows.size(), 10u);
  for (const std::size_t held : {3u, 4u, 5u, 6u}) EXPECT_LT(windows[held], 1e-4f) << "window " << held;
  EXPECT_GT(windows[9], 0.9f * windows[0]) << "the tone is back";
}

}  // namespace
}  // namespace engine
