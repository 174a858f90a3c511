// The flicker over a shop grid while a purchased skin is drawn, shared by TeethSkinsFakeRoulette
// and GemsSkinsFakeRoulette: 14 highlights of random locked cells, 0.1 s each, all off after
// 1.5 s, when the controller hands the skin over. It does not stop on the skin won; the cell's own
// state shows that.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/coroutine.h"
#include "game/economy/skins_controller.h"

namespace engine::ui {
class Image;
}

namespace game {

class SkinsFakeRoulette : public engine::Component {
 public:
  static constexpr int kBlinks = 15;
  static constexpr float kBlinkSeconds = 0.1f;

  // authored: one highlight per grid cell, by skin index
  std::vector<engine::ui::Image*> rouletteHighlights;

  // The skins a purchase may still draw: every index but the video one, less those owned.
  const std::vector<int>& ToBeUnlockedSkins() const { return _toBeUnlockedSkins; }
  // The highlight on now, -1 for none.
  int LitHighlight() const { return _lit; }

  void Awake() override;

 protected:
  explicit SkinsFakeRoulette(SkinKind kind) : _kind(kind) {}

 private:
  engine::Routine Roulette();
  void Light(int index, bool on);

  SkinKind _kind;
  std::vector<int> _toBeUnlockedSkins;
  int _lit = -1;
};

class TeethSkinsFakeRoulette : public SkinsFakeRoulette {
 public:
  TeethSkinsFakeRoulette() : SkinsFakeRoulette(SkinKind::Tooth) {}
};

class GemsSkinsFakeRoulette : public SkinsFakeRoulette {
 public:
  GemsSkinsFakeRoulette() : SkinsFakeRoulette(SkinKind::Gem) {}
};

}  // namespace game
