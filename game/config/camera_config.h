// The camera's tuning (yaw range, field of view while idle and while a tool works, approach rates,
// the move between the studio and the mouth)
// and the two edge-scrolling values the tool movers read; the CameraInstaller binds one of two
// tunings by the "zooming_camera" feature. Data and its JSON reading only.
#pragma once

#include <memory>

#include "engine/di/container.h"
#include "game/base/config_reader.h"

namespace game {

struct FeaturesListConfig;

// ---- The tuning (defaults are those of a newly created asset)

struct CameraConfig {
  float maxYaw = 45;                 // degrees of camera yaw at the tool's horizontal extremes
  float defaultFOV = 60;             // degrees, while no tool works
  float focusedFOV = 52;             // degrees, while a tool works
  float FOVChangeSpeed = 2;          // per second
  float edgeMoveDistance = 0.3f;     // fraction of the screen width where a resting finger scrolls the tool
  float edgeSpeedMultiplier = 0.3f;  // speed factor of that scrolling
  float lerpSpeed = 2;               // per second, approach rate of the yaw
  // The shot between the studio and the mouth: the camera waits this far back along its view
  // until a stage starts, flies in, and after a finish holds in the mouth for a moment first.
  float studioDistance = 4;  // units behind the mouth shot
  float shotLerpSpeed = 2;   // per second, approach rate of the move in and out
  float finishHoldTime = 1;  // seconds in the mouth after a stage ends
};
void Read(ConfigReader& reader, CameraConfig& config);

// ---- The installer: "zooming_camera" picks the zoom tuning

class CameraInstaller : public engine::Installer {
 public:
  static constexpr const char* kFeature = "zooming_camera";
  // The installer asset the main scene loads ("assets/camera/camera_installer.json").
  static constexpr const char* kAsset = "camera/camera_installer";

  std::shared_ptr<FeaturesListConfig> featuresConfig;
  std::shared_ptr<CameraConfig> config;
  std::shared_ptr<CameraConfig> configZoom;

  // The tuning to bind for a given state of the feature.
  const std::shared_ptr<CameraConfig>& Choose(bool zoomingCamera) const { return zoomingCamera ? configZoom : config; }
  // Binds the chosen tuning as the single CameraConfig.
  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, CameraInstaller& installer);

}  // namespace game
