/*
 * Builds the SDK's overlays and banner out of UI elements and runs their timers. OpenOverlay
 * stores the request, builds an ad or a prompt from it, adds it to the overlay list and freezes
 * the game. From there a button, the back key or the countdown in Update leads to Close, which
 * removes the overlay, thaws the game if it was the last one, and only then runs the chosen
 * callback. The list decides what counts as open: Close and Update look an overlay up in it before
 * they touch it. Separately, Start runs the coroutine that creates the core object and raises the
 * analytics-ready event.
 */
#include "game/services/sdk/local_sdk_host.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/core/function.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/text.h"
#include "game/services/sdk/local_sdk.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// One open overlay. It lives on the heap behind a unique_ptr, so its address stays the same while
// the list grows or shrinks; the click handlers capture that address. The scene objects belong to
// the runtime, and root and countdown only point at them.
struct LocalSdkHost::Overlay {
  OverlayRequest request;
  GameObject* root = nullptr;
  // Set for ads only. A prompt can run out of time too, but shows no number, so this stays null
  // there.
  engine::ui::Text* countdown = nullptr;
  // A moment on the engine::Time::RealTime clock, which is why it still runs down at time scale 0.
  // 0 means the overlay has no time limit.
  double endsAt = 0;
  // Keeps the click handlers subscribed for as long as the overlay exists; they go with it at the
  // end of Close.
  std::vector<engine::Subscription> clicks;
};

namespace {

// Adds a centred, wrapping text in a box 820 wide and two font sizes high. Callers that need a
// smaller box resize it afterwards, as the banner does.
engine::ui::Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, Vector2 position,
                           float fontSize, const Color& color = Color::White()) {
  GameObject& object = engine::ui::CreateElement(parent.runtime(), name, parent);
  engine::ui::PlaceElement(object, position, {820, fontSize * 2});
  auto& label = object.AddComponent<engine::ui::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label.SetWrap(true);
  label.SetColor(color);
  // The label lies on top of its button, so it must not catch the touch meant for the button
  // below.
  label.SetRaycastTarget(false);
  return label;
}

// Adds a decorative image that takes no touches. Sliced is for the rounded panels, whose corners
// keep their shape when the sprite is stretched to a size other than its own.
engine::ui::Image& AddPicture(GameObject& parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                              Vector2 position, Vector2 size, bool sliced = false) {
  GameObject& object = engine::ui::CreateElement(parent.runtime(), name, parent);
  engine::ui::PlaceElement(object, position, size);
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(std::move(sprite));
  if (sliced) image.SetType(engine::ui::ImageType::Sliced);
  image.SetRaycastTarget(false);
  return image;
}

// The look of the SDK's screens: the publisher's own style, friendly and rounded like the game's.
namespace look {
const Color kDim = Color::Hex("#2a1f3dcc");
const Color kCard = Color::Hex("#fffaf7");
const Color kInk = Color::Hex("#4a3a5c");
const Color kSoftInk = Color::Hex("#8a7a9a");
const Color kPrimary = Color::Hex("#ff6f9c");
const Color kSecondary = Color::Hex("#ffe6ee");
const Color kSecondaryInk = Color::Hex("#d4487a");
const Color kGold = Color::Hex("#ffc23d");
const Color kAdPanel = Color::Hex("#6c5ce7");
const Color kAdTag = Color::Hex("#ffd23f");
constexpr float kCardWidth = 920;
constexpr float kButtonStep = 165;
}  // namespace look

