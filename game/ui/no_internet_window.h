// The screen that tells the player the game is offline. It opens when the connection drops and
// whenever a feature that needs the network cannot be served; it closes by its close button, by
// a retry that finds the network back, and by itself once the device is online again. Like every
// window it takes the touches that land on it while open; it pauses nothing.
#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class Window;

class NoInternetWindow : public engine::Component {
 public:
  static constexpr const char* kOfflineText = "Check your Wi-Fi or mobile data, then try again.";
  static constexpr const char* kStillOfflineText = "Still offline. Check your connection and try again.";

  // authored
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Button* retryButton = nullptr;
  // The line under the title; the retry says there when the device is still offline.
  engine::ui::Text* message = nullptr;

  // Closes when the device is online now; otherwise stays open and says so.
  void Retry();

  // lifecycle
  void Awake() override;

 private:
  void Open();
  void CloseIfOpen();
  void SetMessage(const char* text);

  Window* _window = nullptr;
};

}  // namespace game
