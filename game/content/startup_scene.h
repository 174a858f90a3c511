// The start-up scene, put together in code: the splash (logo and a loading indicator), the
// services object with the SDK stand-in, the loader that moves on to the main scene once the SDK
// core is up and the A/B decision has been applied, and the back key. Every run of the game
// starts here: the window, headless and scripted runs, the balance report and the whole-game tests.
//
//   engine::Runtime runtime;
//   const game::content::LaunchedGame game = game::content::LaunchGame(runtime, {});
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/function.h"
#include "game/services/sdk/local_sdk_settings.h"

namespace engine {
class Runtime;
}

namespace game {
class AssetLoader;
class LocalSdk;
struct FeaturesListConfig;
}  // namespace game

namespace game::content {

inline constexpr const char* kStartupScene = "Startup";
// The name the start-up test is sent under to the decision point.
inline constexpr const char* kAbTestName = "smile_features";

struct LaunchOptions {
  LocalSdkSettings sdk;  // how the SDK stand-in behaves
  // Where the stand-in keeps analytics.jsonl and its own state; empty: the application's data
  // folder, and when that is not set either, nowhere (memory only).
  std::filesystem::path dataFolder;
  // Objects of the caller's added to the main scene each time it is built (the development key).
  engine::Function<void(engine::Runtime&)> alsoBuildMain;
};

struct LaunchedGame {
  std::shared_ptr<LocalSdk> sdk;
  // The one feature list: the A/B parameters switch it and the main scene's installers bind it.
  std::shared_ptr<FeaturesListConfig> features;
};

// Registers the start-up and the main scene (assets read through `loader`, or the game's own) and
// loads the start-up scene. A broken asset throws ConfigError before anything is built.
LaunchedGame LaunchGame(engine::Runtime& runtime, LaunchOptions options);
LaunchedGame LaunchGame(engine::Runtime& runtime, AssetLoader& loader, LaunchOptions options);

// Steps frames of `frameSeconds` until the main scene is active, at most `maxFrames`; false when it
// did not come. `afterFrame` runs after each frame (offscreen runs draw there).
bool StepUntilMainScene(engine::Runtime& runtime, float frameSeconds, long maxFrames,
                        const engine::Function<void()>& afterFrame = {});

}  // namespace game::content
