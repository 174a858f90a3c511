/*
 * Flips the reachability value that NetworkCheck reads, so a key press reaches the game by the
 * same path as a real change.
 */
#include "game/services/development_network_key.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace game {

void DevelopmentNetworkKey::Update() {
  if (!engine::Input::GetKeyDown(kKey)) return;
  using engine::NetworkReachability;
  // The state before the switch: both the new value and the log text follow from it.
  const bool online = engine::Application::InternetReachability() != NetworkReachability::NotReachable;
  engine::Application::SetInternetReachability(online ? NetworkReachability::NotReachable
                                                      : NetworkReachability::ReachableViaLocalAreaNetwork);
  engine::Log::Info(online ? "Development:: network switched off" : "Development:: network switched on");
}

}  // namespace game
