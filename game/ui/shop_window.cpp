/*
 * Keeps two arrows, four state markers and two inner windows in step with one flag, so the tabs
 * swap together. Opening the shop is a separate path that leaves the flag alone, which is why the
 * last tab is still there on the next visit. A reference left null just skips its own part.
 */
#include "game/ui/shop_window.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/ui/open_shop_button.h"
#include "game/ui/window.h"

namespace game {

namespace {

void Show(engine::GameObject* state, bool shown) {
  if (state != nullptr) state->SetActive(shown);
}

}  // namespace

void ShopWindow::Awake() {
  _windowCached = gameObject().GetComponent<Window>();
  _subscriptions += OpenShopButton::RequestShopWindow.Subscribe([this] { OnShopWindowRequested(); });
  if (_leftArrowButton != nullptr) _subscriptions += _leftArrowButton->onClick.Subscribe([this] { ShowTeethSet(); });
  if (_rightArrowButton != nullptr) _subscriptions += _rightArrowButton->onClick.Subscribe([this] { ShowGemsSet(); });
}

// Gives the tabs a definite state at start-up, whatever the scene was saved with.
void ShopWindow::Start() { ShowTeethSet(); }

void ShopWindow::OnShopWindowRequested() {
  if (_windowCached != nullptr) _windowCached->Open();
}

void ShopWindow::ShowTeethSet() { ShowSet(false); }

void ShopWindow::ShowGemsSet() { ShowSet(true); }

void ShopWindow::ShowSet(bool gems) {
  _showsGems = gems;
  // The shown tab's own arrow is turned off: with gems false the left one is disabled and the
  // right one enabled, so a click can only ask for the other tab.
  if (_leftArrowButton != nullptr) _leftArrowButton->SetInteractable(gems);
  if (_rightArrowButton != nullptr) _rightArrowButton->SetInteractable(!gems);
  Show(_leftActiveState, !gems);
  Show(_leftInactiveState, gems);
  Show(_rightActiveState, gems);
  Show(_rightInactiveState, !gems);
  Window* shown = gems ? _gemsSetWindow : _teethSetWindow;
  Window* hidden = gems ? _teethSetWindow : _gemsSetWindow;
  if (shown != nullptr) shown->Open();
  if (hidden != nullptr) hidden->Close();
}

}  // namespace game
