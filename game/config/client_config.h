// Who sits in the chair: the body view and face templates of one client and the materials that
// colour the face and the client's plaque, plus the installer that binds the pool of clients.
// It holds no behaviour; the spawner and the face controller read it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/container.h"
#include "engine/render/material.h"
#include "game/base/config_reader.h"

namespace game {

// The kind of template a face field names: one the content registered as a face (TemplateRef).
inline constexpr std::string_view kFaceTemplate = "face";

struct ClientConfig {
  // Template of the body view; empty means a random client's view is used.
  std::string view;
  // Template of the close-up face.
  std::string face;
  std::shared_ptr<engine::Material> primaryFaceMaterial;    // the face's third material slot
  std::shared_ptr<engine::Material> secondaryFaceMaterial;  // the face's second material slot
  std::vector<std::shared_ptr<engine::Material>> plaqueMaterials;
};
void Read(ConfigReader& reader, ClientConfig& config);

// The clients a stage without a body view draws from.
using ClientList = std::vector<std::shared_ptr<ClientConfig>>;

class ClientsInstaller : public engine::Installer {
 public:
  static constexpr const char* kAsset = "clients/clients_installer";

  ClientList clients;
  // Binds `clients` as the single ClientList.
  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, ClientsInstaller& installer);

}  // namespace game
