// The game under the automation driver, as `smile-studio --headless --script` and `--autoplay` run
// it: the game's queries answer from the running stage, the development commands move the stage
// flow, bad lines name their line number and end the run unless it keeps going, the same seed and
// script give the same trace twice, and autoplay prints one line per stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation/game_automation.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/store/settings_store.h"
#include "tests/support/stream_lines.h"

namespace app {
namespace {

using nlohmann::json;

// Runs whole automation sessions inside the test process and checks what they print. Play feeds a
// script string to RunAutomation through a stream, collects the printed lines and hands them back
// with the exit code as a GameRun, whose text is parsed only when a test asks for it. Script lines
// count from 1, and Answer looks replies up by that number, so inserting or removing a script line
// shifts the numbers in the expectations. Log echo and engine input are shared by the whole
// process, so the fixture puts them back after each test.
struct GameRun {
  int code = 0;
  std::string out;
  // Parses the whole output again at each call and throws on a line that is not JSON, so it suits
  // script runs but not autoplay's plain text.
  std::vector<json> Lines() const {
    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }
  // The answer of the query on script line `line`.
  json Answer(int line) const {
    // Lines without a query are skipped before their other keys are read, because subscripting a
    // const json with a missing key is undefined.
    for (const json& entry : Lines())
      if (entry.contains("query") && entry["line"] == line) return entry["answer"];
    // Null also means that the line was never reached, which the bad-lines test relies on.
    return nullptr;
  }
};

class AutomationScriptTest : public ::testing::Test {
 protected:
  AutomationScriptTest() { engine::Log::SetEcho(false); }
  ~AutomationScriptTest() override {
    engine::Input::Reset();
    engine::Log::SetEcho(true);
  }

