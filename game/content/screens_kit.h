// The pieces every screen of the game is made of, so they all look like one game: the pastel
// palette, labels, pictures, pill and round buttons, and the dimmed card a pop-up window sits on,
// and the binding of a button to a window's Open or Close as a scene binds them.
// Layout and art only; the behaviour is the components'.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Runtime;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {
class Window;
}

namespace game::content::kit {

// palette
inline const engine::Color kInk = engine::Color::Hex("#4a3b6b");
inline const engine::Color kSoftInk = engine::Color::Hex("#7d6f99");
inline const engine::Color kCard = engine::Color::Hex("#fffafc");
inline const engine::Color kCardEdge = engine::Color::Hex("#ffd3e2");
inline const engine::Color kBlush = engine::Color::Hex("#ffe3ea");
inline const engine::Color kPink = engine::Color::Hex("#ff8fb1");
inline const engine::Color kSky = engine::Color::Hex("#7cc8f5");
inline const engine::Color kMint = engine::Color::Hex("#7fd6bd");
inline const engine::Color kLilac = engine::Color::Hex("#b39dff");
inline const engine::Color kCoral = engine::Color::Hex("#ff6f7d");
inline const engine::Color kSun = engine::Color::Hex("#ffc94d");
inline const engine::Color kBackdrop = engine::Color::Hex("#2a1f3d8c");
inline const engine::Color kShadow = engine::Color::Hex("#2a1f3d40");

inline constexpr engine::Vector2 kCardSize{860, 960};

// The square every painted icon is drawn on, and its centre.
inline constexpr int kIconSize = 256;
inline constexpr engine::Vector2 kIconCentre{kIconSize / 2.0f, kIconSize / 2.0f};

// A button's click bound to a window's Open (opens) or Close.
void BindToWindow(engine::ui::Button& button, Window& window, bool opens);

// A picture under `parent`, anchored at its centre, keeping the sprite's proportions; takes no touch.
engine::ui::Image& AddPicture(engine::Runtime& rt, engine::GameObject& parent, const char* name,
                              std::shared_ptr<const engine::Sprite> sprite, engine::Vector2 position,
                              engine::Vector2 size);
// A centred, wrapping label that shrinks to fit; takes no touch.
engine::ui::Text& AddLabel(engine::Runtime& rt, engine::GameObject& parent, const char* name, const std::string& text,
                           engine::Vector2 position, engine::Vector2 size, float fontSize, const engine::Color& color);
// A pill button in one colour with a white label (named "Label"), 560 x 150 unless told.
engine::ui::Button& AddPillButton(engine::Runtime& rt, engine::GameObject& parent, const char* name,
                                  const std::string& text, const engine::Color& color, engine::Vector2 position,
                                  engine::Vector2 size = {560, 150});
// The round close button in a card's top-right corner.
engine::ui::Button& AddCloseButton(engine::Runtime& rt, engine::GameObject& card, const char* name);
// A round button with a white icon.
engine::ui::Button& AddRoundButton(engine::Runtime& rt, engine::GameObject& parent, const char* name,
                                   engine::Vector2 anchor, engine::Vector2 position, float diameter,
                                   const engine::Color& color, std::shared_ptr<const engine::Sprite> icon);
// Makes `root` a closed window over the whole screen: a dimmed backdrop that takes the touches
// while open and a rounded card with a soft shadow. Returns the card.
engine::GameObject& AddWindowFrame(engine::Runtime& rt, engine::GameObject& root, engine::Vector2 cardSize = kCardSize);
// Makes `root` a closed window over the whole of its parent with nothing drawn of its own.
Window& AddBareWindow(engine::GameObject& root);

// art
std::shared_ptr<engine::Sprite> GearSprite();
std::shared_ptr<engine::Sprite> AppsSprite();

}  // namespace game::content::kit
