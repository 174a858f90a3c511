#include "game/automation/kind_play/kind_play.h"

namespace game {

const KindPlay* KindPlayFor(ToothIssueDefinition kind) {
  switch (kind) {
    case ToothIssueDefinition::Plaque:
      return &PlaquePlay();
    case ToothIssueDefinition::Caries:
      return &CavityPlay();
    case ToothIssueDefinition::Braces:
      return &BracesPlay();
    case ToothIssueDefinition::ShapeChange:
      return &ShapingPlay();
    default:
      return nullptr;
  }
}

}  // namespace game
