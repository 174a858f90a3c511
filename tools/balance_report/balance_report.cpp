// The balance report: the autoplay bot plays the stage list from the start, several times with
// different seeds, and the report sums up each stage — how often it was won, how long it took in
// game time, how stressed the client got, how much plaque came off and how much gold it paid. Designers read it after
// changing a stage, a tuning or the bot's skill; it plays the real game headless.
//
//   smile-balance --runs 5 --stages 8 --precision 0.8 --reaction 0.3 --patience 0.5
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/automation/autoplay_bot.h"
#include "game/base/config_reader.h"
#include "game/content/startup_scene.h"
#include "game/economy/gold_controller.h"
#include "game/stages/stages_controller.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// A run that outlasts this much game time per stage is cut short (the bot restarts a stuck stage
// itself long before).
constexpr double kSecondsPerStageBudget = 900;

struct StageFigures {
  int plays = 0, wins = 0, failures = 0;
  std::vector<double> seconds;
  double stress = 0, fragments = 0;
  // Every finish, won or not, with the gold the stage had paid by then (claims not counted).
  int finishes = 0;
  double gold = 0;
};

// Adds each finish's stage gold to the figures of its stage while it lives.
class GoldWatch {
 public:
  explicit GoldWatch(std::map<int, StageFigures>& figures) {
    // Subscribed before the scene is built, so the index is known when the gold is published.
    _subs += game::StagesController::StageFinished.Subscribe(
        [this](int stageId, bool /*success*/, bool /*didSkip*/) { _finished = stageId; });
    _subs += game::GoldController::StageGoldDefined.Subscribe([this, &figures](int gold) {
      StageFigures& f = figures[_finished];
      ++f.finishes;
      f.gold += gold;
    });
  }

 private:
  int _finished = 0;
  engine::Subscriptions _subs;
};

// One run: a first launch with its own seed and a settings store in memory.
std::vector<game::AutoplayStageResult> PlayRun(int stages, const game::AutoplaySkill& skill, std::uint64_t seed,
                                               std::map<int, StageFigures>& figures) {
  const GoldWatch gold(figures);
  engine::SettingsStore store;
  const auto binding = engine::SettingsStore::Bind(store);
  engine::Input::Reset();
  engine::Random::InitState(seed);
  engine::Runtime runtime;
  // The SDK stand-in answers at once and keeps its analytics in memory.
  game::content::LaunchGame(runtime, {});
  const long budget = static_cast<long>(kSecondsPerStageBudget * stages / kFrameSeconds);
  if (!game::content::StepUntilMainScene(runtime, kFrameSeconds, budget)) return {};
  auto& bot = runtime.CreateObject("Autoplay").AddComponent<game::AutoplayBot>();
  bot.stagesToPlay = stages;
  bot.skill = skill;
  bot.seed = static_cast<std::uint32_t>(seed);
  for (long frame = 0; frame < budget && !bot.Done(); ++frame) runtime.Step(kFrameSeconds);
  return bot.Results();
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
}

void PrintReport(const std::map<int, StageFigures>& figures, int runs, const game::AutoplaySkill& skill) {
  std::printf("# Balance report: %d runs, bot precision %.2f, reaction %.2f s, patience %.2f\n\n", runs,
              skill.precision, skill.reaction, skill.patience);
  std::printf(
      "| stage | plays | won | failed | median s | slowest s | mean peak stress | mean fragments | mean gold |\n");
  std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const auto& [index, f] : figures) {
    if (f.plays == 0) continue;
    std::printf("| %d | %d | %d | %d | %.1f | %.1f | %.2f | %.0f | %.0f |\n", index, f.plays, f.wins, f.failures,
                Percentile(f.seconds, 0.5), Percentile(f.seconds, 1.0), f.stress / f.plays, f.fragments / f.plays,
                f.finishes > 0 ? f.gold / f.finishes : 0.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Smile Studio balance report: the autoplay bot plays the stage list and sums up each stage"};
  int runs = 3, stages = 8;
  std::uint64_t firstSeed = 1;
  game::AutoplaySkill skill;
  cli.add_option("--runs", runs, "Runs, each with its own seed")->check(CLI::PositiveNumber);
  cli.add_option("--stages", stages, "Stages per run, from the first")->check(CLI::PositiveNumber);
  cli.add_option("--seed", firstSeed, "Seed of the first run; the others follow it");
  cli.add_option("--precision", skill.precision, "Bot aim, 0..1")->check(CLI::Range(0.0f, 1.0f));
  cli.add_option("--reaction", skill.reaction, "Bot reaction time in seconds")->check(CLI::NonNegativeNumber);
  cli.add_option("--patience", skill.patience, "Bot patience with stress, 0..1")->check(CLI::Range(0.0f, 1.0f));
  CLI11_PARSE(cli, argc, argv);

  engine::Log::SetLevel(engine::LogLevel::Warning);
  engine::Screen::SetSize(540, 960);
  std::map<int, StageFigures> figures;
  try {
    for (int run = 0; run < runs; ++run) {
      for (const game::AutoplayStageResult& result :
           PlayRun(stages, skill, firstSeed + static_cast<std::uint64_t>(run), figures)) {
        StageFigures& f = figures[result.index];
        ++f.plays;
        if (result.outcome == game::StageOutcome::Failed)
          ++f.failures;
        else
          ++f.wins;
        f.seconds.push_back(result.seconds);
        f.stress += result.peakStress;
        f.fragments += result.fragmentsKnockedOff;
      }
    }
  } catch (const game::ConfigError& error) {
    std::fprintf(stderr, "smile-balance: %s\n", error.what());
    return 1;
  }
  PrintReport(figures, runs, skill);
  return 0;
}
