// The scene side of the local SDK: its own top canvas, real-time timers, and the overlays. While
// a full-screen overlay is up the game is frozen as a phone freezes an app in the background:
// time scale 0, the finger withheld from game code (a held finger reads as lifted once), sound
// paused, and the overlay swallows every touch below it. All is restored when the last one closes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "game/services/sdk/local_sdk.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class LocalSdkHost : public engine::Component {
 public:
  // Canvas sorting order: above every canvas of the game.
  static constexpr int kSortingOrder = 1000;
  static constexpr float kInterstitialSeconds = 3;
  static constexpr float kRewardedSeconds = 5;
  // A rewarded video set to "close" is closed this soon, as an impatient player would.
  static constexpr float kEarlyCloseSeconds = 1;
  // Prompts (rating, privacy, promotion) close themselves when nobody answers.
  static constexpr float kPromptSeconds = 10;

  LocalSdkHost();
  ~LocalSdkHost() override;

  LocalSdk* sdk = nullptr;

  // Runs `action` after `seconds` of real time (0: on the next timed-sequence pass).
  void After(float seconds, engine::Function<void()> action);

  // One full-screen overlay. Its countdown ends it with `onEnd`; its close button and the back key
  // with `onClose`. Either runs once, after the overlay is gone and the game thawed.
  struct OverlayRequest {
    std::string kind;
    std::string title;
    std::string detail;
    float seconds = 0;            // 0: no countdown
    std::string countdownFormat;  // "Closes in %d"
    engine::Function<void()> onEnd;
    engine::Function<void()> onClose;
    std::string placement;  // the ad's placement or the promotion's location; empty for prompts
  };
  struct OverlayButton {
    std::string name;
    std::string label;
    engine::Function<void()> onClick;  // runs after the overlay closed
  };
  void OpenOverlay(OverlayRequest request, std::vector<OverlayButton> buttons = {});
  std::vector<std::string> OpenOverlays() const;
  // The back key: closes the topmost overlay through its onClose. False when none is open.
  bool CloseTopOverlay();
  std::optional<LocalSdk::OverlayState> TopOverlay() const;

  // Development key: switches the device's network on and off.
  static constexpr engine::KeyCode kNetworkKey = engine::KeyCode::F8;

  // The banner strip at the bottom of the screen.
  void SetBannerShown(bool shown);
  bool BannerShown() const { return _banner != nullptr; }

  // lifecycle
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Overlay;
  engine::ui::Button& AddButton(Overlay& overlay, engine::GameObject& parent, const OverlayButton& entry,
                                engine::Vector2 position, bool primary);
  void AddCloseButton(Overlay& overlay, engine::GameObject& parent, engine::Vector2 position, bool onDark);
  void BuildAd(Overlay& overlay, engine::GameObject& root);
  void BuildPrompt(Overlay& overlay, engine::GameObject& root, const std::vector<OverlayButton>& buttons);
  engine::Routine BringUp();
  engine::Routine Delayed(float seconds, engine::Function<void()> action);
  void Close(Overlay& overlay, engine::Function<void()> then);
  void Freeze();
  void Thaw();

  std::vector<std::unique_ptr<Overlay>> _overlays;
  engine::GameObject* _banner = nullptr;
  bool _frozen = false;
  float _savedTimeScale = 1;
  bool _savedAudioPaused = false;
};

}  // namespace game
