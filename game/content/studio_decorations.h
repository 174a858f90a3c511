// The studio's upgrades in the scene: the decorations of the studio backdrop that upgrades make
// visible (posters, a monstera, a floor lamp, a rug, a clock, a toy shelf, a fish tank), their
// pictures for the upgrade window, the upgrades controller, the studio-upgraded window with its
// god ray, and the upgrade bar that the menus place in their "UpgradeBarSlot".
#pragma once

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game::content {

// The upgrade window sits over the shop.
inline constexpr int kStudioUpgradedWindowSortingOrder = 320;

// Builds the decorations under the "Studio" object, the controller and the upgrade window; the
// screens carry the upgrade bars.
void AddStudioUpgrades(engine::Runtime& runtime);
// Fills `slot` (an empty element) with the upgrade bar: a track, the growing fill, the percentage.
engine::GameObject& BuildStudioUpgradeBar(engine::GameObject& slot);

}  // namespace game::content
