// Watches the device's network reachability every frame and reports changes; the ad services ask
// it before they ask the SDK, and the promotion asks it to show the no-internet message.
#pragma once

#include "engine/core/channel.h"
#include "game/services/singleton_create.h"

namespace game {

class NetworkCheck : public SingletonCreate<NetworkCheck> {
 public:
  static constexpr const char* kTypeName = "game::NetworkCheck";

  // channels of this watch
  engine::Channel<> Connected{"NetworkCheck.Connected"};
  // Only after a connected frame.
  engine::Channel<> Disconnected{"NetworkCheck.Disconnected"};
  engine::Channel<> ShowNoInternetMessage{"NetworkCheck.ShowNoInternetMessage"};

  // authored: treat the device as offline
  bool ForceOff = false;

  bool HasInternetConnection() const { return _isConnected; }
  void ShowNoInternetConnectionMessage() { ShowNoInternetMessage.Raise(); }

  // lifecycle: no single-instance check; found or created through Instance().
  void Awake() override;
  void Update() override;

 private:
  bool _isConnected = false;
  bool _wasConnected = false;
};

}  // namespace game
