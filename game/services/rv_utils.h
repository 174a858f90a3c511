// Whether a rewarded video can be offered now, and the one way every button asks for one.
#pragma once

#include "engine/core/function.h"

namespace game {

class RVUtils {
 public:
  // The placement text every rewarded video is shown with.
  static constexpr const char* kLocation = "location";

  // The rewarded-video service reports a video ready; false without the service.
  static bool CanShow();
  // At the click: when the service is there, online, and a video is ready, shows one and runs
  // `onWatched` only if it is watched to the end; returns true. Otherwise shows nothing, calls
  // nothing back and returns false, so the caller refreshes its button instead of leaving it dead.
  static bool TryShow(engine::Function<void()> onWatched);
  // The same, calling `onResult` with whether the video was watched to the end, for a button that
  // must become pressable again after a video closed early.
  static bool TryShowWithResult(engine::Function<void(bool watched)> onResult);
};

}  // namespace game
