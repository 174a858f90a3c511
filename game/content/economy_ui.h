// The shop's and the studio-upgrade screens' own building blocks, beside the pieces every screen
// shares (screens_kit.h, whose palette, labels, pictures, buttons and window card they use):
// rounded panels and frames for marks and glows.
// Layout only, no behaviour of their own.
#pragma once

#include "engine/core/math.h"
#include "game/content/screens_kit.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace game::content::economy_ui {

using namespace kit;  // NOLINT: the shared palette and pieces, by their own names

// A rounded panel that stretches to its size; `touchable` lets it take the finger (a button's face).
engine::ui::Image& AddPanel(engine::Runtime& rt, engine::GameObject& parent, const char* name, engine::Vector2 position,
                            engine::Vector2 size, float radius, const engine::Color& fill, bool touchable = false,
                            float outline = 0, const engine::Color& outlineColor = engine::Color::Black());
// A rounded frame (the outline alone) around the centre of `parent`, for marks and glows.
engine::ui::Image& AddFrame(engine::Runtime& rt, engine::GameObject& parent, const char* name, engine::Vector2 size,
                            const engine::Color& color);

}  // namespace game::content::economy_ui
