/*
 * Samples reachability and raises a channel only when the connected state flips.
 */
#include "game/services/network_check.h"

#include "engine/platform/application.h"

namespace game {

namespace {
bool Reachable() { return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable; }
}  // namespace

void NetworkCheck::Awake() {
  // False even when the device is online, so the first connected Update raises Connected; starting
  // offline raises nothing.
  _wasConnected = false;
  _isConnected = Reachable();
}

void NetworkCheck::Update() {
  _isConnected = !ForceOff && Reachable();
  if (_isConnected) {
    if (_wasConnected) return;
    Connected.Raise();
    _wasConnected = true;
    return;
  }
  if (_wasConnected) Disconnected.Raise();
  _wasConnected = false;
}

}  // namespace game
