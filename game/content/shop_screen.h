// The skin shop's screen: the shop window with its two tabs (tooth skins, gem skins), arrows, a
// 3x3 grid per kind with the roulette's highlights, the "UNLOCK $" purchase buttons and the close
// button; the skins controller; and the badge that tells a skin is affordable, which the main
// menu's shop button carries.
#pragma once

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game::content {

inline constexpr int kShopSortingOrder = 300;

// Builds the shop canvas, the shop window and the skins controller; returns the window's object.
engine::GameObject& AddShop(engine::Runtime& runtime);
// Puts the pulsing "a skin is affordable" badge on a shop button's top-right corner.
engine::GameObject& AttachSkinReadyBadge(engine::Runtime& runtime, engine::GameObject& shopButton);

}  // namespace game::content
