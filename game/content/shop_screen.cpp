/*
 * Builds the skin shop as scene objects and leaves its behaviour to the components attached here.
 * AddShop paints the skin pictures into the shared SkinsConfig, builds the card, tab pills and
 * arrows, then calls AddSet once per kind. AddSet lays out a grid and calls AddCell for up to nine
 * skins; AddCell hands its parts to a SkinWidget and its glow to the grid's roulette. The
 * components hold raw pointers to these objects, so the parts must live as long as the components
 * use them. The skins controller comes last, and AttachSkinReadyBadge works separately on a button
 * it is given.
 */
#include "game/content/shop_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/text.h"
#include "game/config/skins_config.h"
#include "game/content/economy_ui.h"
#include "game/content/skins_content.h"
#include "game/economy/gem_skin_widget.h"
#include "game/economy/skin_cost_label.h"
#include "game/economy/skin_ready_to_unlock_notification.h"
#include "game/economy/skins_controller.h"
#include "game/economy/skins_fake_roulette.h"
#include "game/economy/tooth_skin_widget.h"
#include "game/economy/unlock_gem_skin_button.h"
#include "game/economy/unlock_tooth_skin_button.h"
#include "game/ui/open_shop_button.h"
#include "game/ui/shop_window.h"
#include "game/ui/window.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace economy_ui;

