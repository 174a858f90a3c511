// The main scene, put together in code: the installers that bind every configuration asset, the
// studio (camera rig, lights, backdrop), the stage flow, the client's face and body, the teeth and
// the tools. Until the start-up scene exists, the app loads this one directly.
#pragma once

namespace engine {
class Runtime;
}

namespace game {
class AssetLoader;
}

namespace game::content {

inline constexpr const char* kMainScene = "Main";

// Reads every installer asset through `loader` and registers the templates and the scene. A broken
// asset stops here with a ConfigError naming its file and field; nothing is built then.
void RegisterMainScene(engine::Runtime& runtime, AssetLoader& loader);
// Registers the scene with the game's own assets and loads it.
void LoadMainScene(engine::Runtime& runtime);

}  // namespace game::content