// What a prompt shows above its title, by kind.
void AddPromptArt(GameObject& card, const std::string& kind, float top) {
  using engine::ui::Icon;
  if (kind == "rating") {
    // Five stars, 120 apart and centred on the card: i - 2 runs from -2 to 2, so x runs from -240
    // to 240.
    for (int i = 0; i < 5; ++i)
      AddPicture(card, "SdkStar", engine::ui::IconSprite(Icon::Star, 128, look::kGold),
                 {static_cast<float>(i - 2) * 120, top - 90}, {104, 104});
  } else if (kind == "privacy") {
    AddPicture(card, "SdkBadge", engine::ui::CircleSprite(160, look::kSecondary), {0, top - 95}, {150, 150});
    AddPicture(card, "SdkLock", engine::ui::IconSprite(Icon::Lock, 128, look::kSecondaryInk), {0, top - 95}, {90, 90});
  } else {
    // Any kind other than the two above gets these three game tiles, at x = -170, 0 and 170.
    const Color tiles[] = {Color::Hex("#7fd6bd"), Color::Hex("#ff8fb1"), Color::Hex("#a9c8ff")};
    for (int i = 0; i < 3; ++i) {
      const Vector2 at{static_cast<float>(i - 1) * 170, top - 95};
      AddPicture(card, "SdkGameTile", engine::ui::RoundedRectSprite(128, 128, 36, tiles[i]), at, {140, 140}, true);
      AddPicture(card, "SdkGameTileIcon", engine::ui::IconSprite(Icon::Play, 96, Color::White()), at, {64, 64});
    }
  }
}

// Puts the seconds left, rounded up, in place of the first "{}" of the format: 2.1 gives "3", and
// "0" appears only once the time is up. A format without "{}" comes back unchanged.
std::string Countdown(const std::string& format, double secondsLeft) {
  const std::string number = std::to_string(static_cast<int>(std::ceil(std::max(0.0, secondsLeft))));
  std::string text = format;
  const auto at = text.find("{}");
  return at == std::string::npos ? text : text.replace(at, 2, number);
}

}  // namespace

// Defined here and not in the header because the list holds unique_ptrs to Overlay, which is a
// complete type only in this file.
LocalSdkHost::LocalSdkHost() = default;
LocalSdkHost::~LocalSdkHost() = default;

// The coroutine reads sdk without a check, so sdk must be set before Start runs.
void LocalSdkHost::Start() { StartCoroutine(BringUp()); }

// Waits out the core delay, creates the core object, then waits again and raises the
// analytics-ready event. The settings are read afresh after each wait, so a change made in the
// meantime, such as going offline, counts in the answer.
engine::Routine LocalSdkHost::BringUp() {
  co_await engine::RealSeconds{sdk->Settings().core_delay_s};
  engine::DontDestroyOnLoad(gameObject().runtime().CreateObject(LocalSdk::kCoreObjectName));
  engine::Log::Info("LocalSdk:: core is up");
  const LocalSdkSettings& settings = sdk->Settings();
  // The core object stays up, but the event is never raised in this run of the coroutine.
  if (settings.analytics_ready == AnalyticsReadiness::Never) co_return;
  co_await engine::RealSeconds{settings.analytics_ready_delay_s};
  // A back end cannot be reached offline, whatever the settings say.
  sdk->AnalyticsReady.Raise(sdk->Settings().analytics_ready == AnalyticsReadiness::Ready && sdk->Settings().online);
}

void LocalSdkHost::After(float seconds, engine::Function<void()> action) {
  StartCoroutine(Delayed(seconds, std::move(action)));
}

// Takes the action by value, so the coroutine itself keeps it alive through the wait.
engine::Routine LocalSdkHost::Delayed(float seconds, engine::Function<void()> action) {
  co_await engine::RealSeconds{seconds};
  action();
}

// Adds one answer of a prompt. A click goes through Close, so the answer's onClick runs after the
// overlay is gone.
engine::ui::Button& LocalSdkHost::AddButton(Overlay& overlay, GameObject& parent, const OverlayButton& entry,
                                            Vector2 position, bool primary) {
  GameObject& object = engine::ui::CreateElement(gameObject().runtime(), entry.name, parent);
  engine::ui::PlaceElement(object, position, {700, 130});
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(engine::ui::RoundedRectSprite(128, 128, 60, primary ? look::kPrimary : look::kSecondary));
  image.SetType(engine::ui::ImageType::Sliced);
  auto& button = object.AddComponent<engine::ui::Button>();
  AddLabel(object, entry.name + "Label", entry.label, {0, 0}, 50, primary ? Color::White() : look::kSecondaryInk);
  // The handler copies onClick because the entry belongs to OpenOverlay's argument, which is gone
  // by the time anybody clicks.
  overlay.clicks.push_back(
      button.onClick.Subscribe([this, &overlay, onClick = entry.onClick] { Close(overlay, onClick); }));
  return button;
}