namespace {

const Vector2 kShopCardSize{980, 1440};
// One cell to the next is 270 + 26 = 296 units, so three cells span 862. Centred at y -40, the
// grid runs from 391 down to -471, which fits between the tab pills (lower edge 420) and the
// unlock pill (upper edge -495). A larger cell means moving those as well.
constexpr float kCell = 270;
constexpr float kCellGap = 26;

// The parts one kind of shop differs in.
struct SetParts {
  SkinKind kind;
  const char* name;  // "Teeth" or "Gems"
  Color accent;
};

// Both widget types convert to SkinWidget, so AddCell can fill the shared fields once while the
// component on the cell still matches the kind.
SkinWidget& AddWidget(GameObject& cell, SkinKind kind) {
  if (kind == SkinKind::Tooth) return cell.AddComponent<ToothSkinWidget>();
  return cell.AddComponent<GemSkinWidget>();
}

// One grid cell: a card, the skin's picture, the locked and video overlays, the selection ring
// and the roulette's glow on top.
void AddCell(engine::Runtime& rt, GameObject& grid, const SetParts& set, int index, SkinsFakeRoulette& roulette) {
  const int column = index % 3;
  const int row = index / 3;
  // Centres the nine places on the grid: index 0 lands at (-296, 296), index 4 at (0, 0) and index
  // 8 at (296, -296). The row is subtracted because y grows upward, which puts the first skin at
  // the top left.
  const Vector2 position{(column - 1) * (kCell + kCellGap), (1 - row) * (kCell + kCellGap)};
  const std::string name =
      std::string(set.kind == SkinKind::Tooth ? "ToothSkinCell" : "GemSkinCell") + std::to_string(index);
  engine::ui::Image& face = AddPanel(rt, grid, name.c_str(), position, {kCell, kCell}, 44, Color::Hex("#fff3f7"), true,
                                     6, Color::Hex("#ffd9e6"));
  GameObject& cell = face.gameObject();
  cell.AddComponent<engine::ui::Button>();
  engine::ui::Image& picture = AddPicture(rt, cell, "Picture", nullptr, {0, 0}, {kCell - 56, kCell - 56});

  GameObject& locked =
      AddPanel(rt, cell, "LockedState", {0, 0}, {kCell, kCell}, 44, Color::Hex("#3b2e5aa8")).gameObject();
  AddPicture(rt, locked, "Lock", engine::ui::IconSprite(engine::ui::Icon::Lock, 128, Color::White()), {0, 0}, {96, 96});
  GameObject& lockedAd =
      AddPanel(rt, cell, "LockedAdState", {0, 0}, {kCell, kCell}, 44, Color::Hex("#3b2e5a80")).gameObject();
  engine::ui::Image& play =
      AddPicture(rt, lockedAd, "PlayBadge", engine::ui::CircleSprite(128, kCoral), {0, 14}, {118, 118});
  AddPicture(rt, play.gameObject(), "Play", engine::ui::IconSprite(engine::ui::Icon::Play, 96, Color::White()), {6, 0},
             {62, 62});
  AddLabel(rt, lockedAd, "Free", "FREE", {0, -86}, {200, 60}, 48, Color::White());
  GameObject& unlocked = engine::ui::CreateElement(rt, "UnlockedState", cell);
  // The frames are larger than the cell so that they show around it: the ring reaches 6 units past
  // each side, the glow 12. Two neighbouring glows take 24 of the 26-unit gap and so do not touch.
  GameObject& selected = AddFrame(rt, cell, "SelectedState", {kCell + 12, kCell + 12}, set.accent).gameObject();
  engine::ui::Image& tick =
      AddPicture(rt, selected, "Tick", engine::ui::CircleSprite(96, set.accent), {100, 100}, {76, 76});
  AddPicture(rt, tick.gameObject(), "Check", engine::ui::IconSprite(engine::ui::Icon::Check, 96, Color::White()),
             {0, 0}, {48, 48});
  engine::ui::Image& glow = AddFrame(rt, cell, "RouletteHighlight", {kCell + 24, kCell + 24}, kSun);
  // AddSet builds the cells in index order, so entry i of this list is the glow of the skin with
  // id i. Keep that order when changing how cells are made.
  roulette.rouletteHighlights.push_back(&glow);

  SkinWidget& widget = AddWidget(cell, set.kind);
  // The id is the skin's place in the config's list for this kind, not a number across both kinds.
  widget.id = index;
  widget.lockedState = &locked;
  widget.lockedAdState = &lockedAd;
  widget.unlockedState = &unlocked;
  widget.selectedState = &selected;
  widget.skinImage = &picture;
  // Hidden once the widget has its pointer; the other states are left as they were created.
  selected.SetActive(false);
}

// One tab: its own window with the grid, the roulette and the purchase button with its price.
Window& AddSet(engine::Runtime& rt, GameObject& card, const SetParts& set) {
  GameObject& root = engine::ui::CreateElement(rt, std::string(set.name) + "SetWindow", card);
  Window& window = AddBareWindow(root);
  GameObject& grid = engine::ui::CreateElement(rt, "Grid", root);
  engine::ui::PlaceElement(grid, {0.5f, 0.5f}, {0, -40}, {3 * kCell + 2 * kCellGap, 3 * kCell + 2 * kCellGap});
  // The two roulettes are different types, so one branch is cast to the base to give the
  // conditional a common type; the other then converts to it.
  SkinsFakeRoulette& roulette = set.kind == SkinKind::Tooth
                                    ? static_cast<SkinsFakeRoulette&>(grid.AddComponent<TeethSkinsFakeRoulette>())
                                    : grid.AddComponent<GemsSkinsFakeRoulette>();
  const SkinsConfig& config = rt.container().Resolve<SkinsConfig>();
  const std::size_t skins = set.kind == SkinKind::Tooth ? config.teethSkins.size() : config.gemsSkins.size();
  // Nine is what the 3x3 layout holds: a tenth skin gets no cell, and an empty list leaves the
  // grid empty while the window and its button are still built.
  for (int index = 0; index < static_cast<int>(std::min<std::size_t>(skins, 9)); ++index)
    AddCell(rt, grid, set, index, roulette);

  const char* buttonName = set.kind == SkinKind::Tooth ? "UnlockToothSkinButton" : "UnlockGemSkinButton";
  engine::ui::Button& unlock = AddPillButton(rt, root, buttonName, "UNLOCK", kCoral, {0, -580}, {660, 170});
  // The price label goes on the pill's own text object, the one created with "UNLOCK". The pill
  // must therefore contain a Text, as the pointer is used without a check.
  engine::ui::Text* price = unlock.gameObject().GetComponentInChildren<engine::ui::Text>();
  if (set.kind == SkinKind::Tooth) {
    unlock.gameObject().AddComponent<UnlockToothSkinButton>();
    price->gameObject().AddComponent<ToothSkinCostLabel>();
  } else {
    unlock.gameObject().AddComponent<UnlockGemSkinButton>();
    price->gameObject().AddComponent<GemSkinCostLabel>();
  }
  return window;
}

// A tab's title as a pill: bright while its tab is shown, pale otherwise.
std::pair<GameObject*, GameObject*> AddTabPills(engine::Runtime& rt, GameObject& card, const char* name,
                                                const char* title, float x, const Color& accent) {
  // Both pills share one position and size, so showing one in place of the other does not shift
  // the layout.
  GameObject& active =
      AddPanel(rt, card, (std::string(name) + "Active").c_str(), {x, 480}, {300, 120}, 59, accent).gameObject();
  AddLabel(rt, active, "Label", title, {0, 2}, {260, 90}, 56, Color::White());
  GameObject& inactive =
      AddPanel(rt, card, (std::string(name) + "Inactive").c_str(), {x, 480}, {300, 120}, 59, kBlush).gameObject();
  AddLabel(rt, inactive, "Label", title, {0, 2}, {260, 90}, 56, kSoftInk);
  // The bright pill comes first; AddShop unpacks the pair by position, and swapping them would
  // compile without complaint.
  return {&active, &inactive};
}

}  // namespace

