// Small building blocks of the shop and the studio-upgrade screens: pictures, labels, pill and
// round buttons, a closed window with a card, and a button bound to a window's Open or Close.
// All in the economy screens' palette; layout only, no behaviour of their own.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {
class Window;
}

namespace game::content::economy_ui {

inline const engine::Color kInk = engine::Color::Hex("#4a3b6b");
inline const engine::Color kSoftInk = engine::Color::Hex("#7d6f99");
inline const engine::Color kCard = engine::Color::Hex("#fffafc");
inline const engine::Color kCardEdge = engine::Color::Hex("#ffd3e2");
inline const engine::Color kBlush = engine::Color::Hex("#ffe3ea");
inline const engine::Color kPink = engine::Color::Hex("#ff8fb1");
inline const engine::Color kCoral = engine::Color::Hex("#ff6f7d");
inline const engine::Color kMint = engine::Color::Hex("#7fd6bd");
inline const engine::Color kSky = engine::Color::Hex("#7cc8f5");
inline const engine::Color kLilac = engine::Color::Hex("#b39dff");
inline const engine::Color kSun = engine::Color::Hex("#ffd54a");

engine::ui::Image& AddPicture(engine::Runtime& rt, engine::GameObject& parent, const char* name,
                              std::shared_ptr<const engine::Sprite> sprite, engine::Vector2 position,
                              engine::Vector2 size);
engine::ui::Text& AddLabel(engine::Runtime& rt, engine::GameObject& parent, const char* name, const std::string& text,
                           engine::Vector2 position, engine::Vector2 size, float fontSize, const engine::Color& color);
// A rounded panel that stretches to its size; `touchable` lets it take the finger (a button's face).
engine::ui::Image& AddPanel(engine::Runtime& rt, engine::GameObject& parent, const char* name, engine::Vector2 position,
                            engine::Vector2 size, float radius, const engine::Color& fill, bool touchable = false,
                            float outline = 0, const engine::Color& outlineColor = engine::Color::Black());
// A rounded frame (the outline alone) around the centre of `parent`, for marks and glows.
engine::ui::Image& AddFrame(engine::Runtime& rt, engine::GameObject& parent, const char* name, engine::Vector2 size,
                            const engine::Color& color);
// A pill in one colour with a white label.
engine::ui::Button& AddPillButton(engine::Runtime& rt, engine::GameObject& parent, const char* name,
                                  const std::string& text, const engine::Color& color, engine::Vector2 position,
                                  engine::Vector2 size = {600, 160});
// A round button with a white icon.
engine::ui::Button& AddRoundButton(engine::Runtime& rt, engine::GameObject& parent, const char* name,
                                   engine::Vector2 position, float diameter, const engine::Color& color,
                                   std::shared_ptr<const engine::Sprite> icon);
// A closed window on `root` (stretched, transparent, untouchable until opened) with a dimmed
// backdrop and a card of `cardSize`; returns the card.
engine::GameObject& AddWindowFrame(engine::Runtime& rt, engine::GameObject& root, engine::Vector2 cardSize);
// A fade group on `object` starting closed, with the Window that fades it.
Window& AddClosedWindow(engine::GameObject& object);
// The button's click opens or closes the window.
void BindToWindow(engine::ui::Button& button, Window& window, bool opens);
// Shows `object` while a stage waits to be started and hides it while one is played: for what this
// branch places on screen until the main menu holds it.
void ShowBetweenStages(engine::GameObject& object);

}  // namespace game::content::economy_ui