// The round close button every screen has in its top-right corner.
void LocalSdkHost::AddCloseButton(Overlay& overlay, GameObject& parent, Vector2 position, bool onDark) {
  GameObject& object = engine::ui::CreateElement(gameObject().runtime(), "SdkCloseButton", parent);
  engine::ui::PlaceElement(object, position, {112, 112});
  object.AddComponent<engine::ui::Image>().SetSprite(
      engine::ui::CircleSprite(128, onDark ? Color::Hex("#ffffff33") : look::kSecondary));
  auto& button = object.AddComponent<engine::ui::Button>();
  AddPicture(object, "SdkCloseIcon",
             engine::ui::IconSprite(engine::ui::Icon::Cross, 96, onDark ? Color::White() : look::kSecondaryInk), {0, 0},
             {56, 56});
  // Copies onClose out of the request, so the request must be in the overlay before its buttons
  // are built.
  overlay.clicks.push_back(
      button.onClick.Subscribe([this, &overlay, onClose = overlay.request.onClose] { Close(overlay, onClose); }));
}

// An ad fills the screen: a sponsor's panel, its countdown and a close button in the corner.
void LocalSdkHost::BuildAd(Overlay& overlay, GameObject& root) {
  const OverlayRequest& request = overlay.request;
  GameObject& panel = AddPicture(root, "SdkAdPanel", engine::ui::RoundedRectSprite(128, 128, 56, look::kAdPanel),
                                 {0, 60}, {look::kCardWidth, 1180}, true)
                          .gameObject();
  AddPicture(panel, "SdkAdTag", engine::ui::RoundedRectSprite(96, 96, 30, look::kAdTag), {-330, 520}, {150, 76}, true);
  AddLabel(panel, "SdkAdTagLabel", "AD", {-330, 520}, 40, look::kInk);
  AddPicture(panel, "SdkAdArt", engine::ui::IconSprite(engine::ui::Icon::Play, 128, Color::White()), {0, 170},
             {260, 260});
  AddLabel(panel, "SdkTitle", request.title, {0, -90}, 76);
  AddLabel(panel, "SdkDetail", request.detail, {0, -200}, 42, Color::Hex("#e6e0ff"));
  // The end is a fixed moment, not a counter reduced each frame, so uneven frames do not add up to
  // an error. Update compares it with the clock.
  overlay.endsAt = engine::Time::RealTime() + request.seconds;
  AddPicture(panel, "SdkCountdownPill", engine::ui::RoundedRectSprite(96, 96, 44, Color::Hex("#00000040")), {0, -420},
             {520, 100}, true);
  overlay.countdown =
      &AddLabel(panel, "SdkCountdown", Countdown(request.countdownFormat, request.seconds), {0, -420}, 50);
  AddCloseButton(overlay, root, {420, 840}, /*onDark=*/true);
}

// A prompt is a card in the middle: its picture, title, text and answers, and a close button.
void LocalSdkHost::BuildPrompt(Overlay& overlay, GameObject& root, const std::vector<OverlayButton>& buttons) {
  const OverlayRequest& request = overlay.request;
  // The card grows by one button step per answer. With two answers it is 420 + 2 * 165 = 750 high
  // and top is 375, so the buttons sit at y = 375 - 460 = -85 and at -250, above the card's lower
  // edge at -375.
  const float height = 420 + look::kButtonStep * static_cast<float>(buttons.size());
  GameObject& card = AddPicture(root, "SdkCard", engine::ui::RoundedRectSprite(128, 128, 60, look::kCard), {0, 0},
                                {look::kCardWidth, height}, true)
                         .gameObject();
  const float top = height / 2;
  AddPromptArt(card, request.kind, top - 20);
  AddLabel(card, "SdkTitle", request.title, {0, top - 250}, 56, look::kInk);
  if (!request.detail.empty()) AddLabel(card, "SdkDetail", request.detail, {0, top - 330}, 38, look::kSoftInk);
  // The first answer gets the primary colour, and the others follow below it in the order given.
  float y = top - 460;
  for (std::size_t i = 0; i < buttons.size(); ++i, y -= look::kButtonStep)
    AddButton(overlay, card, buttons[i], {0, y}, i == 0);
  AddCloseButton(overlay, card, {look::kCardWidth / 2 - 70, top - 70}, /*onDark=*/false);
  // Without a positive time endsAt stays 0, and the prompt waits until it is answered or closed.
  if (request.seconds > 0) overlay.endsAt = engine::Time::RealTime() + request.seconds;
}

