#include "game/base/tooth_issue_definition.h"

namespace game {

namespace {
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

void Read(ConfigReader& reader, ToothIssue& issue) {
  reader.Field("id", issue.id, Required{});
  reader.Field("issue", issue.issue, Required{});
  reader.Field("args", issue.args);
}

}  // namespace game
