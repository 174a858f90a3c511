/*
 * Reads a client partly through temporaries: material descriptions are read first and then built
 * by MakeMaterial, while the face goes straight into the config. The installer binds its clients
 * as one ClientList.
 */
#include "game/config/client_config.h"

#include "game/config/material_config.h"

namespace game {

void Read(ConfigReader& reader, ClientConfig& config) {
  std::optional<std::string> view;
  MaterialConfig primary, secondary;
  std::vector<MaterialConfig> plaque;
  reader.Field("view", view, TemplateRef{});
  reader.Field("face", config.face, Required{}, TemplateRef{kFaceTemplate});
  reader.Object("primaryFaceMaterial", primary, Required{});
  reader.Object("secondaryFaceMaterial", secondary, Required{});
  reader.Array("plaqueMaterials", plaque);

  config.view = view.value_or("");
  config.primaryFaceMaterial = MakeMaterial(primary);
  config.secondaryFaceMaterial = MakeMaterial(secondary);
  config.plaqueMaterials.clear();
  for (const MaterialConfig& material : plaque) config.plaqueMaterials.push_back(MakeMaterial(material));
}

void ClientsInstaller::InstallBindings(engine::Container& container) {
  // Binds a copy of the list, so later additions to `clients` do not reach the bound one; the
  // ClientConfig objects inside are shared by both.
  container.BindInstance(std::make_shared<ClientList>(clients));
}

void Read(ConfigReader& reader, ClientsInstaller& installer) {
  reader.Field("clients", installer.clients, Required{}, NonEmpty{});
}

}  // namespace game
