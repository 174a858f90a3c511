// The main scene, put together in code: the installers that bind every configuration asset, the
// studio (camera rig, lights, backdrop), the stage flow, the client's face and body, the teeth and
// the tools. The start-up scene (startup_scene.h) loads it once the services are ready.
#pragma once

#include <memory>

#include "engine/core/function.h"

namespace engine {
class Runtime;
}

namespace game {
class AssetLoader;
struct FeaturesListConfig;
}  // namespace game

namespace game::content {

inline constexpr const char* kMainScene = "Main";

// Reads every installer asset through `loader` and registers the templates and the scene. A broken
// asset stops here with a ConfigError naming its file and field; nothing is built then. Returns
// the feature list the scene's installers will bind: the A/B parameters are applied to this very
// instance before the scene loads. `alsoBuild` adds objects of the caller's (the development key,
// the autoplay bot) each time the scene is built, after the game's own.
std::shared_ptr<FeaturesListConfig> RegisterMainScene(engine::Runtime& runtime, AssetLoader& loader,
                                                      engine::Function<void(engine::Runtime&)> alsoBuild = {});

}  // namespace game::content
