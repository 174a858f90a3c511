/*
 * Settles the local SDK's settings in layers: defaults first, then at most one JSON source laid
 * over them, then the offline flag. A file named by the flags replaces the data folder's file, so
 * the two are not merged. Failures come back as nullopt with a message in `error`, which success
 * leaves untouched.
 */
#include "app/sdk_flags.h"

#include <nlohmann/json.hpp>

#include "engine/core/file.h"
#include "game/services/sdk/local_sdk.h"

namespace app {

namespace {

// A phone's SDK takes a moment to come up and to answer; the window shows the splash meanwhile.
game::LocalSdkSettings WindowDefaults() {
  game::LocalSdkSettings settings;
  settings.core_delay_s = 0.3f;
  settings.analytics_ready_delay_s = 0.2f;
  settings.decision_delay_s = 0.3f;
  return settings;
}

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> text = engine::ReadWholeFile(file);
  if (!text) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  // The last argument turns exceptions off: bad syntax gives a discarded value to test for.
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    error = file.string() + ": not valid JSON";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

std::optional<game::LocalSdkSettings> ReadSdkSettings(const SdkFlags& flags, bool window,
                                                      const std::filesystem::path& dataFolder, std::string& error) {
  game::LocalSdkSettings settings = window ? WindowDefaults() : game::LocalSdkSettings{};
  const std::filesystem::path remoteConfig = dataFolder / kRemoteConfigFile;
  std::error_code ignored;
  std::optional<nlohmann::json> object;
  if (!flags.file.empty()) {
    object = ReadJson(flags.file, error);
    if (!object) return std::nullopt;
  } else if (std::filesystem::exists(remoteConfig, ignored)) {
    const std::optional<nlohmann::json> decision = ReadJson(remoteConfig, error);
    if (!decision) return std::nullopt;
    // This file holds the bare answer, so it is wrapped into the settings' shape: {"a":1} becomes
    // {"decision":{"a":1}}.
    object = nlohmann::json{{"decision", *decision}};
  }
  try {
    if (object) game::ApplyLocalSdkSettings(*object, settings);
  } catch (const game::LocalSdkSettingsError& refused) {
    error = (flags.file.empty() ? remoteConfig.string() : flags.file) + ": " + refused.what();
    return std::nullopt;
  }
  // Comes last so the flag wins over a file's value.
  if (flags.offline) settings.online = false;
  return settings;
}

// With a null `sdk`, focus alone decides.
bool SoundPausedOnFocus(bool focused, const game::LocalSdk* sdk) {
  return !focused || (sdk != nullptr && !sdk->OpenOverlays().empty());
}

}  // namespace app
