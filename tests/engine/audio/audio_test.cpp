/*
 * Checks sound from playback down to the samples. The playback tests step a runtime with the
 * output forced silent, so positions and endings follow game time and need no hardware; one test
 * uses a real output and is skipped where there is none. The WAVE tests build files byte by byte
 * in memory and parse them back, including ones that must be refused. The synthesis tests measure
 * pitch, level and length on the generated samples. The audio device is shared by the process, so
 * tests that open it also reset or close it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The playback tests look at length and position, never at the sound itself. At 1000 samples a
// second, one second of clip is 1000 zeros.
std::shared_ptr<AudioClip> Silence(const char* name, float seconds) {
  return synth::MakeClip(name, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f), 1000);
}

// Sources on a runtime with the output forced silent, as on CI and in a headless run.
class SilentAudio : public ::testing::Test {
 protected:
  SilentAudio() { AudioDevice::OpenSilent(); }
  ~SilentAudio() override { AudioDevice::Reset(); }
  void Run(float seconds) {
    // Rounds to whole frames, so 0.5 seconds is 30 steps. Plain truncation could lose a step when
    // the float division lands just below a whole number.
    for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames) runtime.Step(kFrame);
  }

  Runtime runtime;
  AudioSource& source = runtime.CreateObject("Audio").AddComponent<AudioSource>();
};

TEST(AudioDeviceTest, WithNoDeviceTheGameRunsSilentAndSaysSoOnce) {
  // Starts from an unopened device, so the message about running silent has not been given yet
  // when the capture begins.
  AudioDevice::Reset();
  LogCapture log;
  EXPECT_FALSE(AudioDevice::Open("no such output device"));
  EXPECT_FALSE(AudioDevice::Open("no such output device"));
  EXPECT_FALSE(AudioDevice::IsAudible());
  const std::string text = log.Text();
  const std::string line = "running silent";
  const auto first = text.find(line);
  EXPECT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "said once, not at every try";
  // A voice id of 0 means that nothing was started, and callers get it without an error.
  EXPECT_EQ(AudioDevice::StartVoice(Silence("tap", 0.1f), false, 1, 0), 0u) << "no voice, and no failure";
  AudioDevice::OpenSilent();
  EXPECT_FALSE(log.Contains("no audio output asked for")) << "still silent: nothing new to say";
  AudioDevice::Reset();
}

// The runs add up to 1.1 seconds, past the end of the 1 second clip, and a finished clip reports
// position 0. With looping on, 1.25 seconds lands at 0.25. The tolerance of 0.02 is a little more
// than one frame.
TEST_F(SilentAudio, AClipPlaysToItsEndAndALoopWrapsAround) {
  source.SetClip(Silence("theme", 1.0f));
  source.Play();
  Run(0.5f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.5f, 0.02f);
  Run(0.6f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0);

  source.SetLoop(true);
  source.Play();
  Run(1.25f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.25f, 0.02f);
}

TEST_F(SilentAudio, AMutedSourceKeepsPlayingAndKeepsItsPosition) {
  source.SetClip(Silence("theme", 10.0f));
  source.SetLoop(true);
  source.Play();
  Run(1.0f);
  source.SetMute(true);
  // Two muted seconds still count: 1 + 2 gives the 3 expected next, and the later half second
  // gives 3.5.
  Run(2.0f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 3.0f, 0.05f);
  source.SetMute(false);
  Run(0.5f);
  EXPECT_NEAR(source.Time(), 3.5f, 0.05f) << "audible again where it had got to";
}

TEST_F(SilentAudio, OneShotsOverlapEachOtherAndTheClip) {
  const auto peel = Silence("peel", 0.3f);
  source.SetClip(Silence("drill", 1.0f));
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(peel);
  Run(0.1f);
  source.PlayOneShot(peel);
  source.PlayOneShot(peel, 0.5f);
  EXPECT_EQ(source.PlayingOneShots(), 3u);
  // Brings the total to 0.35 seconds. The first one-shot, 0.3 long, is over, while the two started
  // at 0.1 are at 0.25 and still playing.
  Run(0.25f);
  EXPECT_EQ(source.PlayingOneShots(), 2u) << "the first one has finished";
  EXPECT_TRUE(source.IsPlaying()) << "one-shots do not disturb the clip";
  // Stop ends the one-shots together with the clip.
  source.Stop();
  EXPECT_EQ(source.PlayingOneShots(), 0u);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SilentAudio, ChangingTheClipStopsItButSettingTheSameOneDoesNot) {
  const auto drill = Silence("drill", 1.0f);
  source.SetLoop(true);
  source.SetClip(drill);
  source.Play();
  Run(0.2f);
  // Setting the clip that is already there must leave it playing, so owners can set it repeatedly
  // without cutting the sound. A different clip stops playback even with looping on, and Play has
  // to be called again.
  source.SetClip(drill);
  EXPECT_TRUE(source.IsPlaying());
  source.SetClip(Silence("foam", 1.0f));
  EXPECT_FALSE(source.IsPlaying()) << "the loop player is restarted with the new clip by its owner";
}

TEST_F(SilentAudio, DisablingTheSourceOrPausingTheOutputHoldsPlayback) {
  source.SetClip(Silence("theme", 5.0f));
  source.Play();
  Run(0.5f);
  AudioDevice::SetPaused(true);
  // The runtime keeps stepping for a full second here, but the position must not move while the
  // output is paused.
  Run(1.0f);
  AudioDevice::SetPaused(false);
  EXPECT_NEAR(source.Time(), 0.5f, 0.02f) << "a paused output holds its place";
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioDeviceTest, ARealOutputPlaysVoicesWhenOneIsThere) {
  if (!AudioDevice::Open()) GTEST_SKIP() << "no audio output on this machine";
  // The beep lasts 0.2 seconds, long enough for both voices to be alive while they are counted.
  const auto beep = synth::MakeClip("beep", synth::Tone(synth::Wave::Sine, 440, 440, 0.2f));
  const AudioDevice::VoiceId first = AudioDevice::StartVoice(beep, false, 0, 0);
  const AudioDevice::VoiceId second = AudioDevice::StartVoice(beep, false, 0, 0);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, first);
  EXPECT_EQ(AudioDevice::LiveVoices(), 2u);
  AudioDevice::StopVoice(first);
  EXPECT_EQ(AudioDevice::LiveVoices(), 1u);
  // Closing drops the voice that is still playing, so no id stays live after it.
  AudioDevice::Close();
  EXPECT_EQ(AudioDevice::LiveVoices(), 0u);
}

// --- clips and WAVE files ---------------------------------------------------------------------

std::vector<std::uint8_t> Wave(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& data) {
  // Builds a whole WAVE file in memory: a 44-byte header followed by the data. The arguments go
  // into the header unchecked, which lets the refusal test ask for formats that the parser must
  // turn down.
  std::vector<std::uint8_t> out;
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  // Writes the lowest byte first, as RIFF requires: 16 in 4 bytes becomes 16, 0, 0, 0.
  auto le = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  tag("RIFF");
  // The RIFF size leaves out the tag and the size field themselves, so it is the 44 header bytes
  // less 8, plus the data.
  le(static_cast<std::uint32_t>(36 + data.size()), 4);
  tag("WAVE");
  tag("fmt ");
  le(16, 4);
  le(static_cast<std::uint32_t>(format), 2);
  le(static_cast<std::uint32_t>(channels), 2);
  le(static_cast<std::uint32_t>(rate), 4);
  // Bytes per second: mono 16-bit at 8000 gives 8000 * 1 * 16 / 8 = 16000.
  le(static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  le(static_cast<std::uint32_t>(channels * bits / 8), 2);
  le(static_cast<std::uint32_t>(bits), 2);
  tag("data");
  le(static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// In the WAVE header, format 1 is integer PCM and 3 is IEEE float.
struct DecodeCase {
  const char* name;
  int format, bits;
  std::vector<std::uint8_t> data;
  std::vector<float> samples;
};

TEST(WaveFiles, SampleEncodingsDecodeToTheSameScale) {
  std::uint8_t half[4];
  const float value = -0.5f;
  // Copies the float's own bytes, which on a little-endian machine are already in the order the
  // file needs.
  std::memcpy(half, &value, 4);
  // 8-bit samples are unsigned around 128, so 192 becomes 64 / 128 = 0.5. The wider integers are
  // signed and low byte first: 0x00, 0x40 is 16384 / 32768 = 0.5.
  const DecodeCase cases[] = {
      {"8-bit", 1, 8, {0, 128, 192}, {-1, 0, 0.5f}},
      {"16-bit", 1, 16, {0x00, 0x80, 0x00, 0x40}, {-1, 0.5f}},
      {"24-bit", 1, 24, {0x00, 0x00, 0xC0}, {-0.5f}},
      {"32-bit", 1, 32, {0x00, 0x00, 0x00, 0x40}, {0.5f}},
      {"float", 3, 32, {half[0], half[1], half[2], half[3]}, {-0.5f}},
  };
  for (const DecodeCase& c : cases) {
    std::string error;
    const auto clip = AudioClip::ParseWav(Wave(c.format, 1, 8000, c.bits, c.data), c.name, error);
    ASSERT_NE(clip, nullptr) << c.name << ": " << error;
    // Exact comparison works because these values are all sums of powers of two, which a float
    // holds without rounding.
    EXPECT_EQ(clip->Samples(), c.samples) << c.name;
    EXPECT_EQ(clip->SampleRate(), 8000);
  }
}

TEST(WaveFiles, AWrittenClipReadsBackTheSame) {
  const auto tone =
      std::make_shared<AudioClip>("tone", 22050, 2, synth::Tone(synth::Wave::Triangle, 300, 300, 0.1f, 0.8f));
  std::string error;
  const auto back = AudioClip::ParseWav(tone->ToWav(), "back", error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->Channels(), 2);
  EXPECT_EQ(back->Frames(), tone->Frames());
  for (std::size_t i = 0; i < tone->Samples().size(); ++i)
    ASSERT_NEAR(back->Samples()[i], tone->Samples()[i], 1.0f / 16000) << i;
}

TEST(WaveFiles, UnreadableFilesAreRefusedWithAReason) {
  struct BadCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  std::vector<std::uint8_t> truncated = Wave(1, 1, 8000, 16, {1, 2, 3, 4});
  // The header still promises 4 bytes of data, but 2 are left, so the parser has to compare the
  // stated size with what is there.
  truncated.resize(truncated.size() - 2);
  const BadCase cases[] = {
      {"not a wave", {'h', 'e', 'l', 'l', 'o'}, "not a RIFF WAVE"},
      {"surround", Wave(1, 6, 8000, 16, {0, 0}), "mono and stereo"},
      {"12-bit", Wave(1, 1, 8000, 12, {0, 0}), "unsupported sample format"},
      {"compressed", Wave(2, 1, 8000, 4, {0, 0}), "unsupported sample format"},
      {"cut short", truncated, "past the end"},
  };
  for (const BadCase& c : cases) {
    std::string error;
    EXPECT_EQ(AudioClip::ParseWav(c.bytes, c.name, error), nullptr) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  LogCapture log;
  // LoadWav has no error argument. It returns null, and the log names the path.
  EXPECT_EQ(AudioClip::LoadWav("/no/such/file.wav"), nullptr);
  EXPECT_TRUE(log.Contains("/no/such/file.wav"));
}

// --- synthesis --------------------------------------------------------------------------------

int RisingZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  // Counts the steps from below zero to zero or above, which a plain tone makes once per cycle, so
  // over one second the count is its pitch in hertz. Starting one past the beginning keeps the
  // look back inside the range.
  int count = 0;
  for (std::size_t i = from + 1; i < to; ++i) count += samples[i - 1] < 0 && samples[i] >= 0;
  return count;
}

TEST(Synth, TonesHaveTheirPitchAndGlideBetweenTwo) {
  const std::vector<float> a = synth::Tone(synth::Wave::Sine, 440, 440, 1.0f, 0.5f);
  EXPECT_EQ(a.size(), 44100u);
  // The tone starts at zero with no negative sample before it, so its first rise is not counted.
  // The tolerance of 1 allows for that.
  EXPECT_NEAR(RisingZeroCrossings(a, 0, a.size()), 440, 1);
  EXPECT_NEAR(*std::max_element(a.begin(), a.end()), 0.5f, 1e-3f);

  const std::vector<float> glide = synth::Tone(synth::Wave::Square, 200, 800, 1.0f);
  const std::size_t tenth = glide.size() / 10;
  // Over the first tenth the pitch climbs from 200 to 260 Hz, on average 230, which makes 23
  // cycles in 0.1 seconds. The last tenth averages 770 Hz, about 77 cycles.
  EXPECT_NEAR(RisingZeroCrossings(glide, 0, tenth), 23, 3) << "starts near 200 Hz";
  EXPECT_NEAR(RisingZeroCrossings(glide, glide.size() - tenth, glide.size()), 76, 4) << "ends near 800 Hz";
}

TEST(Synth, AnEnvelopeRisesDecaysToItsSustainAndReleasesToSilence) {
  // With a constant input of 1, the result is the envelope itself. The second splits into 0.1 of
  // attack, 0.1 of decay, a sustain at 0.5, and 0.2 of release at the end; sample 22050, half a
  // second in, lies in the sustain.
  std::vector<float> ones(44100, 1.0f);
  synth::ApplyEnvelope(ones, {0.1f, 0.1f, 0.5f, 0.2f});
  EXPECT_FLOAT_EQ(ones[0], 0);
  EXPECT_NEAR(ones[4410], 1, 1e-3f) << "peak at the end of the attack";
  EXPECT_NEAR(ones[22050], 0.5f, 1e-3f) << "sustain";
  EXPECT_NEAR(ones.back(), 0, 1e-3f);
}

TEST(Synth, NoiseIsReproducibleAndALoopJoinsWithoutAJump) {
  // Equal arguments must give equal samples. Changing the third one from 7 to 8 is enough to get
  // different noise.
  const auto one = synth::Noise(0.1f, 0.5f, 7, 0.8f);
  EXPECT_EQ(one, synth::Noise(0.1f, 0.5f, 7, 0.8f));
  EXPECT_NE(one, synth::Noise(0.1f, 0.5f, 8, 0.8f));
  for (float s : one) ASSERT_LE(std::abs(s), 0.5f);

  std::vector<float> ramp(1000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
  // Joining over 0.1 seconds uses up 100 of the 1000 samples, so 900 remain. The part cut off
  // begins at 0.9, one step above the 0.899 just before the cut, and a start near 0.9 continues
  // the ramp across the wrap.
  synth::MakeLoopable(ramp, 0.1f, 1000);
  ASSERT_EQ(ramp.size(), 900u);
  // The wrap from the last sample to the first is as smooth as any step inside the ramp.
  EXPECT_NEAR(ramp.front() - ramp.back(), 0.001f, 1e-4f);
}

TEST(Synth, ALowPassKeepsWhatLiesBelowItsCornerAndTakesOffWhatLiesAbove) {
  const struct {
    float hz;
    // At the corner a one-pole low-pass leaves about 0.707 of the level, so 0.5 falls to 0.354.
    // Ten times above it, about a tenth is left, near 0.05.
    float least, most;  // the peak left of a 0.5 sine, past the filter's settling
  } cases[] = {{100, 0.48f, 0.5f}, {1000, 0.34f, 0.37f}, {10000, 0.04f, 0.06f}};
  for (const auto& c : cases) {
    std::vector<float> tone = synth::Tone(synth::Wave::Sine, c.hz, c.hz, 0.5f, 0.5f);
    synth::LowPass(tone, 1000);
    // Skips the first 11025 samples, a quarter of a second, so the filter's start-up cannot set
    // the peak.
    const float peak = *std::max_element(tone.begin() + 11025, tone.end());
    EXPECT_GE(peak, c.least) << c.hz << " Hz";
    EXPECT_LE(peak, c.most) << c.hz << " Hz";
  }
}

TEST(Synth, MixingAddsAtAnOffsetAndGrowsTheTarget) {
  std::vector<float> mix(10, 0.1f);
  // The offset of 0.005 seconds is 5 samples, so the target grows from 10 to 15. Sample 4 is
  // untouched, sample 5 is 0.1 + 0.5 * 1 = 0.6, and sample 14 lies in the grown part and holds the
  // added 0.5 alone.
  synth::MixInto(mix, std::vector<float>(10, 1.0f), 0.5f, 0.005f, 1000);
  ASSERT_EQ(mix.size(), 15u);
  EXPECT_FLOAT_EQ(mix[4], 0.1f);
  EXPECT_FLOAT_EQ(mix[5], 0.6f);
  EXPECT_FLOAT_EQ(mix[14], 0.5f);
}

}  // namespace
}  // namespace engine
