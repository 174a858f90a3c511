// Builds the plaque of one tooth: a crust of small lumpy fragments over the part of the crown that
// shows above the gum, the front ones (the ones that count) on the face the player sees and finer
// dust behind and along the biting edge (it only comes off with the rest), each
// with a kinematic body, a solid sphere collider on the "Fragments" layer and the plaque look, all
// gathered by a Decay on the tooth's Plaque view. Also builds the debris spray that takes the
// plaque's colour. Layout and art only; the mechanics are game/issues/plaque.
#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace game {
class Decay;
}

namespace game::content {

// The crown the crust covers, in the local space of the Plaque view (a box).
struct PlaqueCrown {
  engine::Vector3 center{0, 0, 0};
  engine::Vector3 size{0.3f, 0.3f, 0.22f};  // across the face, gum to biting edge, front to back
  engine::Vector3 facing{0, 0, -1};         // outward normal of the face the player sees
  engine::Vector3 up{0, 1, 0};              // from the gum toward the biting edge
  float fragmentSpacing = 0.06f;            // distance between neighbouring fragments
  // The share of the crown's height, from the biting edge, that shows above the gum: the crust
  // covers only that part, so no fragment hides in the gum where the tool reaches it only from
  // beside its tooth.
  float exposedShare = 0.6f;
};

// Builds the crust under `plaqueView` (the tooth's Plaque view, entry 1 of its views) and returns
// its Decay. The crumbs' placements are drawn now; their fragments are laid when the view first
// shows outside the teeth template's root (at once if it already does), just before the plaque is
// enabled with them, so a tooth that never shows its plaque never pays for the fragments. Safe
// inside or outside a template build.
Decay& BuildPlaque(engine::Runtime& runtime, engine::GameObject& plaqueView, const PlaqueCrown& crown = {});

// A spray of plaque crumbs under `parent` (meant for the drill's tip), coloured by every stage's
// plaque; it emits only while played (the tool's working effect plays and stops it).
engine::GameObject& BuildPlaqueDebris(engine::Runtime& runtime, engine::Transform& parent);

}  // namespace game::content
