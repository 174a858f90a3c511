// The shop's and the studio-upgrade screens' own building blocks, beside the pieces every screen
// shares (screens_kit.h, whose palette, labels, pictures, buttons and window card they use):
// rounded panels, frames for marks and glows, centred round buttons and a bare closed window.
// Layout only, no behaviour of their own.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "game/content/screens_kit.h"

namespace engine {
class GameObject;
class Runtime;
struct Sprite;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {
class Window;
}

namespace game::content::economy_ui {

using namespace kit;  // NOLINT: the shared palette and pieces, by their own names

// A rounded panel that stretches to its size; `touchable` lets it take the finger (a button's face).
engine::ui::Image& AddPanel(engine::Runtime& rt, engine::GameObject& parent, const char* name, engine::Vector2 position,
                            engine::Vector2 size, float radius, const engine::Color& fill, bool touchable = false,
                            float outline = 0, const engine::Color& outlineColor = engine::Color::Black());
// A rounded frame (the outline alone) around the centre of `parent`, for marks and glows.
engine::ui::Image& AddFrame(engine::Runtime& rt, engine::GameObject& parent, const char* name, engine::Vector2 size,
                            const engine::Color& color);
// A round button with a white icon, centred on `position`.
engine::ui::Button& AddRoundButton(engine::Runtime& rt, engine::GameObject& parent, const char* name,
                                   engine::Vector2 position, float diameter, const engine::Color& color,
                                   std::shared_ptr<const engine::Sprite> icon);
// A fade group on `object` starting closed, with the Window that fades it.
Window& AddClosedWindow(engine::GameObject& object);

}  // namespace game::content::economy_ui
