// Whether a rewarded video can be offered now.
#pragma once

namespace game {

class RVUtils {
 public:
  // The rewarded-video service reports a video ready; false without the service.
  static bool CanShow();
};

}  // namespace game
