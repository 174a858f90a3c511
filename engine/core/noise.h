// Two-dimensional Perlin noise in 0..1, smooth and repeatable (no hidden state).
#pragma once

namespace engine {

class Noise {
 public:
  static float Perlin(float x, float y);
};

}  // namespace engine
