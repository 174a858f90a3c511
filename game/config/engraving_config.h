// The engraving's tuning: the spot patterns by id, how a gem arrives, how far the engraver's ray
// reaches, how often it sets a gem and how a gem's distance to a spot scores.
// EngravingInstaller binds the one EngravingConfig. Data and its JSON reading only; the
// engraving lives in game/issues/engraving.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "game/base/config_reader.h"

namespace game {

// A spot pattern: the id a stage's issue argument names and the template that builds it.
struct EngravingViewEntry {
  std::string id;
  std::string view;  // a registered template with an EngravingView at its root
};
void Read(ConfigReader& reader, EngravingViewEntry& entry);

// ---- The tuning (defaults are those of a newly created asset)

struct EngravingConfig {
  std::vector<EngravingViewEntry> _engravingViews;
  float gemAppearDistance = 0.5f;   // how far out along the normal a new gem's view starts
  float gemFlyInSpeed = 8;          // rate of its move onto the surface
  float raycastDistance = 0.5f;     // reach of the engraver's placing ray, world units
  float gemPlaceDelayTimer = 0.2f;  // seconds between two placements
  float gemScale = 1;               // scale of a placed gem's view and of its collider's radius
  float gemPerfectDistance = 0.1f;  // this close to a spot's centre, or closer, scores 1
  float gemMaximumDistance = 0.5f;  // farther than this scores nothing

  // The first pattern whose id is exactly `id`, or nullptr.
  const EngravingViewEntry* GetView(const std::string& id) const;
};
void Read(ConfigReader& reader, EngravingConfig& config);

// ---- The installer

class EngravingInstaller : public engine::Installer {
 public:
  // The installer asset the main scene loads ("assets/engraving/engraving_installer.json").
  static constexpr const char* kAsset = "engraving/engraving_installer";

  std::shared_ptr<EngravingConfig> config;

  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, EngravingInstaller& installer);

}  // namespace game
