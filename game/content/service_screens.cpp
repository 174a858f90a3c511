/*
 * Assembles the service windows from the shared kit and hands their labels and buttons to the
 * components that run them. BuildServiceScreens makes the canvas and puts the privacy panel and
 * then the no-internet window on it, while the rating controller gets an object of its own outside
 * the canvas. BuildMoreAppsButton is not part of that sequence and is called separately with the
 * parent it should sit under. Each single-screen builder does its work inside a runtime.Build
 * callback, so the component and its references are set up in one step.
 */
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
#include "game/content/screens_kit.h"
#include "game/services/more_apps.h"
#include "game/services/privacy_settings_manager.h"
#include "game/services/rate_us_controller.h"
#include "game/ui/no_internet_window.h"
#include "game/ui/window.h"

namespace game::content {

using namespace kit;

namespace sdf = engine::ui::sdf;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// ---------------------------------------------------------------------------------- art

// A wi-fi sign on a blush disc, with a coral badge crossed in white.
std::shared_ptr<engine::Sprite> NoSignalSprite() {
  // The shapes are painted from back to front: disc, signal, badge, cross. Changing the order
  // would let the lilac arcs run over the badge.
  return engine::ui::SpriteOf(engine::ui::BakedImage("service no signal", [] {
    auto image = engine::ui::BlankImage(kIconSize, kIconSize, kBlush, "No Signal");
    engine::ui::PaintShape(
        *image, [](const Vector2& p) { return sdf::Circle(p, kIconCentre, 124); }, kBlush);
    const Vector2 base{118, 60};
    engine::ui::PaintShape(
        *image,
        [base](const Vector2& p) {
          // The factor 0.7071 is 1 / sqrt(2), which turns |x| - y into a true distance from the
          // wedge's slanted edges, so they are as sharp as the arcs' curves. On the ring of radius
          // 82, the point (0, 82) gives about -58 and is kept, while (82, 0) gives +58 and is cut
          // away.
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
    // A disc in the background colour, 10 units wider than the coral one, leaves a clear rim
    // between the badge and the arcs beneath it.
    engine::ui::PaintShape(
        *image, [badge](const Vector2& p) { return sdf::Circle(p, badge, 50); }, kBlush);
    engine::ui::PaintShape(
        *image, [badge](const Vector2& p) { return sdf::Circle(p, badge, 40); }, kCoral);
    engine::ui::PaintShape(
        *image,
        [badge](const Vector2& p) {
          // The two diagonals of the cross. Their ends lie about 21 from the badge's centre, so
          // even with the stroke's thickness they stay well inside its radius of 40.
          const Vector2 a{15, 15}, b{15, -15};
          return sdf::Union(sdf::Segment(p, badge - a, badge + a, 6), sdf::Segment(p, badge - b, badge + b, 6));
        },
        Color::White());
    return image;
  }));
}

}  // namespace

// The close button is handed to NoInternetWindow along with the retry button and the message,
// rather than bound through BindToWindow as in the privacy panel. The rows stack without touching
// the card's edge at -480: the icon covers 100 to 400, the title -20 to 100, the message -175 to
// -25 and the retry button -395 to -245.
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
    // The lock is a child of the badge, not of the card, so the two move together and the lock's
    // position is measured from the badge's centre.
    GameObject& badge =
        AddPicture(rt, card, "Badge", engine::ui::CircleSprite(256, kMint), {0, 300}, {220, 220}).gameObject();
    AddPicture(rt, badge, "Lock", engine::ui::IconSprite(engine::ui::Icon::Lock, 160, Color::White()), {0, 4},
               {130, 130});
    AddLabel(rt, card, "Title", "Privacy", {0, 120}, {760, 120}, 88, kInk);
    AddLabel(rt, card, "Message", "Your data, your choice.", {0, 20}, {700, 80}, 46, kSoftInk);
    auto& manager = root.AddComponent<PrivacySettingsManager>();
    manager.btnPrivacyPolicy = &AddPillButton(rt, card, "PrivacyPolicyButton", "Privacy Policy", kSky, {0, -150});
    manager.btnTermsOfUse = &AddPillButton(rt, card, "TermsOfUseButton", "Terms of Use", kLilac, {0, -330});
    // Placed midway between the other two buttons, it spans -315 to -165 and overlaps both (-225
    // to -75 and -405 to -255). The layout therefore reads properly only with either this button
    // or the pair showing.
    manager.btnPrivacySettings =
        &AddPillButton(rt, card, "PrivacySettingsButton", "Privacy Settings", kPink, {0, -240});
    // The Window fetched here is the one AddWindowFrame put on the root, so this has to come after
    // that call. Passing false makes the click close it.
    BindToWindow(AddCloseButton(rt, card, "PrivacyCloseButton"), *root.GetComponent<Window>(), false);
    return root;
  });
}

GameObject& BuildMoreAppsButton(engine::Runtime& runtime, GameObject& canvas) {
  return runtime.Build([&canvas](engine::Runtime& rt, engine::Transform*) -> GameObject& {
    GameObject& object = engine::ui::CreateElement(rt, "MoreAppsButton", canvas);
    // Anchored to the top-left corner, so x runs inward to the right and y must be negative to go
    // down into the parent.
    engine::ui::PlaceElement(object, {0, 1}, {240, -110}, {420, 130});
    auto& image = object.AddComponent<engine::ui::Image>();
    // A corner of 64 is almost half the height of 130, so the shape is already nearly a pill
    // without the scaling AddPillButton needs.
    image.SetSprite(engine::ui::RoundedRectSprite(160, 160, 64, kLilac));
    image.SetType(engine::ui::ImageType::Sliced);
    object.AddComponent<engine::ui::Button>();
    // Icon and label are balanced about the middle: the icon covers -182 to -110 and the label's
    // box -98 to 182, with 12 units between them.
    AddPicture(rt, object, "Icon", AppsSprite(), {-146, 0}, {72, 72});
    AddLabel(rt, object, "Label", "More Games", {42, 2}, {280, 100}, 44, Color::White()).SetWrap(false);
    object.AddComponent<UI_MoreAppsButton>();
    return object;
  });
}

GameObject& BuildServiceScreens(engine::Runtime& runtime) {
  GameObject& canvas = engine::ui::CreateCanvas(runtime, "ServicesCanvas", kServiceScreensSortingOrder);
  BuildPrivacyPanel(runtime, canvas);
  // Drawn last on the canvas: nothing of ours covers the no-internet window.
  BuildNoInternetWindow(runtime, canvas);
  // This object has no parent, so it is not reached through the returned canvas, and hiding that
  // canvas does not switch it off.
  runtime.CreateObject("RateUs").AddComponent<RateUsController>();
  return canvas;
}

}  // namespace game::content
