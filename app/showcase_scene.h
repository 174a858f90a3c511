// A small scene that shows what the engine draws, outside the game: a glossy lit shape on soft
// gums, a ring of instanced fragments, a sparkle burst, a world-space sprite and a fading panel
// with a button, a radial progress ring and text. `smile-studio --showcase` runs it.
#pragma once

namespace engine {
class Runtime;
}

namespace showcase {

inline constexpr const char* kSceneName = "Showcase";

// Registers the scene with the runtime and loads it.
void LoadShowcase(engine::Runtime& runtime);

}  // namespace showcase
