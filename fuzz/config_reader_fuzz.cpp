// Feeds one asset's JSON text through the real config reader: the first byte picks the asset type,
// the rest is the file's text. Names of other assets resolve against the game's own assets, so a
// stage may name a real client. A ConfigError is the reader doing its job; anything else (a crash,
// another exception, undefined behaviour) is a bug.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "game/base/config_reader.h"
#include "game/config/camera_config.h"
#include "game/config/client_config.h"
#include "game/config/decay_config.h"
#include "game/config/faces_config.h"
#include "game/config/features_list_config.h"
#include "game/config/features_list_installer.h"
#include "game/config/material_config.h"
#include "game/config/stage_config.h"
#include "game/config/stress_config.h"
#include "game/config/teeth_config.h"
#include "game/config/tools_config.h"

namespace {

using ReadAsset = void (*)(game::AssetLoader&, const nlohmann::json&);

template <typename T>
void ReadAs(game::AssetLoader& loader, const nlohmann::json& document) {
  loader.Read<T>(document, "fuzz.json");
}

constexpr ReadAsset kAssetTypes[] = {
    ReadAs<game::StageConfig>,     ReadAs<game::StagesInstaller>,       ReadAs<game::TeethConfig>,
    ReadAs<game::TeethInstaller>,  ReadAs<game::ClientConfig>,          ReadAs<game::ClientsInstaller>,
    ReadAs<game::FacesConfig>,     ReadAs<game::FacesInstaller>,        ReadAs<game::ToolsConfig>,
    ReadAs<game::ToolsSetConfig>,  ReadAs<game::ToolsInstaller>,        ReadAs<game::CameraConfig>,
    ReadAs<game::CameraInstaller>, ReadAs<game::DecayConfig>,           ReadAs<game::DecayInstaller>,
    ReadAs<game::StressConfig>,    ReadAs<game::StressInstaller>,       ReadAs<game::FeaturesListConfig>,
    ReadAs<game::MaterialConfig>,  ReadAs<game::FeaturesListInstaller>,
};
constexpr std::size_t kAssetTypeCount = sizeof kAssetTypes / sizeof kAssetTypes[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const bool quiet = (engine::Log::SetEcho(false), true);
  (void)quiet;
  const ReadAsset read = kAssetTypes[data[0] % kAssetTypeCount];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  game::AssetLoader loader;
  try {
    read(loader, game::AssetLoader::ParseText(text, "fuzz.json"));
    // Some names are templates and some not, so both answers of the check are taken.
    loader.VerifyReferences([](const std::string& name, std::string_view kind) {
      return kind.empty() ? name.size() % 2 == 0 : name.starts_with("Face_");
    });
  } catch (const game::ConfigError&) {
  }
  return 0;
}
