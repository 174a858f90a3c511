// The balance report: the autoplay bot plays the stage list from the start, several times with
// different seeds and at several skills, and the report sums up each stage and each issue kind in
// it — how often it was won, how long it took in game time, how stressed the client got, how much
// gold it paid and how accurate the work was — then sets the gold along the list against the skin
// prices. Designers read it after changing a stage, a tuning or the bot; it plays the real game
// headless, and it hears the game's own channels for everything but the playing.
//
//   smile-balance --runs 5 --skills strong,default,weak --csv balance.csv --json balance.json
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/automation/autoplay_bot.h"
#include "game/base/config_reader.h"
#include "game/config/stage_config.h"
#include "game/content/startup_scene.h"
#include "tools/balance_report/balance_table.h"
#include "tools/balance_report/play_record.h"
#include "tools/balance_report/skin_prices.h"
#include "tools/balance_report/upgrade_arrivals.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// A run that outlasts this much game time per stage is cut short (the bot restarts a stuck stage
// itself long before).
constexpr double kSecondsPerStageBudget = 900;
// A run plays until it has won its last stage, or gives up on a stage failed this many times in a row.
constexpr int kFailuresToGiveUp = 5;

struct NamedSkill {
  std::string name;
  game::AutoplaySkill skill;
};

// The bot skills a report can ask for by name; "custom" takes --precision, --reaction, --patience.
// The weak bot still lifts its finger just short of the limit; the reckless one never looks at the
// stress bar, so it shows where stress alone fails a player.
std::optional<game::AutoplaySkill> SkillNamed(const std::string& name, const game::AutoplaySkill& custom) {
  if (name == "strong") return game::AutoplaySkill{.precision = 1.0f, .reaction = 0.1f, .patience = 0.85f};
  if (name == "default") return game::AutoplaySkill{};
  if (name == "weak") return game::AutoplaySkill{.precision = 0.6f, .reaction = 0.45f, .patience = 0.1f};
  if (name == "reckless") return game::AutoplaySkill{.precision = 0.6f, .reaction = 0.45f, .patience = 0.0f};
  if (name == "custom") return custom;
  return std::nullopt;
}

// One run: a first launch with its own seed and a settings store in memory, played until the
// stage at `stages` - 1 is won or one stage keeps failing.
void PlayRun(int stages, const NamedSkill& skill, std::uint64_t seed, balance::BalanceTable& table) {
  bool over = false;
  int failuresInARow = 0;
  // Listening before the scene is built, so its handlers hear each finish before the gold controller's.
  const balance::PlayRecorder recorder([&](const balance::StagePlay& play) {
    table.Add(skill.name, play);
    const bool failed = play.outcome == balance::Outcome::Failed;
    failuresInARow = failed ? failuresInARow + 1 : 0;
    over = failuresInARow >= kFailuresToGiveUp || (!failed && play.index >= stages - 1);
  });
  engine::SettingsStore store;
  const auto binding = engine::SettingsStore::Bind(store);
  engine::Input::Reset();
  engine::Random::InitState(seed);
  engine::Runtime runtime;
  // The SDK stand-in answers at once and keeps its analytics in memory.
  game::content::LaunchGame(runtime, {});
  const long budget = static_cast<long>(kSecondsPerStageBudget * stages / kFrameSeconds);
  if (!game::content::StepUntilMainScene(runtime, kFrameSeconds, budget)) return;
  auto& bot = runtime.CreateObject("Autoplay").AddComponent<game::AutoplayBot>();
  bot.stagesToPlay = stages * kFailuresToGiveUp;
  bot.skill = skill.skill;
  bot.seed = static_cast<std::uint32_t>(seed);
  for (long frame = 0; frame < budget && !bot.Done() && !over; ++frame) runtime.Step(kFrameSeconds);
}

int StageListLength() {
  game::AssetLoader loader;
  return static_cast<int>(loader.Load<game::StagesInstaller>(game::StagesInstaller::kAsset).stages_control.size());
}

std::vector<balance::UpgradeArrival> ShippedUpgradeArrivals() {
  game::AssetLoader loader;
  return balance::UpgradeArrivals(
      *loader.Load<game::StudioUpgradesInstaller>(game::StudioUpgradesInstaller::kAsset).config);
}

