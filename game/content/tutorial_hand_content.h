// Builds the teaching hand on a canvas: a painted cartoon hand pointing its finger, the ring that
// spreads under the fingertip, and the TutorialHand that moves them (game/ui). Layout and art only.
#pragma once

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game::content {

// Builds the hand under `canvas` (a canvas object: the hand's positions are its coordinates) and
// returns its root, which carries the TutorialHand.
engine::GameObject& BuildTutorialHand(engine::Runtime& runtime, engine::GameObject& canvas);

}  // namespace game::content
