/*
 * Pulls the loopback mix into a WAV file at the pace of the time it is told has passed. Begin
 * writes a header with a data size of zero, each Advance renders and appends the frames that have
 * fallen due, and Finish goes back to fill in the sizes and closes the file. A failed render or
 * write is remembered and reported by Finish.
 */
#include "engine/audio/mix_recorder.h"

#include <cmath>
#include <system_error>

#include "engine/audio/audio_device.h"

namespace engine {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
constexpr std::size_t kHeaderBytes = 44;

// Writes the low byte first whatever the host's byte order: 44100, or 0xAC44, goes out as 44 AC 00
// 00.
void PutU32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void PutU16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

// A canonical 44-byte RIFF WAVE header for 16-bit stereo PCM holding `dataBytes` of samples.
void WriteHeader(std::FILE* file, int sampleRate, std::uint32_t dataBytes) {
  std::uint8_t header[kHeaderBytes] = {'R', 'I', 'F', 'F', 0, 0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                                       ' ', 16,  0,   0,   0, 1, 0,   0,   0,   0,   0,   0,   0,   0,   0,
                                       0,   0,   0,   0,   0, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 bytes of header, plus the samples.
  PutU32(header + 4, 36 + dataBytes);
  PutU16(header + 22, kChannels);
  PutU32(header + 24, static_cast<std::uint32_t>(sampleRate));
  PutU32(header + 28, static_cast<std::uint32_t>(sampleRate * kChannels * kBytesPerSample));
  PutU16(header + 32, kChannels * kBytesPerSample);
  PutU16(header + 34, 16);
  PutU32(header + 40, dataBytes);
  std::fseek(file, 0, SEEK_SET);
  std::fwrite(header, 1, sizeof(header), file);
}

}  // namespace

MixRecorder::~MixRecorder() { Finish(); }

bool MixRecorder::Begin(const std::filesystem::path& path, std::string& why) {
  Finish();
  if (!AudioDevice::IsLoopback()) {
    why = "the sound output is not the loopback one";
    return false;
  }
  // Taking an error code keeps this from throwing; a folder that could not be made shows up as the
  // failed open below.
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  _file = std::fopen(path.string().c_str(), "wb");
  if (!_file) {
    why = "cannot write " + path.string();
    return false;
  }
  _sampleRate = AudioDevice::LoopbackSampleRate();
  // Room for a frame of a quarter second; a longer one is rendered in pieces.
  _block.assign(static_cast<std::size_t>(_sampleRate / 4 * kChannels), 0);
  _elapsed = 0;
  _framesWritten = 0;
  _failed = false;
  WriteHeader(_file, _sampleRate, 0);
  return true;
}

void MixRecorder::Advance(double seconds) {
  if (!_file || seconds <= 0) return;
  _elapsed += seconds;
  // Counting from the start keeps the rounding of every frame from adding up.
  const auto due = static_cast<std::uint64_t>(std::llround(_elapsed * _sampleRate));
  const std::size_t blockFrames = _block.size() / kChannels;
  while (_framesWritten < due) {
    const auto frames = static_cast<int>(std::min<std::uint64_t>(due - _framesWritten, blockFrames));
    if (!AudioDevice::RenderMix(_block.data(), frames)) {
      // The frames stay due, so a later Advance asks for them again, but the recording already
      // counts as failed.
      _failed = true;
      return;
    }
    // WAV samples are little-endian, as every target of the game is.
    const auto values = static_cast<std::size_t>(frames) * kChannels;
    if (std::fwrite(_block.data(), sizeof(std::int16_t), values, _file) != values) _failed = true;
    _framesWritten += static_cast<std::uint64_t>(frames);
  }
}

bool MixRecorder::Finish() {
  // With no file open this repeats the last result, so the destructor may call it after an
  // explicit Finish.
  if (!_file) return !_failed;
  const std::uint64_t bytes = _framesWritten * kChannels * kBytesPerSample;
  // Sizes are 32-bit fields, and the header adds 36 to this one, so the limit keeps that sum from
  // wrapping round.
  WriteHeader(_file, _sampleRate, static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu - 36)));
  if (std::fclose(_file) != 0) _failed = true;
  _file = nullptr;
  return !_failed;
}

double MixRecorder::RecordedSeconds() const {
  return _sampleRate > 0 ? static_cast<double>(_framesWritten) / _sampleRate : 0.0;
}

}  // namespace engine
