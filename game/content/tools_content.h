// Builds the studio's seven tools and the activation circle in code: each tool a recognisable model
// made of procedural meshes on the rig the tool components expect (mover, tip with its targeting
// mark, contact capsule on the "Tool" layer, a turning head where the tool turns, spray and
// particle effects), all under one ToolsController. The layout of the scene around them (where the
// mouth is, the canvas) is the main scene's.
//
// The rig's frame: each mover sits at (0, y, -2) in the rig node and swings about its own vertical
// axis, with its tip 2.2 (bottom jaw) to 2.7 (top jaw) further along its -z; so the tips sweep arcs
// of those radii centred 2 units in front (-z) of the rig's origin, and positive yaw takes a tip to
// the player's left. Place the rig so that those arcs lie on the tooth rows, with the camera on -z.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace game::content {

inline constexpr const char* kToolsTemplate = "Tools";
inline constexpr const char* kActivationCircleTemplate = "ActivationCircle";

// The tool rig under `parent`: the ToolsController's object with the seven tools below it, all
// hidden until the first cleaning stage swaps one in. Needs ToolsSetConfig and CameraConfig bound.
engine::GameObject& BuildTools(engine::Runtime& runtime, engine::Transform* parent = nullptr);
// The activation circle's two widgets, under a canvas element `parent`, near the bottom centre.
engine::GameObject& BuildActivationCircle(engine::Runtime& runtime, engine::GameObject& parent);
// Registers both builders as templates ("Tools", and "ActivationCircle" under a canvas element).
void RegisterToolTemplates(engine::Runtime& runtime);

}  // namespace game::content
