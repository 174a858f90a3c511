// Dresses the teeth template with its presentation effects: each quadrant slides out of its gum at
// a stage's start and back in at a win, each tooth's healthy crown flashes when the tooth is fixed,
// and each tooth carries a small sparkle that also plays in a left-to-right wave at a won stage.
// Looks and timings only; the behaviour is game/teeth/teeth_effects.h.
#pragma once

namespace engine {
class Runtime;
}

namespace game {
class Teeth;
}

namespace game::content {

// How far the quadrants sit inside their gums while a stage waits to start (local units, up).
inline constexpr float kTopTeethHiddenLift = 0.8f;
inline constexpr float kBotTeethHiddenLift = -1.2f;
// The end-of-stage wave: the first tooth's authored delay (a second, so it sparkles at once) and
// the time between neighbours along the arch; the bottom row follows the top a moment later.
inline constexpr float kWaveFirstDelay = 1.0f;
inline constexpr float kWaveStep = 0.045f;
inline constexpr float kWaveBottomLag = 0.08f;

// Adds the effects to a freshly built teeth template (its quadrants and teeth in place).
void AddTeethEffects(engine::Runtime& runtime, Teeth& teeth);

}  // namespace game::content
