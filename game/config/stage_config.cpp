#include "game/config/stage_config.h"

#include <algorithm>
#include <string>

#include "engine/core/channel.h"

namespace game {

namespace {

// A jaw has 14 teeth; the upper bounds are exclusive.
constexpr Range kLowestCount{0, 14};
constexpr Range kHighestCount{0, 15};

// The fewest issues a random pass can place: its draw runs from min up to max (exclusive), or
// from above max up to min when the bounds are reversed.
int FewestDrawn(std::int32_t min, std::int32_t max) { return max < min ? max + 1 : min; }

// True when every stage built from `config` has an issue to fix: without one, no cleaning stage
// would ever come, and with it no end of the stage.
bool AlwaysHasAnIssue(const StageConfig& c) {
  for (const ToothIssue& placed : c.teethIssues)
    if (placed.issue != ToothIssueDefinition::None) return true;
  const std::pair<std::int32_t, std::int32_t> passes[] = {
      {c.topPlagueMin, c.topPlagueMax},   {c.topCariesMin, c.topCariesMax},
      {c.topDecayedMin, c.topDecayedMax}, {c.topGoldenGrillsMin, c.topGoldenGrillsdMax},
      {c.botPlagueMin, c.botPlagueMax},   {c.botCariesMin, c.botCariesMax},
      {c.botDecayedMin, c.botDecayedMax}, {c.botGoldenGrillsMin, c.botGoldenGrillsdMax},
  };
  for (const auto& [min, max] : passes)
    if (FewestDrawn(min, max) > 0) return true;
  return false;
}

// A tooth whose decayed crown is pulled leaves no crown under a later grill or bracket, so it
// would vanish when their stage comes: the first such tooth, or 0.
int ToothThatWouldVanish(const std::vector<ToothIssue>& placed) {
  auto carries = [&placed](int id, ToothIssueDefinition issue) {
    return std::any_of(placed.begin(), placed.end(),
                       [&](const ToothIssue& other) { return other.id == id && other.issue == issue; });
  };
  for (const ToothIssue& decayed : placed)
    if (decayed.issue == ToothIssueDefinition::Decay &&
        (carries(decayed.id, ToothIssueDefinition::GoldenGrill) || carries(decayed.id, ToothIssueDefinition::Braces)))
      return decayed.id;
  return 0;
}
constexpr EnumName<TutorialGesture> kGestureNames[] = {
    {"None", TutorialGesture::None},
    {"Drag", TutorialGesture::Drag},
    {"Hold", TutorialGesture::Hold},
    {"Tap", TutorialGesture::Tap},
};

}  // namespace

std::span<const EnumName<TutorialGesture>> EnumNames(TutorialGesture) { return kGestureNames; }

void Read(ConfigReader& reader, StageConfig& config) {
  reader.Field("pacientName", config.pacientName);
  reader.Field("client", config.client, Required{});
  reader.Field("bonusLevel", config.bonusLevel);
  reader.Field("stress", config.stress, Range{0, 1});
  reader.Field("sharpeningTeethStressModifier", config.sharpeningTeethStressModifier, Range{0, 1});
  reader.Field("teethDistortion", config.teethDistortion, Range{0, 1});

  reader.Field("topPlagueMin", config.topPlagueMin, kLowestCount);
  reader.Field("topPlagueMax", config.topPlagueMax, kHighestCount);
  reader.Field("topPlaqueAmount", config.topPlaqueAmount, Range{0, 1});
  reader.Field("topCariesMin", config.topCariesMin, kLowestCount);
  reader.Field("topCariesMax", config.topCariesMax, kHighestCount);
  reader.Field("topDecayedMin", config.topDecayedMin, kLowestCount);
  reader.Field("topDecayedMax", config.topDecayedMax, kHighestCount);
  reader.Field("topGoldenGrillsMin", config.topGoldenGrillsMin, kLowestCount);
  reader.Field("topGoldenGrillsdMax", config.topGoldenGrillsdMax, kHighestCount);

  reader.Field("botPlagueMin", config.botPlagueMin, kLowestCount);
  reader.Field("botPlagueMax", config.botPlagueMax, kHighestCount);
  reader.Field("botPlaqueAmount", config.botPlaqueAmount, Range{0, 1});
  reader.Field("botCariesMin", config.botCariesMin, kLowestCount);
  reader.Field("botCariesMax", config.botCariesMax, kHighestCount);
  reader.Field("botDecayedMin", config.botDecayedMin, kLowestCount);
  reader.Field("botDecayedMax", config.botDecayedMax, kHighestCount);
  reader.Field("botGoldenGrillsMin", config.botGoldenGrillsMin, kLowestCount);
  reader.Field("botGoldenGrillsdMax", config.botGoldenGrillsdMax, kHighestCount);

  reader.Field("tutorialGesture", config.tutorialGesture);
  reader.Array("teethIssues", config.teethIssues);
  if (const int tooth = ToothThatWouldVanish(config.teethIssues))
    reader.Fail("teethIssues", "tooth " + std::to_string(tooth) +
                                   " carries Decay and a GoldenGrill or Braces: once extracted it would vanish");
  if (!AlwaysHasAnIssue(config))
    reader.Fail("teethIssues",
                "the stage can come without any issue, and then never ends: place one here or give a random count a "
                "minimum of 1");
}

void StagesInstaller::InstallBindings(engine::Container& container) {
  container.BindInstance(std::make_shared<StageList>(stages_control));
}

std::string TraceValue(const StageConfig& config) {
  return "{\"pacientName\":" + engine::detail::TraceQuote(config.pacientName) +
         ",\"bonusLevel\":" + (config.bonusLevel ? "true" : "false") +
         ",\"stress\":" + engine::detail::TraceNumber(config.stress) + "}";
}

void Read(ConfigReader& reader, StagesInstaller& installer) {
  // The controller plays the last stage past the end, so the list must hold one at least.
  reader.Field("stages_control", installer.stages_control, Required{}, NonEmpty{});
}

}  // namespace game