// Each skill's gold earned by the end of each stage, per run on average.
std::vector<std::vector<double>> GoldAlongTheList(const balance::BalanceTable& table, int runs, int stages) {
  std::vector<std::vector<double>> columns;
  for (const std::string& skill : table.Skills()) {
    std::vector<double> cumulative(static_cast<std::size_t>(stages), 0.0);
    for (const balance::StageRow& row : table.RowsOf(skill))
      if (row.stage <= stages) cumulative[static_cast<std::size_t>(row.stage - 1)] = row.all.goldTotal / runs;
    for (std::size_t s = 1; s < cumulative.size(); ++s) cumulative[s] += cumulative[s - 1];
    columns.push_back(std::move(cumulative));
  }
  return columns;
}

// | stage | gold by then (skill) | ...: what a run has earned by the end of each stage, on average.
std::string GoldAlongMarkdown(const std::vector<std::vector<double>>& gold, const std::vector<std::string>& skills) {
  std::string text = "| stage |", rule = "|---:|";
  for (const std::string& skill : skills) {
    text += " gold by then (" + skill + ") |";
    rule += "---:|";
  }
  text += "\n" + rule + "\n";
  const std::size_t stages = gold.empty() ? 0 : gold.front().size();
  for (std::size_t s = 0; s < stages; ++s) {
    text += "| " + std::to_string(s + 1) + " |";
    for (const std::vector<double>& column : gold) text += " " + std::to_string(static_cast<int>(column[s])) + " |";
    text += "\n";
  }
  return text;
}

nlohmann::json AffordabilityJson(const std::vector<balance::SkinAffordability>& rows,
                                 const std::vector<std::string>& skills) {
  nlohmann::json list = nlohmann::json::array();
  for (const balance::SkinAffordability& row : rows) {
    nlohmann::json stages = nlohmann::json::object();
    for (std::size_t i = 0; i < skills.size(); ++i)
      stages[skills[i]] = row.stage[i] ? nlohmann::json(*row.stage[i]) : nlohmann::json(nullptr);
    list.push_back({{"skin", row.skin}, {"price", row.price}, {"spentBefore", row.spentBefore}, {"stage", stages}});
  }
  return list;
}

