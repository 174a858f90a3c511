// The shaping's tuning: how fragments fly off, how long excess and proper fragments withstand the
// file, how much excess may stay, how proper fragments shrink to be harder to hit, and the blink
// of the excess; with the installer that binds it. Data and its JSON reading only; the shaping
// itself lives in game/issues/shaping.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/di/container.h"
#include "engine/render/material.h"
#include "game/base/config_reader.h"

namespace game {

// ---- The tuning (defaults are those of a newly created asset)

struct SharpeningConfig {
  float fragmentJumpAwayForwardForce = 1;            // largest speed against the fragment's forward axis
  float fragmentJumpAwaySidesForce = 0.5f;           // largest speed along its right and up axes, either sign
  float fragmentJumpAwayRotationForce = 5;           // largest spin, radians per second
  float toBeRemovedFragmentHealth = 0.1f;            // seconds of contact an excess fragment withstands
  float toStayFragmentHealth = 0.5f;                 // and a proper one
  std::int32_t acceptedLeftoverFragmentsAmount = 5;  // done with at most this many excess left
  float stayingFragmentsColliderSize = 0.5f;         // factor on a proper fragment's collider radius when armed
  std::shared_ptr<engine::Material> fragmentBlinkingMaterial;  // template of the excess's blink
  engine::Color materialBlinkColor1{0, 0, 0, 0};
  engine::Color materialBlinkColor2{0, 0, 0, 0};
  float blinkingFrequency = 3;  // radians per second
};
// The blinking material must be written: without it the excess could not blink.
void Read(ConfigReader& reader, SharpeningConfig& config);

// ---- The installer

class SharpeningInstaller : public engine::Installer {
 public:
  static constexpr const char* kAsset = "shaping/sharpening_installer";

  std::shared_ptr<SharpeningConfig> config;
  // Binds `config` as the single SharpeningConfig.
  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, SharpeningInstaller& installer);

}  // namespace game