// Builds the overlay completely before it joins the list. The request is moved in first, since
// everything after that reads it from the overlay.
void LocalSdkHost::OpenOverlay(OverlayRequest request, std::vector<OverlayButton> buttons) {
  auto overlay = std::make_unique<Overlay>();
  overlay->request = std::move(request);
  GameObject& root =
      engine::ui::CreateElement(gameObject().runtime(), "SdkOverlay_" + overlay->request.kind, gameObject());
  root.GetComponent<engine::ui::RectTransform>()->Stretch();
  // The backdrop takes every touch, so nothing below the overlay can be pressed.
  root.AddComponent<engine::ui::Image>().SetColor(look::kDim);
  overlay->root = &root;
  // A countdown format is what makes a request an ad, whatever its kind. The buttons are used for
  // prompts only; an ad gets just its close button.
  const bool isAd = !overlay->request.countdownFormat.empty();
  if (isAd)
    BuildAd(*overlay, root);
  else
    BuildPrompt(*overlay, root, buttons);
  _overlays.push_back(std::move(overlay));
  // Does nothing when another overlay already froze the game, so a second overlay does not save
  // time scale 0 as the value to restore.
  Freeze();
}

std::vector<std::string> LocalSdkHost::OpenOverlays() const {
  std::vector<std::string> kinds;
  for (const auto& overlay : _overlays) kinds.push_back(overlay->request.kind);
  return kinds;
}

// Only the last overlay in the list is closed; those below stay open and keep the game frozen.
bool LocalSdkHost::CloseTopOverlay() {
  if (_overlays.empty()) return false;
  Overlay& top = *_overlays.back();
  Close(top, top.request.onClose);
  return true;
}

std::optional<LocalSdk::OverlayState> LocalSdkHost::TopOverlay() const {
  if (_overlays.empty()) return std::nullopt;
  const Overlay& top = *_overlays.back();
  // An overlay without a time limit reports 0. One whose time has passed but which Update has not
  // closed yet also reports 0, not a negative number.
  const double left = top.endsAt > 0 ? std::max(0.0, top.endsAt - engine::Time::RealTime()) : 0.0;
  return LocalSdk::OverlayState{top.request.kind, top.request.placement, left};
}

// Each way out of an overlay ends here. An overlay no longer in the list is ignored, so of two
// closings only the first runs its callback. The callback comes as a copy and does not depend on
// the overlay's request.
void LocalSdkHost::Close(Overlay& overlay, engine::Function<void()> then) {
  const auto it = std::find_if(_overlays.begin(), _overlays.end(), [&](const auto& o) { return o.get() == &overlay; });
  if (it == _overlays.end()) return;
  // Taken out of the list but kept alive until the function returns, because the call may come
  // from a click handler whose subscription this overlay holds.
  const std::unique_ptr<Overlay> closing = std::move(*it);
  _overlays.erase(it);
  closing->root->SetActive(false);
  engine::Destroy(*closing->root);
  // Must come before the callback: if that opens another overlay, Freeze has to save the game's
  // own time scale and sound state, not the frozen ones.
  if (_overlays.empty()) Thaw();
  if (then) then();
}

