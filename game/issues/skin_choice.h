// The tooth material and gem the player last selected, as the skins' channels announced them, for
// the issue kinds that dress teeth in them (extraction, grills, engraving). Until a selection is
// heard the teeth go gold and the gems are the default gem. One SkinChoice in the scene listens;
// the choice is forgotten when it goes, so every scene starts from the defaults.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace game {

class SkinChoice : public engine::Component {
 public:
  // The gem template used until a gem skin is selected.
  static constexpr const char* kDefaultGem = "Gem";

  // ---- The current choice
  static const std::shared_ptr<engine::Material>& ToothMaterial();
  static const std::string& GemTemplate();
  // The colour of the spots where gems go, on the current tooth material.
  static engine::Color GemSpotColor();
  // The gold every tooth takes until a tooth skin is selected.
  static const std::shared_ptr<engine::Material>& DefaultToothMaterial();

  // ---- Lifecycle
  void Awake() override;
  void OnDestroy() override;

 private:
  static void Forget();
};

}  // namespace game
