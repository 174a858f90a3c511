// smile-levels: the numbers of a WAV file, for listening without ears. Prints the peak, the
// sharpest step between neighbouring samples (a click stands out there) and the loudness of every
// window in dB below full scale, with a bar per window.
//
//   smile-levels mix.wav --window 0.25
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/loudness.h"

int main(int argc, char** argv) {
  CLI::App app{"Peak, sharpest step and loudness per window of a WAV file"};
  std::string path;
  float window = 0.5f;
  app.add_option("file", path, "The WAV file")->required();
  app.add_option("--window", window, "Window length in seconds")->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  const auto clip = engine::AudioClip::LoadWav(path);
  if (!clip) return 1;
  std::printf("%s: %.2f s, %d Hz, %d channel(s)\n", path.c_str(), clip->LengthSeconds(), clip->SampleRate(),
              clip->Channels());
  std::printf("peak %.3f (%.1f dBFS), sharpest step %.3f\n", engine::PeakOf(*clip),
              engine::Decibels(engine::PeakOf(*clip)), engine::LargestStep(*clip));
  const auto windows = engine::RmsPerWindow(*clip, window);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const float db = engine::Decibels(windows[i]);
    const int bar = db < -60 ? 0 : static_cast<int>((db + 60) / 1.5f);
    std::printf("%7.2f s  %6.1f dB  %s\n", static_cast<double>(i) * window, db, std::string(bar, '#').c_str());
  }
  return 0;
}