void LocalSdkHost::Update() {
  if (engine::Input::GetKeyDown(kNetworkKey) && sdk != nullptr) {
    LocalSdkSettings settings = sdk->Settings();
    settings.online = !settings.online;
    sdk->ChangeSettings(std::move(settings));
  }
  const double now = engine::Time::RealTime();
  // Works on a copy of the pointers, because Close and the callbacks it runs can add to or remove
  // from the list during the loop. An overlay opened by a callback gets its turn on the next
  // frame.
  std::vector<Overlay*> open;
  for (const auto& overlay : _overlays) open.push_back(overlay.get());
  for (Overlay* overlay : open) {
    // A callback of an overlay closed earlier in this pass may have closed this one too.
    const bool stillOpen =
        std::any_of(_overlays.begin(), _overlays.end(), [&](const auto& o) { return o.get() == overlay; });
    // The order of the two tests matters: a closed overlay has been freed, so endsAt may be read
    // only after the list has confirmed it.
    if (!stillOpen || overlay->endsAt <= 0) continue;
    const double left = overlay->endsAt - now;
    if (left > 0) {
      if (overlay->countdown != nullptr) overlay->countdown->SetText(Countdown(overlay->request.countdownFormat, left));
    } else {
      // Time ran out, so onEnd runs and not onClose; for a rewarded video this is where the two
      // outcomes can part.
      Close(*overlay, overlay->request.onEnd);
    }
  }
}

// Saves the time scale and the sound state once, before changing them. The flag keeps the saved
// values intact while overlays are stacked.
void LocalSdkHost::Freeze() {
  if (_frozen) return;
  _frozen = true;
  _savedTimeScale = engine::Time::TimeScale();
  _savedAudioPaused = engine::AudioDevice::Paused();
  engine::Time::SetTimeScale(0);
  engine::AudioDevice::SetPaused(true);
  engine::Input::SetFingerWithheld(true);
}

void LocalSdkHost::Thaw() {
  if (!_frozen) return;
  _frozen = false;
  engine::Time::SetTimeScale(_savedTimeScale);
  // A window still in the background keeps its sound paused.
  engine::AudioDevice::SetPaused(_savedAudioPaused || !engine::Application::IsFocused());
  engine::Input::SetFingerWithheld(false);
}

// Shows or hides the banner; asking for the state it is already in does nothing. It does not
// freeze the game and is not in the overlay list, so the back key does not close it.
void LocalSdkHost::SetBannerShown(bool shown) {
  if (shown == BannerShown()) return;
  if (!shown) {
    _banner->SetActive(false);
    engine::Destroy(*_banner);
    // BannerShown tests this pointer, so it must be cleared for the banner to count as hidden and
    // to be built again later.
    _banner = nullptr;
    return;
  }
  GameObject& banner = engine::ui::CreateElement(gameObject().runtime(), "SdkBanner", gameObject());
  auto* rect = banner.GetComponent<engine::ui::RectTransform>();
  // Anchored along the whole bottom edge with the pivot at the bottom, so the size delta {0, 150}
  // means full width and 150 high.
  rect->SetAnchors({0, 0}, {1, 0});
  rect->SetPivot({0.5f, 0});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta({0, 150});
  banner.AddComponent<engine::ui::Image>().SetColor(Color::Hex("#fbf8ff"));
  // A sponsor's strip: its tag, a line of copy and a call to action, all inside the SDK's banner.
  AddPicture(banner, "SdkBannerTag", engine::ui::RoundedRectSprite(96, 96, 24, look::kAdTag), {-440, 0}, {110, 64},
             true);
  // AddLabel's box is 820 wide, far more than the tag, so it is cut down to the tag's own size.
  AddLabel(banner, "SdkBannerTagLabel", "AD", {-440, 0}, 36, look::kInk).rectTransform().SetSizeDelta({110, 64});
  AddLabel(banner, "SdkBannerLabel", "Try a new game for free", {-40, 0}, 40, look::kSoftInk)
      .rectTransform()
      .SetSizeDelta({620, 80});
  AddPicture(banner, "SdkBannerAction", engine::ui::RoundedRectSprite(96, 96, 40, look::kAdPanel), {390, 0}, {220, 90},
             true);
  AddLabel(banner, "SdkBannerActionLabel", "Get", {390, 0}, 40).rectTransform().SetSizeDelta({220, 90});
  // The banner is not an overlay: it is drawn first, so overlays cover it.
  banner.transform().SetSiblingIndex(0);
  _banner = &banner;
}

// Thaws first, so a host destroyed under an open overlay does not leave the game at time scale 0
// and silent. The SDK's pointer to the host is then cleared so that it does not dangle. Callbacks
// of overlays still open are not run.
void LocalSdkHost::OnDestroy() {
  Thaw();
  if (sdk != nullptr) sdk->_host = nullptr;
}

}  // namespace game
