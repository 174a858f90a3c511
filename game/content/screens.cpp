/*
 * Builds the game's 2D screens in code on one canvas and hooks their buttons, labels and windows
 * together. Small painters bake the icons from signed distance shapes, piece helpers place
 * elements and attach components, and one builder per screen puts these together. AddScreens
 * drives it: the quit window is built first, then the rest in a second build, and after that
 * pop-ups and buttons are looked up by object name to join them to the back key and to the quit
 * question. Object names such as "Label", "Icon" and "OptionsWindow" are therefore part of the
 * wiring, and creation order matters because later siblings are drawn over earlier ones.
 */
#include "game/content/screens.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_particles.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/text.h"
#include "game/audio/music_enabled_toggle.h"
#include "game/audio/sfx_enabled_toggle.h"
#include "game/audio/toggle_haptics_button.h"
#include "game/content/screens_kit.h"
#include "game/content/service_screens.h"
#include "game/economy/double_gold_button.h"
#include "game/services/set_banner_height.h"
#include "game/stages/stage_progress_reporter.h"
#include "game/ui/continue_button.h"
#include "game/ui/gameplay_window.h"
#include "game/ui/gold_labels.h"
#include "game/ui/link_buttons.h"
#include "game/ui/main_menu_window.h"
#include "game/ui/open_shop_button.h"
#include "game/ui/options_window.h"
#include "game/ui/physical_button_controller.h"
#include "game/ui/quit_game_window.h"
#include "game/ui/restart_button.h"
#include "game/ui/skip_level_button.h"
#include "game/ui/stage_finished_labels.h"
#include "game/ui/stage_finished_particle_system.h"
#include "game/ui/stage_finished_window.h"
#include "game/ui/stage_labels.h"
#include "game/ui/start_game_button.h"
#include "game/ui/touch_block.h"
#include "game/ui/window.h"

