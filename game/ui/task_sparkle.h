// Sparkles on the canvas: small star pictures that fly out from the element's centre, swell and
// fade, either in one burst (a task just done) or a few a second while playing (the decorative
// tasks). Made of plain images kept under its own object, so it needs no world-space particles;
// it draws its own random numbers and leaves the game's generator alone.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Image;
}

namespace game {

class TaskSparkle : public engine::Component {
 public:
  // ---- Authored
  std::shared_ptr<const engine::Sprite> sprite;
  engine::Color colorA = engine::Color::White();
  engine::Color colorB = engine::Color::White();
  int poolSize = 24;
  float size = 46;                     // canvas units at the fullest
  float distance = 120;                // how far a burst's stars fly
  float lifetime = 0.7f;               // seconds
  float emitPerSecond = 6;             // while playing
  engine::Vector2 emitArea{600, 120};  // where playing stars appear, around the centre

  // ---- Operations
  void Burst(int count);
  void Play() { _playing = true; }
  void Stop() { _playing = false; }
  bool IsPlaying() const { return _playing; }
  // Stars on screen now.
  int Alive() const;

  void Awake() override;
  void Update() override;

 private:
  struct Star {
    engine::ui::Image* image = nullptr;
    engine::Vector2 from{0, 0};
    engine::Vector2 travel{0, 0};
    float age = 0;
    bool alive = false;
  };
  void Launch(engine::Vector2 from, engine::Vector2 travel);
  void Pose(Star& star);
  float Draw01() { return std::uniform_real_distribution<float>(0, 1)(_random); }

  std::vector<Star> _stars;
  std::minstd_rand _random{20251};
  float _toEmit = 0;
  bool _playing = false;
};

}  // namespace game
