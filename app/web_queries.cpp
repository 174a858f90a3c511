#include "app/web_queries.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/automation/service_automation.h"
#include "game/automation/game_queries.h"
#include "game/automation/stage_flow_watch.h"

namespace {

std::vector<game::GameQuery>* gQueries = nullptr;

}  // namespace

// The answer as JSON text, valid until the next call; {"error": ...} for an unknown query or bad
// arguments (JSON text too).
extern "C" EMSCRIPTEN_KEEPALIVE const char* smile_query(const char* name, const char* args) {
  static std::string answer;
  answer = R"({"error":"unknown query"})";
  if (gQueries == nullptr) return answer.c_str();
  for (game::GameQuery& query : *gQueries) {
    if (query.name != name) continue;
    try {
      // Parsed as a std::string, as everywhere else: the program then holds one kind of JSON parser.
      answer = query.answer(nlohmann::json::parse(std::string(args))).dump();
    } catch (const nlohmann::json::exception& error) {
      answer = nlohmann::json({{"error", error.what()}}).dump();
    }
    break;
  }
  return answer.c_str();
}

namespace app {

void AnswerPageQueries(engine::Runtime& runtime) {
  auto* watch = new game::StageFlowWatch();  // lives as long as the page
  gQueries = new std::vector<game::GameQuery>(game::GameQueries(runtime, *watch));
  // The page's tests find the buttons they press where the game draws them.
  gQueries->push_back({"element", [&runtime](const nlohmann::json& args) {
                         return ElementAnswer(runtime, args.at("name").get<std::string>());
                       }});
}

}  // namespace app
