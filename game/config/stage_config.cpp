#include "game/config/stage_config.h"

#include "engine/core/channel.h"

namespace game {

void Read(ConfigReader& reader, StageConfig& config) {
  reader.Field("pacientName", config.pacientName);
  reader.Field("client", config.client, Required{});
  reader.Field("bonusLevel", config.bonusLevel);
  reader.Field("stress", config.stress, Range{0, 1});
  reader.Field("sharpeningTeethStressModifier", config.sharpeningTeethStressModifier, Range{0, 1});
  reader.Field("teethDistortion", config.teethDistortion, Range{0, 1});

  reader.Field("topPlagueMin", config.topPlagueMin);
  reader.Field("topPlagueMax", config.topPlagueMax);
  reader.Field("topPlaqueAmount", config.topPlaqueAmount, Range{0, 1});
  reader.Field("topCariesMin", config.topCariesMin);
  reader.Field("topCariesMax", config.topCariesMax);
  reader.Field("topDecayedMin", config.topDecayedMin);
  reader.Field("topDecayedMax", config.topDecayedMax);
  reader.Field("topGoldenGrillsMin", config.topGoldenGrillsMin);
  reader.Field("topGoldenGrillsdMax", config.topGoldenGrillsdMax);

  reader.Field("botPlagueMin", config.botPlagueMin);
  reader.Field("botPlagueMax", config.botPlagueMax);
  reader.Field("botPlaqueAmount", config.botPlaqueAmount, Range{0, 1});
  reader.Field("botCariesMin", config.botCariesMin);
  reader.Field("botCariesMax", config.botCariesMax);
  reader.Field("botDecayedMin", config.botDecayedMin);
  reader.Field("botDecayedMax", config.botDecayedMax);
  reader.Field("botGoldenGrillsMin", config.botGoldenGrillsMin);
  reader.Field("botGoldenGrillsdMax", config.botGoldenGrillsdMax);

  reader.Array("teethIssues", config.teethIssues);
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