// The asset the skins installer names, or the usual name while there is no installer.
std::string DefaultSkinsAsset() {
  const std::filesystem::path assets = SMILE_ASSETS_DIR;
  const std::optional<std::string> installer = engine::ReadWholeFile(assets / "skins/skins_installer.json");
  const nlohmann::json json = nlohmann::json::parse(installer.value_or(""), nullptr, false);
  if (json.is_object() && json.contains("_config") && json["_config"].is_string())
    return (assets / (json["_config"].get<std::string>() + ".json")).string();
  return (assets / "skins/skins_config.json").string();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  if (!out) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Smile Studio balance report: the autoplay bot plays the stage list and sums up each stage"};
  int runs = 3, stages = 0;
  std::uint64_t firstSeed = 1;
  std::vector<std::string> skillNames{"default"};
  game::AutoplaySkill custom;
  std::string csvFile, jsonFile, pricesList;
  std::string skinsFile = DefaultSkinsAsset();
  cli.add_option("--runs", runs, "Runs per skill, each with its own seed")->check(CLI::PositiveNumber);
  cli.add_option("--stages", stages, "Stages per run, from the first (default: the whole list)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--seed", firstSeed, "Seed of the first run; the others follow it");
  cli.add_option("--skills", skillNames, "Bot skills: strong, default, weak, reckless, custom")->delimiter(',');
  cli.add_option("--precision", custom.precision, "The custom skill's aim, 0..1")->check(CLI::Range(0.0f, 1.0f));
  cli.add_option("--reaction", custom.reaction, "The custom skill's reaction time in seconds")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--patience", custom.patience, "The custom skill's patience with stress, 0..1")
      ->check(CLI::Range(0.0f, 1.0f));
  cli.add_option("--csv", csvFile, "Also write the figures as CSV to this file");
  cli.add_option("--json", jsonFile, "Also write the figures as JSON to this file (the plot script reads it)");
  cli.add_option("--skins", skinsFile, "Skins asset whose prices the gold is set against")->capture_default_str();
  cli.add_option("--prices", pricesList, "Skin prices in buying order, \"100,250,400\", instead of the skins asset");
  CLI11_PARSE(cli, argc, argv);

  std::vector<NamedSkill> skills;
  for (const std::string& name : skillNames) {
    const std::optional<game::AutoplaySkill> skill = SkillNamed(name, custom);
    if (!skill) {
      std::fprintf(stderr, "smile-balance: unknown skill \"%s\" (strong, default, weak, reckless, custom)\n",
                   name.c_str());
      return 2;
    }
    skills.push_back({name, *skill});
  }

  engine::Log::SetLevel(engine::LogLevel::Warning);
  engine::Screen::SetSize(540, 960);
  balance::BalanceTable table;
  try {
    if (stages == 0) stages = StageListLength();
    for (const NamedSkill& skill : skills)
      for (int run = 0; run < runs; ++run) {
        std::fprintf(stderr, "smile-balance: %s, run %d of %d\n", skill.name.c_str(), run + 1, runs);
        PlayRun(stages, skill, firstSeed + static_cast<std::uint64_t>(run), table);
      }

    std::optional<balance::SkinPrices> prices;
    if (!pricesList.empty())
      prices = balance::ParsePriceList(pricesList);
    else if (std::filesystem::exists(skinsFile))
      prices = balance::ReadSkinsAsset(skinsFile);
    const std::vector<std::string> skillColumns = table.Skills();
    const std::vector<std::vector<double>> goldAlong = GoldAlongTheList(table, runs, stages);
    const std::vector<balance::SkinAffordability> affordable =
        prices ? balance::Affordability(*prices, goldAlong) : std::vector<balance::SkinAffordability>{};

    std::printf("# Balance report: %d stages, %d runs per skill from seed %llu\n\n", stages, runs,
                static_cast<unsigned long long>(firstSeed));
    for (const NamedSkill& skill : skills)
      std::printf("- %s: precision %.2f, reaction %.2f s, patience %.2f\n", skill.name.c_str(),
                  static_cast<double>(skill.skill.precision), static_cast<double>(skill.skill.reaction),
                  static_cast<double>(skill.skill.patience));
    std::printf("\n%s", table.Markdown().c_str());
    std::printf("### Gold per stage against skin prices\n\n%s\n", GoldAlongMarkdown(goldAlong, skillColumns).c_str());
    if (prices)
      std::printf(
          "The stage after which each skin is affordable, buying as soon as the gold covers it "
          "(claims not counted):\n\n%s",
          balance::AffordabilityMarkdown(affordable, skillColumns).c_str());
    else
      std::printf("No prices: %s does not exist and no --prices were given.\n", skinsFile.c_str());
    const std::vector<balance::UpgradeArrival> upgrades = ShippedUpgradeArrivals();
    std::printf("\n### Studio upgrades\n\nEach upgrade comes with a number of won stages after the one before:\n\n%s",
                balance::UpgradeArrivalsMarkdown(upgrades).c_str());

    if (!csvFile.empty()) WriteFile(csvFile, table.Csv());
    if (!jsonFile.empty()) {
      nlohmann::json json = table.Json();
      json["runs"] = runs;
      json["firstSeed"] = firstSeed;
      json["skinAffordability"] = AffordabilityJson(affordable, skillColumns);
      for (const balance::UpgradeArrival& upgrade : upgrades)
        json["upgradeArrivals"].push_back({{"decoration", upgrade.decoration}, {"stage", upgrade.stage}});
      for (std::size_t i = 0; i < skillColumns.size(); ++i) json["goldByThen"][skillColumns[i]] = goldAlong[i];
      WriteFile(jsonFile, json.dump(2) + "\n");
    }
  } catch (const game::ConfigError& error) {
    std::fprintf(stderr, "smile-balance: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "smile-balance: %s\n", error.what());
    return 1;
  }
  return 0;
}
