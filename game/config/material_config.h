// A material as the client files describe it (a name, a colour, how glossy and how metal it is), turned into
// the renderer's shared material when the asset is read. Only lit surfaces; no textures.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "game/base/config_reader.h"

namespace game {

struct MaterialConfig {
  std::string name = "Material";
  engine::Color color = engine::Color::White();
  engine::Color emission = engine::Color::Black();
  float glossiness = 0.5f;
  float specular = 0.5f;
  float metallic = 0;        // gold and chrome: tinted highlight, studio reflections
  float iridescence = 0;     // colours that shift as the surface turns
  bool doubleSided = false;  // drawn from behind too (open shells such as a face)
};
void Read(ConfigReader& reader, MaterialConfig& config);

// A new shared material with the described look.
std::shared_ptr<engine::Material> MakeMaterial(const MaterialConfig& config);

}  // namespace game