GameObject& AttachSkinReadyBadge(engine::Runtime& runtime, GameObject& shopButton) {
  GameObject& badge = engine::ui::CreateElement(runtime, "SkinReadyBadge", shopButton);
  // Anchored to the button's top-right corner and moved 18 units inward on both axes, so the badge
  // keeps its place whatever the button's size.
  engine::ui::PlaceElement(badge, {1, 1}, {-18, -18}, {70, 70});
  badge.AddComponent<engine::ui::Image>().SetSprite(engine::ui::CircleSprite(96, kCoral));
  AddLabel(runtime, badge, "Mark", "!", {0, 2}, {60, 60}, 52, Color::White());
  badge.AddComponent<engine::ui::CanvasGroup>();
  badge.AddComponent<SkinReadyToUnlockNotification>();
  return badge;
}

GameObject& AddShop(engine::Runtime& runtime) {
  // Done before any cell exists, so the config's sprite lists are already full when the widgets
  // are created.
  PaintSkinPictures(runtime.container().Resolve<SkinsConfig>());
  GameObject& canvas = engine::ui::CreateCanvas(runtime, "ShopCanvas", kShopSortingOrder);
  // The root is parented to the captured canvas, so the transform passed in by Build goes unused.
  GameObject& shopWindow = runtime.Build([&canvas](engine::Runtime& rt, engine::Transform*) -> GameObject& {
    GameObject& root = engine::ui::CreateElement(rt, "ShopWindow", canvas);
    GameObject& card = AddWindowFrame(rt, root, kShopCardSize);
    AddLabel(rt, card, "Title", "SKIN SHOP", {0, 610}, {700, 110}, 80, kInk);
    auto& shop = root.AddComponent<ShopWindow>();
    const auto [teethActive, teethInactive] = AddTabPills(rt, card, "TeethTab", "TEETH", -170, kPink);
    const auto [gemsActive, gemsInactive] = AddTabPills(rt, card, "GemsTab", "GEMS", 170, kLilac);
    shop._leftActiveState = teethActive;
    shop._leftInactiveState = teethInactive;
    shop._rightActiveState = gemsActive;
    shop._rightInactiveState = gemsInactive;
    // The pills cover x 20 to 320 on either side of the centre, and a 110-unit arrow at 400 starts
    // at 345, so the arrows stay clear of them.
    shop._leftArrowButton = &AddRoundButton(rt, card, "ShopLeftArrow", {0.5f, 0.5f}, {-400, 480}, 110, kSky,
                                            engine::ui::IconSprite(engine::ui::Icon::ArrowLeft, 96, Color::White()));
    shop._rightArrowButton = &AddRoundButton(rt, card, "ShopRightArrow", {0.5f, 0.5f}, {400, 480}, 110, kSky,
                                             engine::ui::IconSprite(engine::ui::Icon::ArrowRight, 96, Color::White()));
    shop._teethSetWindow = &AddSet(rt, card, {SkinKind::Tooth, "Teeth", kPink});
    shop._gemsSetWindow = &AddSet(rt, card, {SkinKind::Gem, "Gems", kLilac});
    engine::ui::Button& close = AddRoundButton(rt, card, "ShopCloseButton", {0.5f, 0.5f}, {410, 610}, 110, kBlush,
                                               engine::ui::IconSprite(engine::ui::Icon::Cross, 96, kInk));
    // Looks the window up by its base type on the root, so this has to follow the code that puts
    // the window component there.
    BindToWindow(close, *root.GetComponent<Window>(), false);
    return root;
  });
  // After the views, so that they hear what it announces when first enabled.
  runtime.CreateObject("Skins").AddComponent<SkinsController>();
  return shopWindow;
}

}  // namespace game::content
