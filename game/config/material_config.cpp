/*
 * Reads a material's description and builds a renderer material from it. The ranges are checked in
 * Read alone; MakeMaterial passes on whatever the config holds.
 */
#include "game/config/material_config.h"

namespace game {

void Read(ConfigReader& reader, MaterialConfig& config) {
  reader.Field("name", config.name, NonEmpty{});
  reader.Field("color", config.color, Required{});
  reader.Field("emission", config.emission);
  reader.Field("glossiness", config.glossiness, Range{0, 1});
  reader.Field("specular", config.specular, Range{0, 1});
  reader.Field("metallic", config.metallic, Range{0, 1});
  reader.Field("iridescence", config.iridescence, Range{0, 1});
  reader.Field("doubleSided", config.doubleSided);
}

std::shared_ptr<engine::Material> MakeMaterial(const MaterialConfig& config) {
  // This call takes just the name, colour, glossiness and specular; the remaining values must be
  // set on the result below, or the config's settings for them would be lost.
  auto material = engine::MakeLitMaterial(config.name, config.color, config.glossiness, config.specular);
  material->SetColor(engine::Material::kEmissionColor, config.emission);
  material->SetFloat(engine::Material::kMetallic, config.metallic);
  material->SetFloat(engine::Material::kIridescence, config.iridescence);
  material->doubleSided = config.doubleSided;
  return material;
}

}  // namespace game