namespace game::content {

using namespace kit;
namespace sdf = engine::ui::sdf;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Icon;

namespace {

// How many floating gold labels are made up front and handed to the spawner in its list.
constexpr int kFloatingLabels = 16;

// ---------------------------------------------------------------------------------- art

// A circular arrow: a ring with a gap and a head on its end.
std::shared_ptr<engine::Sprite> RestartSprite() {
  // The picture takes no parameters, so one fixed key is enough to name the baked image.
  return engine::ui::SpriteOf(engine::ui::BakedImage("screens restart", [] {
    auto image = engine::ui::BlankImage(kIconSize, kIconSize, Color::White(), "Restart");
    engine::ui::PaintShape(
        *image,
        [](const Vector2& p) {
          const Vector2 q = p - kIconCentre;
          const float ring = sdf::Ring(q, {0, 0}, 78, 17);
          // The gap: the upper-right part is cut away, from the top round to a little above the right.
          const float gap = -std::min(q.x, q.y - 0.2f * q.x);
          // A shape function is negative inside its shape, so the gap is negative where x is above
          // 0 and y is above 0.2x. At (50, 60) it gives -50 and the ring is cut there; at (78, 0)
          // it gives 15.6 and the ring stays.
          const float arc = sdf::Subtract(ring, gap);
          // The head on the arc's top end, pointing on round to the right.
          const float head = sdf::Triangle(q, {-8, 122}, {-8, 34}, {46, 78});
          // The head's base runs from y 34 to y 122 at x = -8. Its middle is (34 + 122) / 2 = 78,
          // the ring's radius, so the head sits centred on the stroke. Changing the radius means
          // moving the triangle with it.
          return sdf::Union(arc, head);
        },
        Color::White());
    return image;
  }));
}

// A phone with two buzzing waves on each side.
std::shared_ptr<engine::Sprite> VibrationSprite(const Color& color) {
  // The colour is part of the key because the options use this picture twice, lit and dimmed. With
  // alpha 1 the key ends in "1.000000", with alpha 0.45 in "0.450000", so the two states do not
  // share one baked image.
  const std::string key = "screens vibration " + std::to_string(color.r) + std::to_string(color.a);
  return engine::ui::SpriteOf(engine::ui::BakedImage(key, [color] {
    auto image = engine::ui::BlankImage(kIconSize, kIconSize, color, "Vibration");
    engine::ui::PaintShape(
        *image,
        [](const Vector2& p) {
          const Vector2 q = p - kIconCentre;
          // The phone's outline with the screen cut out of it. The cut-out is moved up by 4, which
          // leaves the rim below the screen 8 units thicker than the one above.
          const float body =
              sdf::Subtract(sdf::RoundedBox(q, {0, 0}, {46, 84}, 18), sdf::RoundedBox(q, {0, 4}, {30, 60}, 6));
          float d = body;
          // The two loops put upright bars at x = -102, -74, 74 and 102 and join each to the body,
          // so the whole icon is painted as one shape in a single pass.
          for (float side : {-1.0f, 1.0f})
            for (float x : {74.0f, 102.0f}) d = sdf::Union(d, sdf::Segment(q, {side * x, -26}, {side * x, 26}, 8));
          return d;
        },
        color);
    return image;
  }));
}

// A muted picture of an icon: the icon in a soft colour, struck through.
std::shared_ptr<engine::Sprite> StruckSprite(Icon icon) {
  // The icon's name is all that varies here, as the fade and the strike are fixed, so it alone
  // completes the key.
  const std::string key = std::string("screens struck ") + engine::ui::IconName(icon);
  // The faded icon is baked first: one baking may not wait on another.
  const auto base = engine::ui::IconSprite(icon, kIconSize, Color{1, 1, 1, 0.55f});
  // The lambda holds the faded icon by value, a shared pointer, so the icon stays alive for as
  // long as the baking needs it.
  return engine::ui::SpriteOf(engine::ui::BakedImage(key, [base] {
    auto image = engine::ui::BlankImage(kIconSize, kIconSize, Color::White(), "Struck");
    // The pixels are copied over whole, which works only between pictures of the same size. If the
    // icon has no image or a different pixel count, the blank picture is kept and just the strike
    // is drawn on it.
    if (base->image && base->image->pixels.size() == image->pixels.size()) image->pixels = base->image->pixels;
    engine::ui::PaintShape(
        *image,
        [](const Vector2& p) {
          // Unlike the other icons, this shape is given in the picture's own coordinates and not
          // around its centre: the stroke runs diagonally from 44 to 212, with its middle at 128.
          return sdf::Segment(p, {44, 44}, {212, 212}, 14);
        },
        Color::White());
    return image;
  }));
}

// A rounded bar's sprite.
std::shared_ptr<engine::Sprite> BarSprite(const Color& color) {
  // A radius of 47 on a 96 square leaves a straight middle of just 2 pixels, so both ends come out
  // round when the sprite is stretched as a sliced image.
  return engine::ui::RoundedRectSprite(96, 96, 47, color);
}

// ---------------------------------------------------------------------------------- pieces

GameObject& Element(engine::Runtime& rt, GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                    Vector2 size) {
  // Children are drawn in the order they are created, so the order of these calls in a builder
  // also decides what covers what.
  GameObject& object = engine::ui::CreateElement(rt, name, parent);
  engine::ui::PlaceElement(object, anchor, position, size);
  return object;
}

// Adds a nine-sliced picture whose corners are scaled for the given height, on the basis that the
// sprite is 96 pixels high. For a bar 40 high the multiplier is 96 / 40 = 2.4, and a 47 pixel
// corner becomes about 19.6 units, just under half the bar. The height need not be the element's
// own: a smaller value gives tighter corners.
engine::ui::Image& SlicedImage(GameObject& object, std::shared_ptr<engine::Sprite> sprite, float height) {
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(std::move(sprite));
  image.SetType(engine::ui::ImageType::Sliced);
  image.SetPixelsPerUnitMultiplier(96 / height);
  return image;
}

// A label (as AddLabel makes it) that carries the component T.
template <typename T>
engine::ui::Text& ComponentLabel(engine::Runtime& rt, GameObject& parent, const char* name, const char* text,
                                 Vector2 position, Vector2 size, float fontSize, const Color& color) {
  // The text is returned, not the component, so that callers can go on to set its wrapping or move
  // its object.
  engine::ui::Text& label = AddLabel(rt, parent, name, text, position, size, fontSize, color);
  label.gameObject().AddComponent<T>();
  return label;
}

// A white pill with a coin and the balance, over every screen.
void BuildGoldBalance(engine::Runtime& rt, GameObject& canvas) {
  GameObject& pill = Element(rt, canvas, "GoldBalance", {0, 1}, {180, -90}, {300, 100});
  // The balance lies over every screen, so its pill must not catch touches meant for what is
  // underneath.
  SlicedImage(pill, BarSprite(Color{1, 1, 1, 0.92f}), 100).SetRaycastTarget(false);
  AddPicture(rt, pill, "Coin", engine::ui::IconSprite(Icon::Coin, 128, kSun), {-100, 0}, {84, 84});
  engine::ui::Text& amount =
      ComponentLabel<GoldAmountLabel>(rt, pill, "GoldAmountLabel", "0", {40, 2}, {180, 80}, 56, kInk);
  // Kept on one line, as a long balance would otherwise break inside the pill.
  amount.SetWrap(false);
}

// The bar under the stage label: a track, the fill that grows from its left, and the next stage's
// number in a disc at its right end that lights up when the work is done.
void BuildProgressBar(engine::Runtime& rt, GameObject& parent) {
  GameObject& track = Element(rt, parent, "StageProgressTrack", {0.5f, 1}, {-30, -170}, {480, 40});
  SlicedImage(track, BarSprite(Color{1, 1, 1, 0.85f}), 40).SetRaycastTarget(false);
  GameObject& fill = engine::ui::CreateElement(rt, "StageProgressBar", track);
  auto* rect = fill.GetComponent<engine::ui::RectTransform>();
  // The fill is stretched over the track with a margin of 6 on each side: the size delta of -12
  // makes it 468 by 28 in a 480 by 40 track, and the offset of 6 from the left-hand pivot centres
  // it across the width.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetPivot({0, 0.5f});
  rect->SetSizeDelta({-12, -12});
  rect->SetAnchoredPosition({6, 0});
  // 28 is the track's 40 less the two margins; it has to follow if the track's height or the
  // margin changes.
  SlicedImage(fill, BarSprite(kMint), 28).SetRaycastTarget(false);
  // The bar starts empty. Scaling works about the pivot on the left edge, so a growing x scale
  // extends it to the right: at 0.5 it covers 234 of its 468 units.
  fill.transform().SetLocalScale({0, 1, 1});
  fill.AddComponent<StageProgressBar>();

  // The track's right end is at -30 + 240 = 210 and the disc's left edge at 250 - 42 = 208, so the
  // two just overlap and read as one piece.
  GameObject& disc = Element(rt, parent, "NextStageDisc", {0.5f, 1}, {250, -170}, {84, 84});
  disc.AddComponent<engine::ui::Image>().SetSprite(engine::ui::CircleSprite(128, Color::White()));
  disc.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
  GameObject& glow = Element(rt, disc, "NextStageLabelBackground", {0.5f, 0.5f}, {0, 0}, {72, 72});
  auto& glowImage = glow.AddComponent<engine::ui::Image>();
  glowImage.SetSprite(engine::ui::CircleSprite(128, kSun));
  glowImage.SetRaycastTarget(false);
  // Just the image is switched off, not the object, so the component added next sits on an active
  // object while the disc is still unlit.
  glowImage.SetEnabled(false);
  glow.AddComponent<NextStageLabelBackground>();
  ComponentLabel<NextStageLabel>(rt, disc, "NextStageLabel", "2", {0, 2}, {70, 60}, 44, kInk).SetWrap(false);
}

// A pill button with a round play sign at its left end. The sign and the label's shift are all
// derived from the button's height, so the same layout serves both the small skip button and the
// wide claim button.
engine::ui::Button& AddVideoPill(engine::Runtime& rt, GameObject& parent, const char* name, const char* text,
                                 const Color& color, Vector2 anchor, Vector2 position, Vector2 size) {
  engine::ui::Button& button = AddPillButton(rt, parent, name, text, color, {0, 0}, size);
  engine::ui::PlaceElement(button.gameObject(), anchor, position, size);
  // The label moves right to make room for the video sign.
  GameObject* label = button.transform().Find("Label") ? &button.transform().Find("Label")->gameObject() : nullptr;
  // For the 230 by 96 skip button the label's box becomes 134 by 72 and moves 28.8 to the right. A
  // button without a "Label" child simply keeps its layout.
  if (label != nullptr) engine::ui::PlaceElement(*label, {0.5f, 0.5f}, {size.y * 0.3f, 3}, size - Vector2{size.y, 24});
  GameObject& badge =
      Element(rt, button.gameObject(), "VideoSign", {0, 0.5f}, {size.y * 0.55f, 0}, Vector2{size.y, size.y} * 0.66f);
  auto& badgeImage = badge.AddComponent<engine::ui::Image>();
  badgeImage.SetSprite(engine::ui::CircleSprite(128, Color::White()));
  badgeImage.SetRaycastTarget(false);
  // The play sign is painted in the button's own colour, so it looks cut out of the white disc.
  AddPicture(rt, badge, "Play", engine::ui::IconSprite(Icon::Play, 96, color), {4, 0}, Vector2{size.y, size.y} * 0.36f);
  return button;
}

// ---------------------------------------------------------------------------------- screens

GameObject& BuildGameplayScreen(engine::Runtime& rt, GameObject& canvas) {
  GameObject& root = engine::ui::CreateElement(rt, "GameplayWindow", canvas);
  AddBareWindow(root);
  // A label is made with a position but no anchor, so this one and the bonus label are created at
  // the origin and then anchored to the top edge.
  engine::ui::Text& stage =
      ComponentLabel<CurrentStageLabel>(rt, root, "CurrentStageLabel", "Level 1", {0, 0}, {360, 90}, 64, kInk);
  engine::ui::PlaceElement(stage.gameObject(), {0.5f, 1}, {0, -90}, {360, 90});
  engine::ui::Text& bonus =
      ComponentLabel<BonusLevelLabel>(rt, root, "BonusLevelLabel", "BONUS!", {0, 0}, {200, 60}, 40, kCoral);
  engine::ui::PlaceElement(bonus.gameObject(), {0.5f, 1}, {0, -30}, {200, 56});
  BuildProgressBar(rt, root);

  // Five task icons come here, under the bar.
  Element(rt, root, "TaskRowSlot", {0.5f, 1}, {0, -285}, {600, 120});

  AddRoundButton(rt, root, "RestartButton", {1, 1}, {-95, -90}, 120, kSky, RestartSprite())
      .gameObject()
      .AddComponent<RestartButton>();
  AddVideoPill(rt, root, "SkipLevelButton", "Skip", kLilac, {1, 1}, {-140, -215}, {230, 96})
      .gameObject()
      .AddComponent<SkipLevelButton>();

  // The "$" labels fly out from the tool: the spawner's origin sits at the right so that the tool's
  // reach (x from 0 to -1000, y from 0 to 800 of it) covers the mouth.
  GameObject& spawner = Element(rt, root, "GoldFloatingLabelsSpawner", {0.5f, 0.5f}, {500, -420}, {10, 10});
  // The spawner gets its labels through a plain list, which the loop below fills; a label left out
  // of the list would be unknown to it.
  auto& labels = spawner.AddComponent<GoldFloatingLabelsSpawner>();
  for (int i = 0; i < kFloatingLabels; ++i) {
    GameObject& label = Element(rt, spawner, "GoldFloatingLabel", {0.5f, 0.5f}, {0, 0}, {260, 110});
    // A warm shadow under the gold figure keeps it readable over pink gums and white teeth.
    AddLabel(rt, label, "Shadow", "$1", {4, -5}, {260, 110}, 76, Color::Hex("#9a5b00")).SetWrap(false);
    // Made after the shadow, so it is drawn over it. Both texts hang under one holder that carries
    // the label component, so moving the holder moves them together.
    AddLabel(rt, label, "Amount", "$1", {0, 0}, {260, 110}, 76, kSun).SetWrap(false);
    labels.labels.push_back(&label.AddComponent<GoldFloatingLabel>());
  }

  root.AddComponent<GameplayWindow>();
  return root;
}

// Takes the options window as a reference because its gear button is bound to it, so the options
// screen has to be built before this one.
GameObject& BuildMainMenu(engine::Runtime& rt, GameObject& canvas, Window& options) {
  GameObject& root = engine::ui::CreateElement(rt, "MainMenuWindow", canvas);
  AddBareWindow(root);
  GameObject& plate = Element(rt, root, "StagePlate", {0.5f, 1}, {0, -245}, {520, 200});
  // The height of 60 is chosen for the corners and not for the plate, which is 200 high: the
  // multiplier is 1.6 and the 40 pixel corners come out 25 units wide.
  SlicedImage(plate, engine::ui::RoundedRectSprite(96, 96, 40, Color{1, 1, 1, 0.9f}, 4, kCardEdge), 60)
      .SetRaycastTarget(false);
  ComponentLabel<CurrentStageLabel>(rt, plate, "CurrentStageLabel", "Level 1", {0, 36}, {500, 100}, 84, kInk)
      .SetWrap(false);
  GameObject& client = Element(rt, plate, "Client", {0.5f, 0.5f}, {0, -52}, {500, 70});
  AddPicture(rt, client, "Smile", engine::ui::IconSprite(Icon::Heart, 96, kPink), {-150, 0}, {52, 52});
  ComponentLabel<PatientNameLabel>(rt, client, "PatientNameLabel", "", {30, 0}, {300, 64}, 48, kSoftInk).SetWrap(false);

  // The last argument tells the binding what a click does: true opens the window, false closes it,
  // as on the close and stay buttons.
  BindToWindow(AddRoundButton(rt, root, "OptionsButton", {1, 1}, {-95, -90}, 120, kSky, GearSprite()), options, true);
  GameObject& moreGames = BuildMoreAppsButton(rt, root);
  engine::ui::PlaceElement(moreGames, {0, 0}, {230, 620}, {380, 120});

  engine::ui::Button& shop = AddRoundButton(rt, root, "OpenShopButton", {1, 0}, {-130, 620}, 170, kLilac,
                                            engine::ui::IconSprite(Icon::Star, 128, Color::White()));
  shop.gameObject().AddComponent<OpenShopButton>();
  // The button's radius is 85 and this caption is centred 112 below its middle, so the word stands
  // under the disc while still being the button's child.
  AddLabel(rt, shop.gameObject(), "Label", "Shop", {0, -112}, {200, 60}, 44, kInk).SetWrap(false);

  // The studio upgrade bar comes here, above the start button.
  Element(rt, root, "UpgradeBarSlot", {0.5f, 0}, {0, 470}, {600, 60});
  engine::ui::Button& start = AddPillButton(rt, root, "StartGameButton", "START", kPink, {0, 0}, {620, 180});
  engine::ui::PlaceElement(start.gameObject(), {0.5f, 0}, {0, 300}, {620, 180});
  start.gameObject().AddComponent<StartGameButton>();
  root.AddComponent<MainMenuWindow>();
  return root;
}

// A full-screen shield against touches. Its image is left as a raycast target, unlike the
// decorative pictures elsewhere, because that is what catches the touch even though nothing is
// visible.
GameObject& BuildTouchBlock(engine::Runtime& rt, GameObject& canvas) {
  GameObject& shield = engine::ui::CreateElement(rt, "TouchBlock", canvas);
  shield.GetComponent<engine::ui::RectTransform>()->Stretch();
  // Clear: it only stops touches; the screen that follows does the showing.
  shield.AddComponent<engine::ui::Image>().SetColor(Color::Clear());
  shield.AddComponent<engine::ui::CanvasGroup>();
  shield.AddComponent<TouchBlock>();
  return shield;
}

// The burst starts 250 below the card's top edge. A piece shot straight up at the top speed of
// 1500 against a gravity of 1500 climbs for one second and 750 units; at 700 it climbs about 163.
// The shortest lifetime is 1.2 seconds, so pieces are already falling when they vanish.
void BuildConfetti(engine::Runtime& rt, GameObject& card) {
  GameObject& burst = Element(rt, card, "StageFinishedParticles", {0.5f, 1}, {0, -250}, {10, 10});
  auto& particles = burst.AddComponent<engine::ui::CanvasParticles>();
  particles.sprite = engine::ui::RoundedRectSprite(32, 32, 6, Color::White());
  particles.colors = {kPink, kSky, kMint, kLilac, kSun, kCoral};
  particles.speed = {700, 1500};
  particles.lifetime = {1.2f, 2.2f};
  particles.size = {26, 46};
  particles.gravity = 1500;
  particles.direction = 90;
  particles.spread = 150;
  burst.AddComponent<StageFinishedParticleSystem>();
}

// The card shown after a stage: badge, result, reward, the claim button and the continue button.
// The figures written here are starting texts; the components attached to the labels are what tie
// them to the game.
GameObject& BuildStageFinishedScreen(engine::Runtime& rt, GameObject& canvas) {
  GameObject& root = engine::ui::CreateElement(rt, "StageFinishedWindow", canvas);
  GameObject& card = AddWindowFrame(rt, root, {860, 1120});
  GameObject& badge = Element(rt, card, "Badge", {0.5f, 1}, {0, -20}, {240, 240});
  auto& badgeImage = badge.AddComponent<engine::ui::Image>();
  badgeImage.SetSprite(engine::ui::CircleSprite(256, kSun));
  badgeImage.SetRaycastTarget(false);
  AddPicture(rt, badge, "Star", engine::ui::IconSprite(Icon::Star, 192, Color::White()), {0, 4}, {160, 160});

  ComponentLabel<StageFinishedWindowStageLabel>(rt, card, "StageFinishedWindowStageLabel", "Level 1", {0, 330},
                                                {700, 90}, 60, kSoftInk)
      .SetWrap(false);
  // The starting text comes from the component's own constant, as with the continue button below,
  // so the wording is kept in one place.
  ComponentLabel<StageResultLabel>(rt, card, "StageResultLabel", StageResultLabel::kSuccessText, {0, 220}, {760, 130},
                                   104, kPink)
      .SetWrap(false);

  GameObject& reward = Element(rt, card, "Reward", {0.5f, 0.5f}, {0, 80}, {620, 110});
  SlicedImage(reward, BarSprite(kBlush), 110).SetRaycastTarget(false);
  AddPicture(rt, reward, "Coin", engine::ui::IconSprite(Icon::Coin, 128, kSun), {-230, 0}, {88, 88});
  ComponentLabel<GoldRewardLabel>(rt, reward, "GoldRewardLabel", "Reward: $0", {40, 2}, {480, 90}, 60, kInk)
      .SetWrap(false);

  engine::ui::Button& claim =
      AddVideoPill(rt, card, "DoubleGoldButton", "Claim x3", kMint, {0.5f, 0.5f}, {0, -100}, {560, 150});
  // The amount component goes on the text that the pill button already made, not on a new label,
  // and is left out if there is no such child.
  if (engine::Transform* label = claim.transform().Find("Label"))
    label->gameObject().AddComponent<DoubleGoldAmountLabel>();
  claim.gameObject().AddComponent<engine::ui::CanvasGroup>();
  auto& doubleGold = claim.gameObject().AddComponent<DoubleGoldButton>();
  // Both sprites are 160 square with a radius of 79, so the claim button keeps the same round ends
  // whichever of the two it shows.
  doubleGold.defaultSprite = engine::ui::RoundedRectSprite(160, 160, 79, kMint);
  doubleGold.bonusSprite = engine::ui::RoundedRectSprite(160, 160, 79, kSun);

  engine::ui::Button& next = AddPillButton(rt, card, "ContinueButton", ContinueButton::kNextText, kPink, {0, -290});
  next.gameObject().AddComponent<ContinueButton>();
  // The studio upgrade bar comes here, at the foot of the card.
  Element(rt, card, "UpgradeBarSlot", {0.5f, 0}, {0, 60}, {600, 60});
  // Built after the card's other contents, so the confetti flies in front of them.
  BuildConfetti(rt, card);
  root.AddComponent<StageFinishedWindow>();
  return root;
}

// One row of the options: a round switch and what it switches.
template <typename Switch>
void AddSwitchRow(engine::Runtime& rt, GameObject& card, const char* name, const char* text, float y,
                  const Color& color, std::shared_ptr<engine::Sprite> on, std::shared_ptr<engine::Sprite> off) {
  AddLabel(rt, card, "Label", text, {-120, y}, {420, 100}, 60, kInk).SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  // The lit sprite is passed as a copy because it is needed again below, where it is finally moved
  // into the switch.
  engine::ui::Button& button = AddRoundButton(rt, card, name, {0.5f, 0.5f}, {250, y}, 140, color, on);
  auto& toggle = button.gameObject().AddComponent<Switch>();
  // The switch changes the picture inside the round button, not the disc itself. The child's name
  // must stay "Icon", as the result of the search is used directly.
  toggle.image = button.transform().Find("Icon")->gameObject().GetComponent<engine::ui::Image>();
  toggle.activeSprite = std::move(on);
  toggle.inactiveSprite = std::move(off);
}

// The switches sit 170 apart and the pills below them 140 apart. The lowest pill ends at -490 - 60
// = -550 on a card that reaches down to -590, so another row needs a taller card or tighter
// spacing.
GameObject& BuildOptionsScreen(engine::Runtime& rt, GameObject& canvas, Window* privacyPanel) {
  GameObject& root = engine::ui::CreateElement(rt, "OptionsWindow", canvas);
  GameObject& card = AddWindowFrame(rt, root, {860, 1180});
  AddLabel(rt, card, "Title", "Settings", {0, 470}, {600, 120}, 88, kInk);
  AddSwitchRow<SFXEnabledToggle>(rt, card, "SFXEnabledToggle", "Sound", 300, kPink,
                                 engine::ui::IconSprite(Icon::Speaker, 128, Color::White()),
                                 engine::ui::IconSprite(Icon::SpeakerMuted, 128, Color{1, 1, 1, 0.6f}));
  AddSwitchRow<MusicEnabledToggle>(rt, card, "MusicEnabledToggle", "Music", 130, kSky,
                                   engine::ui::IconSprite(Icon::MusicNote, 128, Color::White()),
                                   StruckSprite(Icon::MusicNote));
  AddSwitchRow<ToggleHapticsButton>(rt, card, "ToggleHapticsButton", "Vibration", -40, kMint,
                                    VibrationSprite(Color::White()), VibrationSprite(Color{1, 1, 1, 0.45f}));
  AddPillButton(rt, card, "PrivacyPolicyButton", "Privacy Policy", kLilac, {0, -210}, {560, 120})
      .gameObject()
      .AddComponent<PrivacyPolicyButton>();
  AddPillButton(rt, card, "TermsOfServiceButton", "Terms of Use", kLilac, {0, -350}, {560, 120})
      .gameObject()
      .AddComponent<TermsOfServiceButton>();
  // Without a privacy panel there is nothing to open, so the button is left out and its place at
  // the foot of the card stays empty.
  if (privacyPanel != nullptr)
    BindToWindow(AddPillButton(rt, card, "PrivacySettingsOpener", "Privacy Settings", kSky, {0, -490}, {560, 120}),
                 *privacyPanel, true);
  engine::ui::Button& close = AddCloseButton(rt, card, "OptionsCloseButton");
  // The window component is already on the root at this point, put there with the frame; the
  // binding dereferences it at once, so the frame has to come first.
  BindToWindow(close, *root.GetComponent<Window>(), false);
  close.gameObject().AddComponent<PhysicalButton>();
  root.AddComponent<OptionsWindow>();
  return root;
}

// The question asked before leaving. Its stay button closes this same window, and its quit button
// carries the component that leaves the game.
GameObject& BuildQuitScreen(engine::Runtime& rt, GameObject& canvas) {
  GameObject& root = engine::ui::CreateElement(rt, "QuitGameWindow", canvas);
  GameObject& card = AddWindowFrame(rt, root, {860, 760});
  AddLabel(rt, card, "Title", "Leaving already?", {0, 230}, {700, 120}, 80, kInk);
  AddLabel(rt, card, "Message", "Your clients will miss their smiles.", {0, 110}, {680, 120}, 46, kSoftInk);
  AddPillButton(rt, card, "QuitGameButton", "Quit", kCoral, {0, -40}).gameObject().AddComponent<QuitGameButton>();
  // No back-key button here: the press that opens the question would also reach it and take the
  // question straight back. The quit window counts itself among its pop-ups, so a further press
  // leaves the question as it is.
  BindToWindow(AddPillButton(rt, card, "QuitStayButton", "Stay", kMint, {0, -220}), *root.GetComponent<Window>(),
               false);
  root.AddComponent<QuitGameWindow>();
  return root;
}

// Gives null both when no object has the name and when the object carries no window, so callers
// need just one check.
Window* WindowNamed(engine::Runtime& runtime, const char* name) {
  GameObject* object = runtime.Find(name);
  return object != nullptr ? object->GetComponent<Window>() : nullptr;
}

// A back-key close button on a pop-up: the back key clicks it while its window is open.
void CloseOnBackKey(engine::Runtime& runtime, const char* buttonName) {
  if (GameObject* button = runtime.Find(buttonName)) button->AddComponent<PhysicalButton>();
}

}  // namespace

// Makes the canvas with all its screens and returns it. Pop-ups that live outside this canvas,
// such as the privacy panel and the shop, are looked up by name during the call, so they have to
// exist beforehand; those not found are passed over without an error.
GameObject& AddScreens(engine::Runtime& runtime) {
  GameObject& canvas = engine::ui::CreateCanvas(runtime, "ScreensCanvas", kScreensSortingOrder);
  // The quit window first of all: on one back-key press it must look at the pop-ups before any of
  // their back-key buttons closes one, or a single press would close a pop-up and ask to quit.
  GameObject& quit = runtime.Build(
      [&canvas](engine::Runtime& rt, engine::Transform*) -> GameObject& { return BuildQuitScreen(rt, canvas); });
  runtime.Build([&canvas, &quit](engine::Runtime& rt, engine::Transform*) -> GameObject& {
    // Comes first in this build because the main menu needs its window to bind to. The privacy
    // panel may be null here, and the options screen then has no button for it.
    GameObject& options = BuildOptionsScreen(rt, canvas, WindowNamed(rt, "PrivacyPanel"));
    BuildGameplayScreen(rt, canvas);
    BuildMainMenu(rt, canvas, *options.GetComponent<Window>());
    // Created after the gameplay screen and the main menu, so it covers both, but before the
    // finished screen and the gold balance, which therefore stay above it.
    BuildTouchBlock(rt, canvas);
    BuildStageFinishedScreen(rt, canvas);
    BuildGoldBalance(rt, canvas);
    // Pop-ups over everything else, the quit confirmation on top.
    options.transform().SetAsLastSibling();
    // Has to follow the same call for the options, since whichever is moved last ends up on top.
    quit.transform().SetAsLastSibling();

    GameObject& strip = engine::ui::CreateElement(rt, "BannerStrip", canvas);
    auto* rect = strip.GetComponent<engine::ui::RectTransform>();
    // A strip across the full width at the bottom edge, with no height to begin with. The pivot is
    // on its lower edge, so any height it is given grows upward from the bottom of the screen.
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({0, 0});
    strip.AddComponent<SetBannerHeight>();
    return canvas;
  });
  // These components are added after the quit window is built, which keeps the order it depends
  // on: it sees the open pop-ups before their buttons react to the key.
  CloseOnBackKey(runtime, "PrivacyCloseButton");
  CloseOnBackKey(runtime, "NoInternetCloseButton");
  CloseOnBackKey(runtime, "ShopCloseButton");
  auto& quitWindow = *quit.GetComponent<QuitGameWindow>();
  // Runs after both builds, because the options window does not exist before the second one. The
  // names must match those given to the objects: a window that is renamed drops out of the list
  // silently, and the quit question would no longer take it into account.
  for (const char* name :
       {"OptionsWindow", "QuitGameWindow", "PrivacyPanel", "NoInternetWindow", "ShopWindow", "StudioUpgradedWindow"})
    if (Window* popUp = WindowNamed(runtime, name)) quitWindow.blockingPopUps.push_back(popUp);
  // The reporter gets an object of its own outside the canvas, so it does not hang on any window
  // being shown or hidden.
  runtime.CreateObject("StageProgress").AddComponent<StageProgressReporter>();
  return canvas;
}

}  // namespace game::content