  // One launch of the game, on a first-launch settings store of its own.
  static GameRun Play(const std::string& script, AutomationOptions options = {}) {
    // The store lives for one call and the binding, declared after it, is released first. A second
    // Play therefore starts from a first launch again instead of continuing the previous one.
    engine::SettingsStore store;
    const engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
    // With neither a script nor an autoplay count, "-" selects the stream passed below. An
    // autoplay run keeps the script name empty.
    if (options.script.empty() && options.autoplayStages == 0) options.script = "-";
    std::istringstream in(script);
    std::ostringstream out;
    GameRun run;
    run.code = RunAutomation(options, engine::Backend::Headless, testing_support::LinesInto(out),
                             testing_support::LinesFrom(in));
    run.out = out.str();
    return run;
  }
};

TEST_F(AutomationScriptTest, QueriesAnswerFromTheRunningGameAndShortcutsMoveTheStageFlow) {
  const GameRun run = Play(R"({"cmd":"wait_frames","n":5}
{"cmd":"query","what":"stage"}
{"cmd":"query","what":"cleaning_stage"}
{"cmd":"query","what":"stress"}
{"cmd":"query","what":"gold"}
{"cmd":"query","what":"windows"}
{"cmd":"query","what":"settings","key":"FTUE"}
{"cmd":"query","what":"settings","key":"NoSuchKey"}
{"cmd":"next_stage"}
{"cmd":"query","what":"stage"}
{"cmd":"start_stage"}
{"cmd":"query","what":"stage"}
)");
  EXPECT_EQ(run.code, 0) << run.out;
  const json stage = run.Answer(2);
  EXPECT_EQ(stage["phase"], "started") << "a first launch starts the first stage at once";
  EXPECT_EQ(stage["index"], 0);
  EXPECT_EQ(stage["stored"], 0);
  EXPECT_EQ(stage["patient"], "Jennifer");
  const json cleaning = run.Answer(3);
  EXPECT_EQ(cleaning["current"], "Plaque");
  EXPECT_EQ(cleaning["issues"], json::parse(R"(["Plaque"])"));
  EXPECT_EQ(cleaning["ready_teeth"], 12);
  EXPECT_GT(cleaning["work_left"].get<int>(), 10);
  // Plaque is the only issue of this stage, so all the work left is plaque and the two counts must
  // agree.
  EXPECT_EQ(cleaning["plaque_left"], cleaning["work_left"]);
  EXPECT_EQ(run.Answer(4)["level"], 0);
  EXPECT_EQ(run.Answer(5), 0);
  EXPECT_EQ(run.Answer(6), json::parse(R"(["GameplayWindow"])")) << "the first stage is being played";
  EXPECT_EQ(run.Answer(7), json::parse(R"({"key": "FTUE", "value": 0})"));
  // Asking for an unknown key is not a script error: the exit code checked above is 0 with this
  // line in the script.
  EXPECT_EQ(run.Answer(8)["value"], nullptr);
  EXPECT_EQ(run.Answer(10)["phase"], "requested");
  EXPECT_EQ(run.Answer(12)["phase"], "started");
}

TEST_F(AutomationScriptTest, TheAudioTraceAndQueryTellWhatWasHeardWithoutAnOutput) {
  // The trace is switched on before the wait, so that records added during that second are
  // printed.
  const GameRun run = Play(R"({"cmd":"trace","channels":["AudioJournal.Added"]}
{"cmd":"wait_seconds","s":1}
{"cmd":"query","what":"audio"}
)");
  EXPECT_EQ(run.code, 0) << run.out;
  std::vector<json> heard;
  // The empty default lets lines without "raise", such as the query's answer, pass through the
  // filter without an exception.
  for (const json& line : run.Lines())
    if (line.value("raise", "") == "AudioJournal.Added") heard.push_back(line["payload"][0]);
  ASSERT_FALSE(heard.empty());
  const auto theme = std::find_if(heard.begin(), heard.end(), [](const json& r) { return r["clip"] == "music/theme"; });
  ASSERT_NE(theme, heard.end()) << "the theme starts with the main scene";
  EXPECT_EQ((*theme)["event"], "Started");
  EXPECT_EQ((*theme)["loop"], true);
  const json audio = run.Answer(3);
  EXPECT_EQ(audio["output"], "silent") << "a headless run has no output, and still keeps the journal";
  // The journal may already hold records from before the trace began, so its count is a
  // lower-bounded match, not an equal one.
  EXPECT_GE(audio["records"].get<std::size_t>(), heard.size());
  ASSERT_FALSE(audio["recent"].empty());
  EXPECT_EQ(audio["recent"].back(), heard.back()) << "the query's latest record is the trace's";
}

TEST_F(AutomationScriptTest, BadLinesNameTheirLineAndEndTheRunUnlessItKeepsGoing) {
  const std::string script = R"({"cmd":"autoplay","skill":{"precision":2}}
{"cmd":"fly"}
not json
{"cmd":"autoplay","stages":0}
{"cmd":"query","what":"settings","key":"FTUE"}
)";
  struct Case {
    bool keepGoing;
    std::vector<int> errorLines;
    bool answered;  // the last line ran
  };
  const Case cases[] = {{false, {1}, false}, {true, {1, 2, 3, 4}, true}};
  for (const Case& c : cases) {
    AutomationOptions options;
    options.keepGoing = c.keepGoing;
    const GameRun run = Play(script, options);
    // The exit code is 1 in both cases: keeping going runs the later lines but does not turn the
    // run into a success.
    EXPECT_EQ(run.code, 1) << run.out;
    std::vector<int> errorLines;
    for (const json& line : run.Lines())
      if (line.contains("error")) errorLines.push_back(line["line"]);
    EXPECT_EQ(errorLines, c.errorLines) << run.out;
    EXPECT_EQ(!run.Answer(5).is_null(), c.answered) << run.out;
    EXPECT_NE(run.out.find("precision"), std::string::npos) << "the skill error names its field: " << run.out;
  }
}

TEST_F(AutomationScriptTest, SameSeedAndScriptGiveTheSameTraceTwice) {
  const std::string script =
      R"({"cmd":"trace","channels":["StagesController.StageStarted","StagesController.StageFinished","Tool.Working","Tooth.IssueFixed","Decay.Removed","TeethController.CleaningStageChanged"]}
{"cmd":"autoplay","stages":1,"skill":{"precision":0.6,"reaction":0.3,"patience":0.5}}
{"cmd":"query","what":"stage"}
)";
  AutomationOptions options;
  // Both runs get the same options, so the seed is equal too; each has a fresh store from Play.
  options.seed = 99;
  const GameRun first = Play(script, options);
  const GameRun second = Play(script, options);
  EXPECT_EQ(first.code, 0) << first.out;
  // Compares the complete text, including the order of lines. Two empty outputs would match as
  // well, so the checks below make sure that a stage was really played.
  EXPECT_EQ(first.out, second.out);
  std::vector<json> finishes, starts;
  int working = 0;
  for (const json& line : first.Lines()) {
    if (line.value("raise", "") == "StagesController.StageFinished") finishes.push_back(line["payload"]);
    if (line.value("raise", "") == "StagesController.StageStarted") starts.push_back(line["payload"]);
    if (line.value("raise", "") == "Tool.Working") ++working;
  }
  // Comparing the whole vector also fails on a second finish, not only on a different payload.
  EXPECT_EQ(finishes, std::vector<json>{json::parse("[0, true, false]")}) << first.out;
  ASSERT_EQ(starts.size(), 1u) << first.out;
  EXPECT_TRUE(starts[0][1].contains("pacientName")) << "a stage reads as its client in traces: " << starts[0];
  EXPECT_GT(working, 0) << "the bot worked through the tool";
  // Searches the raw text, so it depends on the output being compact JSON with no space after the
  // colon.
  EXPECT_NE(first.out.find(R"("outcome":"success")"), std::string::npos) << first.out;
}

TEST_F(AutomationScriptTest, AutoplayPrintsOneLinePerStage) {
  AutomationOptions options;
  options.autoplayStages = 2;
  const GameRun run = Play("", options);
  EXPECT_EQ(run.code, 0) << run.out;
  std::istringstream lines(run.out);
  std::string first, second, third;
  std::getline(lines, first);
  std::getline(lines, second);
  // The failed third read is what proves that nothing follows the two stage lines.
  EXPECT_FALSE(std::getline(lines, third)) << run.out;
  // rfind with position 0 can match only at the start, which makes this a prefix test. The second
  // stage's outcome is left open below; only its number and its fragment count text are checked.
  EXPECT_EQ(first.rfind("stage 0: success, ", 0), 0u) << first;
  EXPECT_EQ(second.rfind("stage 1: ", 0), 0u) << second;
  EXPECT_NE(second.find("fragments knocked off"), std::string::npos) << second;
}

}  // namespace
}  // namespace app
