// The work left in the current cleaning stage as the autoplay bot and the automation queries see
// it: the places of the ready teeth's issues still to be worked, gathered by the current kind's
// play (kind_play/kind_play.h). A kind the bot does not play offers nothing. Reads only.
#pragma once

#include <vector>

#include "game/automation/kind_play/kind_play.h"

namespace game {

class TeethController;

// The targets of every tooth that is ready for the current cleaning stage and still carries it,
// tooth by tooth, into `targets`, whose old contents go and whose room is reused: for a caller
// that asks every frame. Empty outside a cleaning stage the bot plays.
void CollectWorkLeft(const TeethController& teeth, std::vector<KindTarget>& targets);
// The same, as a fresh list.
std::vector<KindTarget> WorkLeft(const TeethController& teeth);

}  // namespace game
