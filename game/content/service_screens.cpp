#include "game/content/service_screens.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/text.h"
#include "game/services/more_apps.h"
#include "game/services/privacy_settings_manager.h"
#include "game/services/rate_us_controller.h"
#include "game/ui/no_internet_window.h"
#include "game/ui/window.h"

namespace game::content {

namespace sdf = engine::ui::sdf;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Color kInk = Color::Hex("#4a3b6b");
const Color kSoftInk = Color::Hex("#7d6f99");
const Color kCard = Color::Hex("#fffafc");
const Color kCardEdge = Color::Hex("#ffd3e2");
const Color kBlush = Color::Hex("#ffe3ea");
const Color kPink = Color::Hex("#ff8fb1");
const Color kSky = Color::Hex("#7cc8f5");
const Color kMint = Color::Hex("#7fd6bd");
const Color kLilac = Color::Hex("#b39dff");
const Color kCoral = Color::Hex("#ff6f7d");
const Color kBackdrop = Color::Hex("#2a1f3d8c");
const Color kShadow = Color::Hex("#2a1f3d40");

constexpr int kIconSize = 256;
const Vector2 kIconCentre{kIconSize / 2.0f, kIconSize / 2.0f};
const Vector2 kCardSize{860, 960};

// A button's click bound to a window's Open or Close, as a scene binds them.
class WindowButtonBinding : public engine::Component {
 public:
  engine::ui::Button* button = nullptr;
  Window* window = nullptr;
  bool opens = true;

