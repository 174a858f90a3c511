// Builds the debug windows of development builds on a canvas of their own, above the game's and
// the services' screens and below the SDK's overlays: the feature toggles (F9) and the
// configuration inspector (F10). In a release build the canvas deactivates itself when created.
#pragma once

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game::content {

inline constexpr int kDebugScreensSortingOrder = 800;
inline constexpr const char* kInspectorNameTemplate = "InspectorNameWidget";
inline constexpr const char* kInspectorFieldTemplate = "InspectorFieldWidget";

// The canvas with both windows and the keys; the feature list and the inspector's config must be
// bound by then. Returns the canvas.
engine::GameObject& BuildDebugScreens(engine::Runtime& runtime);

}  // namespace game::content
