// Numbers for listening without ears: how loud a clip or a recording is, window by window, how
// high its peak goes and how sharp its sharpest step is (a click shows as a step far above what
// the music and the effects ever make). Full scale is 1.
#pragma once

#include <vector>

namespace engine {

class AudioClip;

// The root mean square of every whole window of `windowSeconds`, all channels together; a shorter
// tail is left out.
std::vector<float> RmsPerWindow(const AudioClip& clip, float windowSeconds);
// The largest absolute sample.
float PeakOf(const AudioClip& clip);
// The largest change between two neighbouring samples of one channel.
float LargestStep(const AudioClip& clip);
// 20 log10 of a level, with silence at -120.
float Decibels(float level);

}  // namespace engine
