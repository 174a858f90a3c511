// A tester's helper: writes a chosen stage index to the stored progress. Nothing calls it while
// the game runs; the editor's "Set Level" command and tests do.
#pragma once

#include "engine/scene/component.h"

namespace game {

class DebugLevel : public engine::Component {
 public:
  int level = 0;
  // Stores `level` as the stage index and flushes the settings store.
  void Perform();
};

}  // namespace game
