// The issue kinds a tooth can carry, which are also the cleaning stages of a stage (walked in
// ascending value), and the fixed placement of one issue on a named tooth in a stage's list.
// Exactly nine kinds exist; Destruction is defined but nothing works it off.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/base/config_reader.h"

namespace game {

enum class ToothIssueDefinition : std::int32_t {
  None = 0,
  Plaque = 1,
  Caries = 2,
  Decay = 3,
  GoldenGrill = 4,
  Braces = 5,
  Engravings = 6,
  ShapeChange = 7,
  Destruction = 8,
};

inline constexpr int kToothIssueKindCount = 9;
inline constexpr ToothIssueDefinition kLastToothIssue = ToothIssueDefinition::Destruction;

inline constexpr int ToInt(ToothIssueDefinition issue) { return static_cast<int>(issue); }
inline constexpr ToothIssueDefinition ToIssue(int value) { return static_cast<ToothIssueDefinition>(value); }

// The kind's name as the stage files write it ("Plaque").
const char* IssueName(ToothIssueDefinition issue);
// Stage files name a kind by its name or its number.
std::span<const EnumName<ToothIssueDefinition>> EnumNames(ToothIssueDefinition);

// Tooth ids as the teeth template numbers them: the half-jaw 1-4 in the tens digit, the position
// 1-7 from the middle in the units digit.
bool IsToothId(double id);
inline constexpr Satisfies kToothId{IsToothId, "a tooth id (11-17, 21-27, 31-37, 41-47)"};

// One issue placed on the tooth with toothId `id`; None reserves the tooth against random issues.
// `args` is the engraving design's id for Engravings and empty for the other kinds.
struct ToothIssue {
  std::int32_t id = 0;
  ToothIssueDefinition issue = ToothIssueDefinition::None;
  std::string args;
};
void Read(ConfigReader& reader, ToothIssue& issue);
// The kind of template an Engravings argument names: a spot pattern of the engraving config.
inline constexpr std::string_view kEngravingPatternKind = "engraving pattern";

}  // namespace game
