// The app's say over the SDK stand-in: --sdk FILE (a JSON object of its settings),
// --offline, and the data folder's remote_config.json, which holds the decision point's answer
// when no --sdk file is given. The window gets short set-up delays, as a phone's SDK takes a
// moment; every other run answers at once unless a file says otherwise.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/services/sdk/local_sdk_settings.h"

namespace CLI {
class App;
}
namespace game {
class LocalSdk;
}

namespace app {

inline constexpr const char* kRemoteConfigFile = "remote_config.json";

struct SdkFlags {
  std::string file;  // --sdk FILE
  bool offline = false;
};

void AddSdkFlags(CLI::App& cli, SdkFlags& flags);

// The stand-in's settings for this run; nullopt with `error` (naming the file and the key) when a
// file cannot be read or is refused.
std::optional<game::LocalSdkSettings> ReadSdkSettings(const SdkFlags& flags, bool window,
                                                      const std::filesystem::path& dataFolder, std::string& error);

// Whether the sound stays paused when the window's focus changes: in the background, and also back
// in front while one of the SDK's screens (an ad, a prompt) still covers the game.
bool SoundPausedOnFocus(bool focused, const game::LocalSdk* sdk);

}  // namespace app
