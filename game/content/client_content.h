// Builds the clients in code: eight close-up faces (an open mouth with lips, gums, tongue, a
// uvula, perhaps a moustache, and the two jaw pivots the teeth are mounted on) and eight cartoon
// bodies sitting in the dental chair, each with its own hair, build and colours, and an animator
// whose "Out", "Sad" and "Happy" triggers play small clips; each new client walks in to the chair.
//
// Frame: a face's origin is the mouth's centre, as in the teeth template. A body's root is placed
// in front of its spawner's node, so that growing the node tenfold carries the body past the camera.
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace game::content {

// Template names the client files refer to.
std::vector<std::string> FaceTemplateNames();
std::vector<std::string> BodyTemplateNames();

// Registers every face and body template.
void RegisterClientTemplates(engine::Runtime& runtime);

}  // namespace game::content
