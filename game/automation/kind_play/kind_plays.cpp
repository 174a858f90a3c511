/*
 * Maps an issue kind to its play; the pointer refers to the object the play's function returns by
 * reference, so callers never free it.
 */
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
    case ToothIssueDefinition::Decay:
      return &ExtractionPlay();
    case ToothIssueDefinition::GoldenGrill:
      return &GrillsPlay();
    case ToothIssueDefinition::Engravings:
      return &EngravingPlay();
    // CollectWorkLeft takes this nullptr as having no targets to gather.
    default:
      return nullptr;
  }
}

}  // namespace game
