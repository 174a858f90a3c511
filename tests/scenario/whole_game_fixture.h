// The whole game headless, as the app runs it: the start-up scene with the SDK stand-in answering
// at once (analytics kept in memory), then the main scene from the real assets, a settings
// store in memory (a first launch unless a stored stage is given), the shared generator seeded,
// frames of 1/60 s, and a journal of the stage flow and the stress limit.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/automation/autoplay_bot.h"
#include "game/base/config_reader.h"
#include "game/client/stress_controller.h"
#include "game/content/startup_scene.h"
#include "game/services/events_controller.h"
#include "game/stages/stages_controller.h"
#include "tests/support/scratch_folder.h"

namespace game::testing_support {

// Where the shipped stage list plays the stage asset `name` ("cavities_intro"); -1 if it does not.
inline int ShippedStageIndex(const std::string& name) {
  std::ifstream file(std::string(SMILE_ASSETS_DIR) + "/stages/stages_installer.json");
  const auto list = nlohmann::json::parse(file).at("stages_control");
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == "stages/" + name) return static_cast<int>(i);
  return -1;
}

// The game's assets copied to a folder of their own with another stage list, for stages the
// shipped list does not play.
class OwnStageList {
 public:
  explicit OwnStageList(const std::vector<std::string>& stages)
      : _root(::testing_support::ScratchFolder("smile-stages") / "assets") {
    std::filesystem::create_directories(_root);
    std::filesystem::copy(SMILE_ASSETS_DIR, _root, std::filesystem::copy_options::recursive);
    std::ofstream(_root / "stages" / "stages_installer.json") << nlohmann::json{{"stages_control", stages}}.dump();
    _loader = std::make_unique<AssetLoader>(_root);
  }
  ~OwnStageList() { std::filesystem::remove_all(_root.parent_path()); }
  AssetLoader& Loader() { return *_loader; }

 private:
  std::filesystem::path _root;
  std::unique_ptr<AssetLoader> _loader;
};

class WholeGameTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  WholeGameTest() {
    engine::Log::SetEcho(false);
    engine::Input::Reset();
    engine::Screen::SetSize(540, 960);
    engine::Random::InitState(2024);
    _subscriptions += StagesController::RequestStageSpawn.Subscribe(
        [this](int id, const StageConfig&) { flow.push_back("requested " + std::to_string(id)); });
    _subscriptions += StagesController::StageStarted.Subscribe(
        [this](int id, const StageConfig&) { flow.push_back("started " + std::to_string(id)); });
    _subscriptions += StagesController::StageFinished.Subscribe([this](int id, bool success, bool skipped) {
      flow.push_back("finished " + std::to_string(id) + (success ? " success" : " failure") +
                     (skipped ? " skipped" : ""));
    });
    _subscriptions += StressController::LimitReached.Subscribe([this] { ++stressLimits; });
  }
  ~WholeGameTest() override {
    runtime.reset();
    // The analytics state lives for the process; the next test is a fresh one.
    EventsController::ResetForTests();
    engine::Input::Reset();
    engine::Log::SetEcho(true);
  }

  // Starts the game and steps through the start-up until the main scene is up (before its first
  // frame); with `storedStage` the player has played before and is on that stage, so it waits for
  // the start.
  void Launch(int storedStage = -1) {
    if (storedStage >= 0) {
      store.SetInt(StagesController::kStageKey, storedStage);
      store.SetInt(StagesController::kFtueKey, 0);
    }
    runtime = std::make_unique<engine::Runtime>();
    game = assets != nullptr ? content::LaunchGame(*runtime, *assets, {}) : content::LaunchGame(*runtime, {});
    ASSERT_TRUE(content::StepUntilMainScene(*runtime, kFrame, 60)) << "the start-up did not end in a second";
  }

  AutoplayBot& AddBot(int stages, const AutoplaySkill& skill = {}) {
    auto& bot = runtime->CreateObject("Autoplay").AddComponent<AutoplayBot>();
    bot.stagesToPlay = stages;
    bot.skill = skill;
    return bot;
  }

  // Steps frames until `done` holds; false when `maxSeconds` of game time pass first.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
    for (double t = 0; t < maxSeconds; t += kFrame) {
      if (done()) return true;
      runtime->Step(kFrame);
    }
    return done();
  }

  engine::SettingsStore store;  // memory only
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  AssetLoader* assets = nullptr;  // the game's own assets when none
  std::unique_ptr<engine::Runtime> runtime;
  content::LaunchedGame game;
  std::vector<std::string> flow;  // "requested 3", "started 3", "finished 3 success", ...
  int stressLimits = 0;

 private:
  engine::Subscriptions _subscriptions;
};

}  // namespace game::testing_support
