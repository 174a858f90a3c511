// The journal records what sources do as they do it, with or without an output: starts with
// their gain and looping, early stops (not natural ends), and a playing clip falling silent or
// coming back; it keeps only its most recent records. Also the library that names clips.
#include "engine/audio/audio_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

using Event = AudioJournal::Event;

// At 1000 samples a second the clips stay tiny: 0.05 seconds is 50 samples.
std::shared_ptr<AudioClip> Tone(const char* name, float seconds) {
  return synth::MakeClip(name, synth::Tone(synth::Wave::Sine, 440, 440, seconds, 0.5f, 1000), 1000);
}

// Turns the journal into text that a test can compare in one go. The gain is cut to whole
// hundredths, so 0.25 reads as 25. Times are left out and checked separately.
std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  for (const AudioJournal::Record& r : AudioJournal::Records()) {
    // Indexed by the enum's value, so the names must stay in the order in which Event declares
    // them.
    const char* events[] = {"start", "stop", "silence", "resume"};
    lines.push_back(std::string(events[static_cast<int>(r.event)]) + " " + std::string(r.clip) +
                    (r.loop ? " loop" : "") + " gain " + std::to_string(static_cast<int>(r.gain * 100)));
  }
  return lines;
}

// The journal and the device are shared by the whole process, so both are reset around each test.
// With the silent output, clips advance as the runtime is stepped, whatever hardware the machine
// has.
class JournalTest : public ::testing::Test {
 protected:
  JournalTest() {
    Log::SetEcho(false);
    AudioDevice::OpenSilent();
    AudioJournal::Clear();
  }
  ~JournalTest() override {
    AudioJournal::Clear();
    AudioDevice::Reset();
    Log::SetEcho(true);
  }

  Runtime runtime;
  AudioSource& source = runtime.CreateObject("Audio").AddComponent<AudioSource>();
};

TEST_F(JournalTest, StartsStopsAndSilencesAreRecordedInOrderButNaturalEndsAreNot) {
  source.SetVolume(0.5f);
  // The recorded gain is the source's volume times the one-shot's own: 0.5 * 0.5 = 0.25.
  source.PlayOneShot(Tone("blip", 0.05f), 0.5f);
  // Ten steps of 0.02 make 0.2 seconds, well past the 0.05 of the blip. That is also the game time
  // at which the hum starts, checked at the end.
  for (int i = 0; i < 10; ++i) runtime.Step(0.02f);  // the blip ends by itself
  source.SetClip(Tone("hum", 1));
  source.SetLoop(true);
  source.Play();
  runtime.Step(0.5f);
  source.SetMute(true);
  source.SetVolume(0.8f);  // still muted: nothing new
  source.SetMute(false);
  // Replacing the clip stops the hum before its end, which is recorded as a stop with no gain and
  // no loop mark.
  source.SetClip(Tone("other", 1));
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"start blip gain 25", "start hum loop gain 50", "silence hum loop gain 0",
                                      "resume hum loop gain 80", "stop hum gain 0"}));
  EXPECT_NEAR(AudioJournal::Records()[1].gameTime, 0.2, 1e-3) << "stamped with the game time";
}

TEST_F(JournalTest, ItKeepsOnlyTheMostRecentRecords) {
  const auto blip = Tone("blip", 0.05f);
  // No step runs in between, so the count is made of starts alone. The total goes on counting the
  // ten records that were pushed out.
  for (std::size_t i = 0; i < AudioJournal::kCapacity + 10; ++i) source.PlayOneShot(blip);
  EXPECT_EQ(AudioJournal::Records().size(), AudioJournal::kCapacity);
  EXPECT_EQ(AudioJournal::TotalAdded(), AudioJournal::kCapacity + 10);
}

TEST(ClipLibrary, ClipsAreFoundByTheirNameAndANewOneReplacesTheOld) {
  ClipLibrary::Clear();
  EXPECT_EQ(ClipLibrary::Find("sfx/a"), nullptr);
  ClipLibrary::Add(Tone("sfx/a", 0.1f));
  const auto longer = Tone("sfx/a", 0.2f);
  ClipLibrary::Add(longer);
  // Compares pointers, so it must be the second clip itself and not one that merely shares its
  // name.
  EXPECT_EQ(ClipLibrary::Find("sfx/a"), longer);
  ClipLibrary::Clear();
}

TEST(Synth, AWrappedTailRingsOnAtTheLoopsStart) {
  std::vector<float> samples = {1, 1, 1, 1, 0.5f, 0.25f};
  // A loop of 0.004 seconds at 1000 samples a second is 4 samples. The two left over, 0.5 and
  // 0.25, are added to the first two, and the vector is cut to 4.
  synth::WrapTail(samples, 4.0f / 1000, 1000);
  EXPECT_EQ(samples, (std::vector<float>{1.5f, 1.25f, 1, 1}));
  std::vector<float> shorter = {1, 2};
  synth::WrapTail(shorter, 4.0f / 1000, 1000);
  EXPECT_EQ(shorter, (std::vector<float>{1, 2})) << "a sound within the loop is left as it is";
}

}  // namespace
}  // namespace engine
