// A burst of small pictures on a canvas: confetti over a finished stage, sparkles on a row of
// icons. Each burst sends particles out from the element's pivot in a cone, pulls them down by
// gravity, and shrinks and fades each one over its own lifetime. It draws from a generator of its
// own, so a celebration never shifts the game's shared random draws. It takes no touches.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/image.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class CanvasParticles : public Graphic {
 public:
  // authored look (ranges are min, max; each particle draws its own value between them)
  std::shared_ptr<const Sprite> sprite;       // none draws plain squares
  std::vector<Color> colors{Color::White()};  // each particle takes one of these
  Vector2 speed{600, 1200};                   // canvas units per second at launch
  Vector2 lifetime{0.8f, 1.4f};               // seconds
  Vector2 size{24, 48};                       // canvas units, at launch; shrinks to nothing
  float gravity = 1800;                       // canvas units per second squared, pulling down
  float direction = 90;                       // degrees, counter-clockwise from the right
  float spread = 360;                         // width of the launch cone in degrees
  Vector2 spin{-360, 360};                    // degrees per second

  // Launches `count` particles at once (a non-positive count launches none).
  void Burst(int count);
  // Particles still flying.
  int AliveCount() const { return static_cast<int>(_particles.size()); }
  // Drops every particle at once.
  void Clear() { _particles.clear(); }

  void Awake() override;
  void Update() override;
  void Populate(DrawContext& context) const override;

  struct Particle {
    Vector2 position{0, 0};  // local units from the pivot
    Vector2 velocity{0, 0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float angle = 0;  // degrees
    float spin = 0;
    Color color = Color::White();
  };
  const std::vector<Particle>& Particles() const { return _particles; }

 private:
  float Draw(Vector2 range);

  std::vector<Particle> _particles;
  std::uint32_t _state = 0x9E3779B9u;
};

}  // namespace engine::ui
