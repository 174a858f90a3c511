/*
 * Turns RIFF WAVE bytes into float clips and clips back into 16-bit WAVE bytes. Loading reads the
 * whole file, walks its chunks to collect the format and the sample data, checks both, and only
 * then decodes sample by sample, so the two chunks may come in either order. Writing goes the
 * other way through the 16-bit conversion, with a fixed header. The byte helpers do no bounds
 * checks; the parser makes sure of the range before it calls them.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/file.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Builds the value from the highest byte down, so the first byte ends up lowest: 44 AC 00 00 (hex)
// gives 0xAC44 = 44100. The count may be at most 4.
std::uint32_t ReadLe(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// Bits above the requested byte count are dropped; 44100 in two bytes goes out as 44 AC (hex).
void WriteLe(std::vector<std::uint8_t>& out, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void WriteTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

bool TagIs(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// One sample of the given encoding as a float in -1..1.
float DecodeSample(std::span<const std::uint8_t> bytes, std::size_t at, int bits, bool isFloat) {
  // Float samples pass through as stored, even outside -1..1; ToPcm16 is where they get clamped.
  if (isFloat) {
    const std::uint32_t raw = ReadLe(bytes, at, 4);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
  }
  // 8-bit WAVE samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
  // about 0.992.
  if (bits == 8) return (static_cast<float>(bytes[at]) - 128.0f) / 128.0f;
  const std::uint32_t raw = ReadLe(bytes, at, bits / 8);
  // For 24 bits the shift is 8: FFFFFF becomes FFFFFF00, and the signed shift back gives -1 rather
  // than 16777215.
  const int shift = 32 - bits;  // sign-extend through the top bits
  const auto value = static_cast<std::int32_t>(raw << shift) >> shift;
  return static_cast<float>(value) / static_cast<float>(1u << (bits - 1));
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)),
      _sampleRate(std::max(sampleRate, 1)),
      _channels(channels == 2 ? 2 : 1),
      _samples(std::move(samples)) {
  // Drops a trailing partial frame, so seven stereo values become six and Frames() counts whole
  // frames.
  _samples.resize(_samples.size() - _samples.size() % static_cast<std::size_t>(_channels));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, int sampleRate, int channels,
                                                const std::vector<std::int16_t>& samples) {
  std::vector<float> floats(samples.size());
  std::transform(samples.begin(), samples.end(), floats.begin(), [](std::int16_t s) { return s / 32768.0f; });
  return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(floats));
}

// Clamping comes before the scaling, so a loud sample saturates instead of wrapping in the cast.
// Full scale maps to 32767 and -1 to -32767.
std::vector<std::int16_t> AudioClip::ToPcm16() const {
  std::vector<std::int16_t> pcm(_samples.size());
  std::transform(_samples.begin(), _samples.end(), pcm.begin(),
                 [](float s) { return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  return pcm;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  std::string error = bytes ? "" : "cannot be opened";
  auto clip =
      bytes ? ParseWav({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, path, error) : nullptr;
  if (!clip) Log::Error("AudioClip:: " + path + ": " + error);
  return clip;
}

// The caller must pass `error` in empty, because the check after the loop treats any text in it as
// a failure.
std::shared_ptr<AudioClip> AudioClip::ParseWav(std::span<const std::uint8_t> bytes, std::string name,
                                               std::string& error) {
  if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
    error = "not a RIFF WAVE file";
    return nullptr;
  }
  int format = 0, channels = 0, sampleRate = 0, bits = 0;
  std::span<const std::uint8_t> data;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::size_t size = ReadLe(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the span, so this subtraction cannot wrap; adding size
    // to body instead could overflow where size_t has 32 bits.
    if (size > bytes.size() - body) {
      error = "a chunk runs past the end of the file";
      return nullptr;
    }
    if (TagIs(bytes, at, "fmt ") && size >= 16) {
      format = static_cast<int>(ReadLe(bytes, body, 2));
      channels = static_cast<int>(ReadLe(bytes, body + 2, 2));
      sampleRate = static_cast<int>(ReadLe(bytes, body + 4, 4));
      bits = static_cast<int>(ReadLe(bytes, body + 14, 2));
      // The real format code is in the first two bytes of the sub-format field, at offset 24,
      // hence the need for 26 bytes.
      if (format == 0xFFFE && size >= 26) format = static_cast<int>(ReadLe(bytes, body + 24, 2));  // extensible
    } else if (TagIs(bytes, at, "data")) {
      data = bytes.subspan(body, size);
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  const bool isFloat = format == 3 && bits == 32;
  // A null pointer means that no data chunk was seen. A chunk of zero bytes still has an address
  // and gives a clip with no frames.
  if (format == 0 || data.data() == nullptr) {
    error = "no format or no data chunk";
  } else if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) {
    error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
  } else if (channels != 1 && channels != 2) {
    error = "only mono and stereo are supported, not " + std::to_string(channels) + " channels";
  } else if (sampleRate <= 0) {
    error = "no sample rate";
  }
  if (!error.empty()) return nullptr;

  const std::size_t bytesPerSample = static_cast<std::size_t>(bits) / 8;
  // The division leaves out an incomplete last sample: 7 bytes of 16-bit data give 3 samples.
  std::vector<float> samples(data.size() / bytesPerSample);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = DecodeSample(data, i * bytesPerSample, bits, isFloat);
  return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

std::vector<std::uint8_t> AudioClip::ToWav() const {
  const std::vector<std::int16_t> pcm = ToPcm16();
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  WriteTag(out, "RIFF");
  // The RIFF size counts what follows its own field: the other 36 header bytes and the samples.
  WriteLe(out, 36 + dataBytes, 4);
  WriteTag(out, "WAVE");
  WriteTag(out, "fmt ");
  WriteLe(out, 16, 4);
  WriteLe(out, 1, 2);  // integer PCM
  WriteLe(out, static_cast<std::uint32_t>(_channels), 2);
  WriteLe(out, static_cast<std::uint32_t>(_sampleRate), 4);
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  WriteLe(out, static_cast<std::uint32_t>(_sampleRate * _channels * 2), 4);
  WriteLe(out, static_cast<std::uint32_t>(_channels * 2), 2);
  WriteLe(out, 16, 2);
  WriteTag(out, "data");
  WriteLe(out, dataBytes, 4);
  for (std::int16_t s : pcm) WriteLe(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace engine
