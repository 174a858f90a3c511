#include "game/services/sdk/local_sdk_host.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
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
#include "engine/ui/text.h"
#include "game/services/sdk/local_sdk.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

struct LocalSdkHost::Overlay {
  OverlaySpec spec;
  GameObject* root = nullptr;
  engine::ui::Text* countdown = nullptr;
  double endsAt = 0;
  std::vector<engine::Subscription> clicks;
};

namespace {

engine::ui::RectTransform& Place(GameObject& object, Vector2 position, Vector2 size) {
  auto* rect = object.GetComponent<engine::ui::RectTransform>();
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return *rect;
}

engine::ui::Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, Vector2 position,
                           float fontSize) {
  GameObject& object = engine::ui::CreateElement(parent.runtime(), name, parent);
  Place(object, position, {960, fontSize * 2});
  auto& label = object.AddComponent<engine::ui::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label.SetRaycastTarget(false);
  return label;
}

std::string Countdown(const std::string& format, double secondsLeft) {
  const std::string number = std::to_string(static_cast<int>(std::ceil(std::max(0.0, secondsLeft))));
  std::string text = format;
  const auto at = text.find("{}");
  return at == std::string::npos ? text : text.replace(at, 2, number);
}

}  // namespace

LocalSdkHost::LocalSdkHost() = default;
LocalSdkHost::~LocalSdkHost() = default;

void LocalSdkHost::Start() { StartCoroutine(BringUp()); }

engine::Routine LocalSdkHost::BringUp() {
  co_await engine::RealSeconds{sdk->Settings().core_delay_s};
  engine::DontDestroyOnLoad(gameObject().runtime().CreateObject(LocalSdk::kCoreObjectName));
  engine::Log::Info("LocalSdk:: core is up");
  const LocalSdkSettings& settings = sdk->Settings();
  if (settings.analytics_ready == AnalyticsReadiness::Never) co_return;
  co_await engine::RealSeconds{settings.analytics_ready_delay_s};
  // A back end cannot be reached offline, whatever the settings say.
  sdk->AnalyticsReady.Raise(sdk->Settings().analytics_ready == AnalyticsReadiness::Ready && sdk->Settings().online);
}

void LocalSdkHost::After(float seconds, std::function<void()> action) {
  StartCoroutine(Delayed(seconds, std::move(action)));
}

engine::Routine LocalSdkHost::Delayed(float seconds, std::function<void()> action) {
  co_await engine::RealSeconds{seconds};
  action();
}

void LocalSdkHost::OpenOverlay(OverlaySpec spec, std::vector<OverlayButton> buttons) {
  auto overlay = std::make_unique<Overlay>();
  Overlay* raw = overlay.get();
  GameObject& root = engine::ui::CreateElement(gameObject().runtime(), "SdkOverlay_" + spec.kind, gameObject());
  root.GetComponent<engine::ui::RectTransform>()->Stretch();
  // The backdrop takes every touch, so nothing below the overlay can be pressed.
  root.AddComponent<engine::ui::Image>().SetColor(Color::Hex("#1d2340e6"));
  AddLabel(root, "SdkTitle", spec.title, {0, 420}, 80);
  if (!spec.detail.empty()) AddLabel(root, "SdkDetail", spec.detail, {0, 260}, 44);
  if (spec.seconds > 0) {
    raw->endsAt = engine::Time::RealTime() + spec.seconds;
    raw->countdown = &AddLabel(root, "SdkCountdown", Countdown(spec.countdownFormat, spec.seconds), {0, 80}, 56);
  }
  buttons.push_back({"SdkCloseButton", "Close", spec.onClose});
  float y = -200;
  for (OverlayButton& entry : buttons) {
    GameObject& object = engine::ui::CreateElement(gameObject().runtime(), entry.name, root);
    Place(object, {0, y}, {640, 150});
    object.AddComponent<engine::ui::Image>().SetColor(Color::Hex("#ff8fb1"));
    auto& button = object.AddComponent<engine::ui::Button>();
    AddLabel(object, entry.name + "Label", entry.label, {0, 0}, 52);
    raw->clicks.push_back(button.onClick.Subscribe([this, raw, onClick = entry.onClick] { Close(*raw, onClick); }));
    y -= 190;
  }
  raw->spec = std::move(spec);
  raw->root = &root;
  _overlays.push_back(std::move(overlay));
  Freeze();
}

std::vector<std::string> LocalSdkHost::OpenOverlays() const {
  std::vector<std::string> kinds;
  for (const auto& overlay : _overlays) kinds.push_back(overlay->spec.kind);
  return kinds;
}

bool LocalSdkHost::CloseTopOverlay() {
  if (_overlays.empty()) return false;
  Overlay& top = *_overlays.back();
  Close(top, top.spec.onClose);
  return true;
}

std::optional<LocalSdk::OverlayState> LocalSdkHost::TopOverlay() const {
  if (_overlays.empty()) return std::nullopt;
  const Overlay& top = *_overlays.back();
  const double left = top.countdown != nullptr ? std::max(0.0, top.endsAt - engine::Time::RealTime()) : 0.0;
  return LocalSdk::OverlayState{top.spec.kind, top.spec.placement, left};
}

void LocalSdkHost::Close(Overlay& overlay, std::function<void()> then) {
  const auto it = std::find_if(_overlays.begin(), _overlays.end(), [&](const auto& o) { return o.get() == &overlay; });
  if (it == _overlays.end()) return;
  const std::unique_ptr<Overlay> closing = std::move(*it);
  _overlays.erase(it);
  closing->root->SetActive(false);
  engine::Destroy(*closing->root);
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
  std::vector<Overlay*> open;
  for (const auto& overlay : _overlays) open.push_back(overlay.get());
  for (Overlay* overlay : open) {
    // A callback of an overlay closed earlier in this pass may have closed this one too.
    const bool stillOpen =
        std::any_of(_overlays.begin(), _overlays.end(), [&](const auto& o) { return o.get() == overlay; });
    if (!stillOpen || overlay->countdown == nullptr) continue;
    const double left = overlay->endsAt - now;
    if (left > 0)
      overlay->countdown->SetText(Countdown(overlay->spec.countdownFormat, left));
    else
      Close(*overlay, overlay->spec.onEnd);
  }
}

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

void LocalSdkHost::SetBannerShown(bool shown) {
  if (shown == BannerShown()) return;
  if (!shown) {
    _banner->SetActive(false);
    engine::Destroy(*_banner);
    _banner = nullptr;
    return;
  }
  GameObject& banner = engine::ui::CreateElement(gameObject().runtime(), "SdkBanner", gameObject());
  auto* rect = banner.GetComponent<engine::ui::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 0});
  rect->SetPivot({0.5f, 0});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta({0, 150});
  banner.AddComponent<engine::ui::Image>().SetColor(Color::Hex("#f4f4f8"));
  AddLabel(banner, "SdkBannerLabel", "Banner ad (local SDK)", {0, 0}, 44).SetColor(Color::Hex("#5a5f7a"));
  // The banner is not an overlay: it is drawn first, so overlays cover it.
  banner.transform().SetSiblingIndex(0);
  _banner = &banner;
}

void LocalSdkHost::OnDestroy() {
  Thaw();
  if (sdk != nullptr) sdk->_host = nullptr;
}

}  // namespace game
