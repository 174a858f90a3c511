// Builds the teaching hand on a canvas: a painted cartoon hand pointing its finger, the ring that
// spreads under the fingertip, and the TutorialHand that moves them (game/ui). Layout and art only.
#pragma once

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game::content {

// Builds the hand under `canvas` (over the upper front teeth, where the first stage's plaque
// sits) and returns its root, which carries the TutorialHand.
engine::GameObject& BuildTutorialHand(engine::Runtime& runtime, engine::GameObject& canvas);

}  // namespace game::content