  void Awake() override {
    _subscriptions += button->onClick.Subscribe([this] { opens ? window->Open() : window->Close(); });
  }
};

void BindToWindow(engine::ui::Button& button, Window& window, bool opens) {
  auto& binding = button.gameObject().AddComponent<WindowButtonBinding>();
  binding.button = &button;
  binding.window = &window;
  binding.opens = opens;
}

// ---------------------------------------------------------------------------------- art

// A wi-fi sign on a blush disc, with a coral badge crossed in white.
std::shared_ptr<engine::Sprite> NoSignalSprite() {
  return engine::ui::SpriteOf(engine::ui::BakedImage("service no signal", [] {
    auto image = engine::ui::BlankImage(kIconSize, kIconSize, kBlush, "No Signal");
    engine::ui::PaintShape(
        *image, [](const Vector2& p) { return sdf::Circle(p, kIconCentre, 124); }, kBlush);
    const Vector2 base{118, 60};
    engine::ui::PaintShape(
        *image,
        [base](const Vector2& p) {
          const Vector2 q = p - base;
          // The upper quarter seen from the base: |x| < y.
          const float wedge = (std::abs(q.x) - q.y) * 0.7071f;
          float d = sdf::Circle(p, base, 16);
          for (float radius : {46.0f, 82.0f, 118.0f})
            d = sdf::Union(d, sdf::Intersect(sdf::Ring(p, base, radius, 13), wedge));
          return d;
        },
        kLilac);
    const Vector2 badge{188, 74};
    engine::ui::PaintShape(
        *image, [badge](const Vector2& p) { return sdf::Circle(p, badge, 50); }, kBlush);
    engine::ui::PaintShape(
        *image, [badge](const Vector2& p) { return sdf::Circle(p, badge, 40); }, kCoral);
    engine::ui::PaintShape(
        *image,
        [badge](const Vector2& p) {
          const Vector2 a{15, 15}, b{15, -15};
          return sdf::Union(sdf::Segment(p, badge - a, badge + a, 6), sdf::Segment(p, badge - b, badge + b, 6));
        },
        Color::White());
    return image;
  }));
}

// A gear with eight rounded teeth.
std::shared_ptr<engine::Sprite> GearSprite() {
  return engine::ui::SpriteOf(engine::ui::BakedImage("service gear", [] {
    auto image = engine::ui::BlankImage(kIconSize, kIconSize, Color::White(), "Gear");
    engine::ui::PaintShape(
        *image,
        [](const Vector2& p) {
          const Vector2 q = p - kIconCentre;
          float d = sdf::Circle(q, {0, 0}, 70);
          for (int tooth = 0; tooth < 8; ++tooth) {
            const float angle = tooth * engine::mathf::Pi / 4;
            const Vector2 turned{q.x * std::cos(angle) - q.y * std::sin(angle),
                                 q.x * std::sin(angle) + q.y * std::cos(angle)};
            d = sdf::Union(d, sdf::RoundedBox(turned, {0, 84}, {19, 22}, 7));
          }
          return sdf::Subtract(d, sdf::Circle(q, {0, 0}, 28));
        },
        Color::White());
    return image;
  }));
}

// Four rounded tiles, as a phone shows its apps.
std::shared_ptr<engine::Sprite> AppsSprite() {
  return engine::ui::SpriteOf(engine::ui::BakedImage("service apps", [] {
    auto image = engine::ui::BlankImage(kIconSize, kIconSize, Color::White(), "Apps");
    engine::ui::PaintShape(
        *image,
        [](const Vector2& p) {
          float d = 1e3f;
          for (float x : {84.0f, 172.0f})
            for (float y : {84.0f, 172.0f}) d = sdf::Union(d, sdf::RoundedBox(p, {x, y}, {34, 34}, 14));
          return d;
        },
        Color::White());
    return image;
  }));
}

// ---------------------------------------------------------------------------------- layout

engine::ui::Image& AddPicture(engine::Runtime& rt, GameObject& parent, const char* name,
                              std::shared_ptr<engine::Sprite> sprite, Vector2 position, Vector2 size) {
  GameObject& object = engine::ui::CreateElement(rt, name, parent);
  engine::ui::PlaceElement(object, {0.5f, 0.5f}, position, size);
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(std::move(sprite));
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

engine::ui::Text& AddLabel(engine::Runtime& rt, GameObject& parent, const char* name, const std::string& text,
                           Vector2 position, Vector2 size, float fontSize, const Color& color) {
  GameObject& object = engine::ui::CreateElement(rt, name, parent);
  engine::ui::PlaceElement(object, {0.5f, 0.5f}, position, size);
  auto& label = object.AddComponent<engine::ui::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label.SetWrap(true);
  label.SetBestFit(true, fontSize * 0.6f);
  label.SetRaycastTarget(false);
  return label;
}

// A pill button in one pastel colour with a white label.
engine::ui::Button& AddPillButton(engine::Runtime& rt, GameObject& parent, const char* name, const std::string& text,
                                  const Color& color, Vector2 position) {
  const Vector2 size{560, 150};
  GameObject& object = engine::ui::CreateElement(rt, name, parent);
  engine::ui::PlaceElement(object, {0.5f, 0.5f}, position, size);
  auto& image = object.AddComponent<engine::ui::Image>();
  // The corners meet in the middle of the sides: a true pill at this height.
  image.SetSprite(engine::ui::RoundedRectSprite(160, 160, size.y / 2 - 1, color));
  image.SetType(engine::ui::ImageType::Sliced);
  auto& button = object.AddComponent<engine::ui::Button>();
  AddLabel(rt, object, "Label", text, {0, 4}, size - Vector2{60, 20}, 60, Color::White()).SetWrap(false);
  return button;
}

// The round close button in a card's top-right corner.
engine::ui::Button& AddCloseButton(engine::Runtime& rt, GameObject& card, const char* name) {
  GameObject& object = engine::ui::CreateElement(rt, name, card);
  engine::ui::PlaceElement(object, {1, 1}, {-78, -78}, {124, 124});
  object.AddComponent<engine::ui::Image>().SetSprite(engine::ui::CircleSprite(128, kBlush));
  auto& button = object.AddComponent<engine::ui::Button>();
  AddPicture(rt, object, "Cross", engine::ui::IconSprite(engine::ui::Icon::Cross, 96, kInk), {0, 0}, {64, 64});
  return button;
}

// A closed window: a dimmed backdrop that takes the touches while open, and a rounded card with a
// soft shadow. Returns the card; the window sits on `root`.
GameObject& AddWindowFrame(engine::Runtime& rt, GameObject& root) {
  root.GetComponent<engine::ui::RectTransform>()->Stretch();
  // Authored closed: transparent and untouchable until the first Open.
  auto& group = root.AddComponent<engine::ui::CanvasGroup>();
  group.SetAlpha(0);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  root.AddComponent<Window>();
  GameObject& backdrop = engine::ui::CreateElement(rt, "Backdrop", root);
  backdrop.GetComponent<engine::ui::RectTransform>()->Stretch();
  backdrop.AddComponent<engine::ui::Image>().SetColor(kBackdrop);

  GameObject& shadow = engine::ui::CreateElement(rt, "Shadow", root);
  engine::ui::PlaceElement(shadow, {0.5f, 0.5f}, {0, 14}, kCardSize + Vector2{16, 16});
  auto& shadowImage = shadow.AddComponent<engine::ui::Image>();
  shadowImage.SetSprite(engine::ui::RoundedRectSprite(160, 160, 72, kShadow));
  shadowImage.SetType(engine::ui::ImageType::Sliced);
  shadowImage.SetRaycastTarget(false);

  GameObject& card = engine::ui::CreateElement(rt, "Card", root);
  engine::ui::PlaceElement(card, {0.5f, 0.5f}, {0, 40}, kCardSize);
  auto& cardImage = card.AddComponent<engine::ui::Image>();
  cardImage.SetSprite(engine::ui::RoundedRectSprite(160, 160, 64, kCard, 8, kCardEdge));
  cardImage.SetType(engine::ui::ImageType::Sliced);
  return card;
}

// A round pastel button with a white icon, for the screen's corners.
engine::ui::Button& AddCornerButton(engine::Runtime& rt, GameObject& parent, const char* name, Vector2 anchor,
                                    Vector2 position, const Color& color, std::shared_ptr<engine::Sprite> icon) {
  GameObject& object = engine::ui::CreateElement(rt, name, parent);
  engine::ui::PlaceElement(object, anchor, position, {140, 140});
  object.AddComponent<engine::ui::Image>().SetSprite(engine::ui::CircleSprite(160, color));
  auto& button = object.AddComponent<engine::ui::Button>();
  AddPicture(rt, object, "Icon", std::move(icon), {0, 0}, {84, 84});
  return button;
}

}  // namespace

GameObject& BuildNoInternetWindow(engine::Runtime& runtime, GameObject& canvas) {
  return runtime.Build([&canvas](engine::Runtime& rt, engine::Transform*) -> GameObject& {
    GameObject& root = engine::ui::CreateElement(rt, "NoInternetWindow", canvas);
    GameObject& card = AddWindowFrame(rt, root);
    AddPicture(rt, card, "NoSignalIcon", NoSignalSprite(), {0, 250}, {300, 300});
    AddLabel(rt, card, "Title", "No Internet", {0, 40}, {760, 120}, 88, kInk);
    auto& window = root.AddComponent<NoInternetWindow>();
    window.message =
        &AddLabel(rt, card, "Message", NoInternetWindow::kOfflineText, {0, -100}, {700, 150}, 46, kSoftInk);
    window.retryButton = &AddPillButton(rt, card, "NoInternetRetryButton", "Retry", kPink, {0, -320});
    window.closeButton = &AddCloseButton(rt, card, "NoInternetCloseButton");
    return root;
  });
}

GameObject& BuildPrivacyPanel(engine::Runtime& runtime, GameObject& canvas) {
  return runtime.Build([&canvas](engine::Runtime& rt, engine::Transform*) -> GameObject& {
    GameObject& root = engine::ui::CreateElement(rt, "PrivacyPanel", canvas);
    GameObject& card = AddWindowFrame(rt, root);
    GameObject& badge =
        AddPicture(rt, card, "Badge", engine::ui::CircleSprite(256, kMint), {0, 300}, {220, 220}).gameObject();
    AddPicture(rt, badge, "Lock", engine::ui::IconSprite(engine::ui::Icon::Lock, 160, Color::White()), {0, 4},
               {130, 130});
    AddLabel(rt, card, "Title", "Privacy", {0, 120}, {760, 120}, 88, kInk);
    AddLabel(rt, card, "Message", "Your data, your choice.", {0, 20}, {700, 80}, 46, kSoftInk);
    auto& manager = root.AddComponent<PrivacySettingsManager>();
    manager.btnPrivacyPolicy = &AddPillButton(rt, card, "PrivacyPolicyButton", "Privacy Policy", kSky, {0, -150});
    manager.btnTermsOfUse = &AddPillButton(rt, card, "TermsOfUseButton", "Terms of Use", kLilac, {0, -330});
    manager.btnPrivacySettings =
        &AddPillButton(rt, card, "PrivacySettingsButton", "Privacy Settings", kPink, {0, -240});
    BindToWindow(AddCloseButton(rt, card, "PrivacyCloseButton"), *root.GetComponent<Window>(), false);
    return root;
  });
}

GameObject& BuildMoreAppsButton(engine::Runtime& runtime, GameObject& canvas) {
  return runtime.Build([&canvas](engine::Runtime& rt, engine::Transform*) -> GameObject& {
    GameObject& object = engine::ui::CreateElement(rt, "MoreAppsButton", canvas);
    engine::ui::PlaceElement(object, {0, 1}, {240, -110}, {420, 130});
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetSprite(engine::ui::RoundedRectSprite(160, 160, 64, kLilac));
    image.SetType(engine::ui::ImageType::Sliced);
    object.AddComponent<engine::ui::Button>();
    AddPicture(rt, object, "Icon", AppsSprite(), {-146, 0}, {72, 72});
    AddLabel(rt, object, "Label", "More Games", {42, 2}, {280, 100}, 44, Color::White()).SetWrap(false);
    object.AddComponent<UI_MoreAppsButton>();
    return object;
  });
}

GameObject& BuildPrivacyPanelOpener(engine::Runtime& runtime, GameObject& canvas, GameObject& panel) {
  return runtime.Build([&canvas, &panel](engine::Runtime& rt, engine::Transform*) -> GameObject& {
    engine::ui::Button& opener =
        AddCornerButton(rt, canvas, "PrivacyPanelOpener", {1, 1}, {-110, -110}, kSky, GearSprite());
    BindToWindow(opener, *panel.GetComponent<Window>(), true);
    // Below the panel, so the open panel's backdrop covers it.
    opener.transform().SetSiblingIndex(panel.transform().SiblingIndex());
    return opener.gameObject();
  });
}

GameObject& BuildServiceScreens(engine::Runtime& runtime) {
  GameObject& canvas = engine::ui::CreateCanvas(runtime, "ServicesCanvas", kServiceScreensSortingOrder);
  BuildMoreAppsButton(runtime, canvas);
  GameObject& privacy = BuildPrivacyPanel(runtime, canvas);
  BuildPrivacyPanelOpener(runtime, canvas, privacy);
  // Drawn last on the canvas: nothing of ours covers the no-internet window.
  BuildNoInternetWindow(runtime, canvas);
  runtime.CreateObject("RateUs").AddComponent<RateUsController>();
  return canvas;
}

}  // namespace game::content
