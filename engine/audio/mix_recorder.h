// Records what the game would play into a WAV file, in game time: after every frame the loopback
// output renders exactly as many samples as the frame lasted, so a recording does not depend on how
// fast the machine ran and two runs with the same input give the same file. Needs the loopback
// output (AudioDevice::OpenLoopback); writes 16-bit stereo as it goes and fixes the header when
// it is finished.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class MixRecorder {
 public:
  MixRecorder() = default;
  ~MixRecorder();
  MixRecorder(const MixRecorder&) = delete;
  MixRecorder& operator=(const MixRecorder&) = delete;

  // Starts a recording into `path` (its folder is made); false, with `why`, when the output is not
  // the loopback one or the file cannot be written.
  bool Begin(const std::filesystem::path& path, std::string& why);
  // Renders `seconds` more of the mix (the frame's unscaled time) into the file.
  void Advance(double seconds);
  // Completes the header and closes the file; false when a write failed on the way.
  bool Finish();

  bool Recording() const { return _file != nullptr; }
  double RecordedSeconds() const;

 private:
  std::FILE* _file = nullptr;
  std::vector<std::int16_t> _block;  // one frame's samples, kept so recording allocates nothing
  double _elapsed = 0;               // seconds asked for so far
  std::uint64_t _framesWritten = 0;
  int _sampleRate = 0;
  bool _failed = false;
};

}  // namespace engine
