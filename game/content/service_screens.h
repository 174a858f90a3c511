// Builds the screens the services bring into the main scene on their own canvas, above the game's
// canvases and below the SDK's overlays: the no-internet window, the privacy panel (the options
// screen opens it) and the rating controller; and the more-games button, which the main menu
// places. Layout and art only; the behaviour is the components'.
#pragma once

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game::content {

// Above the game's own canvases, below the SDK's overlays.
inline constexpr int kServiceScreensSortingOrder = 500;

// Everything above, on a canvas of its own; returns the canvas. The rating controller resolves
// the FeaturesListConfig when it wakes, so it must be bound by then.
engine::GameObject& BuildServiceScreens(engine::Runtime& runtime);

// Each screen under `canvas`, returning the object that carries its window (or its button).
engine::GameObject& BuildNoInternetWindow(engine::Runtime& runtime, engine::GameObject& canvas);
engine::GameObject& BuildPrivacyPanel(engine::Runtime& runtime, engine::GameObject& canvas);
// The more-games button, anchored to the top-left corner of `parent`.
engine::GameObject& BuildMoreAppsButton(engine::Runtime& runtime, engine::GameObject& parent);

}  // namespace game::content
