// A skins config for tests: nine skins of each kind, tooth prices [0, 100, 200, 300] and gem
// prices [0, 50], a blank picture each, materials "Tooth 0".."Tooth 8", gems "Gem 0".."Gem 8", spot colours by index.
#pragma once

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "game/config/skins_config.h"

namespace game::testing_support {

inline std::shared_ptr<SkinsConfig> NineSkinsEach() {
  auto config = std::make_shared<SkinsConfig>();
  config->teethSkinsCosts = {0, 100, 200, 300};
  config->gemsSkinsCosts = {0, 50};
  for (int i = 0; i < 9; ++i) {
    config->teethSkins.push_back(engine::MakeLitMaterial("Tooth " + std::to_string(i), engine::Color::White()));
    config->teethSpotColorsForGems.push_back(engine::Color(0.1f * static_cast<float>(i), 0, 0));
    config->gemsSkins.push_back("Gem " + std::to_string(i));
    config->teethSkinsSprites.push_back(std::make_shared<engine::Sprite>());
    config->gemSkinsSprites.push_back(std::make_shared<engine::Sprite>());
  }
  return config;
}

}  // namespace game::testing_support
