/*
 * Turns the network check's channels and the window's two buttons into opening, closing or
 * rewording one window. Opening sets the offline text first, so a failed retry's answer does not
 * carry over to the next showing. Closing goes through one guarded path for the button, the retry
 * and the reconnect.
 */
#include "game/ui/no_internet_window.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/network_check.h"
#include "game/ui/window.h"

namespace game {

void NoInternetWindow::Awake() {
  _window = gameObject().GetComponent<Window>();
  if (closeButton != nullptr) _subscriptions += closeButton->onClick.Subscribe([this] { CloseIfOpen(); });
  if (retryButton != nullptr) _subscriptions += retryButton->onClick.Subscribe([this] { Retry(); });
  NetworkCheck& network = *NetworkCheck::Instance();
  // Both channels lead to Open, so a refused feature while the window is already up puts the
  // offline text back over a retry's answer.
  _subscriptions += network.ShowNoInternetMessage.Subscribe([this] { Open(); });
  _subscriptions += network.Disconnected.Subscribe([this] { Open(); });
  _subscriptions += network.Connected.Subscribe([this] { CloseIfOpen(); });
}

void NoInternetWindow::Open() {
  SetMessage(kOfflineText);
  _window->Open();
}

void NoInternetWindow::CloseIfOpen() {
  // The first online frame reports Connected too; a closed window must not report Closed again.
  if (_window->IsOpened()) _window->Close();
}

void NoInternetWindow::Retry() {
  if (NetworkCheck::Instance()->HasInternetConnection())
    CloseIfOpen();
  else
    SetMessage(kStillOfflineText);
}

void NoInternetWindow::SetMessage(const char* text) {
  if (message != nullptr) message->SetText(text);
}

}  // namespace game
