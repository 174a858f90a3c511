// The game's side of the automation driver: the answers to its queries ("stage",
// "cleaning_stage", "stress", "gold", "settings", "skins", "upgrades"; the open screens are the service commands'
// "windows"), the skill of an "autoplay" command
// read from its JSON, and the bot's stage results as JSON. The driver (app/automation) stays
// generic; app/automation/game_automation.cpp registers these on it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/automation/autoplay_bot.h"

namespace engine {
class Runtime;
}

namespace game {

class StageFlowWatch;

struct GameQuery {
  std::string name;
  engine::Function<nlohmann::json(const nlohmann::json& args)> answer;
};

// Every query of the game, answered from `runtime`'s scene and `watch`; both must outlive them.
//   stage           {"index", "phase", "stored", "patient"} (+ "success", "skipped" once finished)
//   cleaning_stage  {"current", "issues", "ready_teeth", "work_left", "plaque_left"}: the work left
//                   counts the places still to be worked in the current kind (the bot's targets)
//   stress          {"level" (shown, 0..1), "raw"}
//   gold            the balance
//   settings        {"key", "value"} for args {"key": ...}; value null when the key is missing
//   skins           {"tooth", "gem"}: each {"owned", "selected", "price", "unlocking"}, and
//                   "available_gold" (the balance less the purchases not yet charged); null
//                   before the main scene
//   upgrades        {"level", "points", "next_cost" (null once every upgrade is reached)}
//   tasks           {"tasks": [{"kind", "count" (null when none is shown), "done", "current"}], "text"}
std::vector<GameQuery> GameQueries(engine::Runtime& runtime, const StageFlowWatch& watch);

// Reads {"precision", "reaction", "patience", "watch_videos"} over the default skill; every field is optional.
// nullopt with `error` naming the field when one is of the wrong type or out of range.
std::optional<AutoplaySkill> ReadAutoplaySkill(const nlohmann::json& skill, std::string& error);

// {"index", "outcome", "seconds", "peak_stress", "fragments", "kinds": [{"kind", "teeth", "pieces"}]}
nlohmann::json ToJson(const AutoplayStageResult& result);

}  // namespace game
