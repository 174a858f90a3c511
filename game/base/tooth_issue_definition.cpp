/*
 * Names the issue kinds, tests tooth ids and reads a placed issue, where the kind already read
 * decides how args is read.
 */
#include "game/base/tooth_issue_definition.h"

namespace game {

namespace {
// IssueName returns an entry's data() as a C string, so every name here must stay a
// null-terminated literal.
constexpr std::array<EnumName<ToothIssueDefinition>, kToothIssueKindCount> kNames{{
    {"None", ToothIssueDefinition::None},
    {"Plaque", ToothIssueDefinition::Plaque},
    {"Caries", ToothIssueDefinition::Caries},
    {"Decay", ToothIssueDefinition::Decay},
    {"GoldenGrill", ToothIssueDefinition::GoldenGrill},
    {"Braces", ToothIssueDefinition::Braces},
    {"Engravings", ToothIssueDefinition::Engravings},
    {"ShapeChange", ToothIssueDefinition::ShapeChange},
    {"Destruction", ToothIssueDefinition::Destruction},
}};
}  // namespace

const char* IssueName(ToothIssueDefinition issue) {
  for (const auto& entry : kNames)
    if (entry.value == issue) return entry.name.data();
  return "Unknown";
}

std::span<const EnumName<ToothIssueDefinition>> EnumNames(ToothIssueDefinition) { return kNames; }

bool IsToothId(double id) {
  // Written as a negated range so that NaN fails too, before the cast to int; 11.5 fails because
  // its cast gives 11.
  if (!(id >= 11 && id <= 47) || id != static_cast<int>(id)) return false;
  // The units digit closes the gaps between half-jaws: 18 gives 8 and 20 gives 0, both refused.
  const int position = static_cast<int>(id) % 10;
  return position >= 1 && position <= 7;
}

void Read(ConfigReader& reader, ToothIssue& issue) {
  reader.Field("id", issue.id, Required{}, kToothId);
  reader.Field("issue", issue.issue, Required{});
  // Nothing works a Destruction off, so its cleaning stage would never end.
  if (issue.issue == ToothIssueDefinition::Destruction) reader.Fail("issue", "Destruction can never be fixed");
  // An engraving with no pattern to show could never be scored.
  if (issue.issue == ToothIssueDefinition::Engravings) {
    reader.Field("args", issue.args, Required{}, TemplateRef{kEngravingPatternKind});
  } else {
    reader.Field("args", issue.args);
  }
}

}  // namespace game
