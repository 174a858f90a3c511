#include "game/automation/kind_play/kind_play.h"

namespace game {

const KindPlay* KindPlayFor(ToothIssueDefinition kind) {
  switch (kind) {
    case ToothIssueDefinition::Plaque:
      return &PlaquePlay();
    default:
      return nullptr;
  }
}

}  // namespace game
