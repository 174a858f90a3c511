// The work left in the current cleaning stage as the autoplay bot and the automation queries see
// it: the pieces of the ready teeth's issues still to be worked off. Plaque is the kind known piece
// by piece (its front crumbs still on); the other kinds offer nothing here yet. Reads only.
#pragma once

#include <vector>

namespace game {

class DecayFragment;
class TeethController;

struct PlaqueCrumb {
  const DecayFragment* fragment = nullptr;
  int toothId = 0;
};

// The front crumbs still on the plaque of every tooth that is ready for Plaque, tooth by tooth.
// Empty outside the Plaque cleaning stage.
std::vector<PlaqueCrumb> RemainingPlaque(const TeethController& teeth);
// The same into `crumbs`, whose old contents go and whose room is reused: for a caller that asks
// every frame.
void CollectRemainingPlaque(const TeethController& teeth, std::vector<PlaqueCrumb>& crumbs);

}  // namespace game
