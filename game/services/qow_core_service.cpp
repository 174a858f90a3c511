/*
 * Forwards core calls to the publisher SDK found in Awake; without one, setup does nothing and the
 * other calls answer false.
 */
#include "game/services/qow_core_service.h"

namespace game {

void QoWCoreService::Awake() { _sdk = FindPublisherSdk(*this, "QoWCoreService"); }

void QoWCoreService::Initialize() {
  if (_sdk != nullptr) _sdk->SetupCore();
}

bool QoWCoreService::IsCoreServiceReady() { return _sdk != nullptr && _sdk->CoreObjectExists(); }

bool QoWCoreService::HandleBackPress() { return _sdk != nullptr && _sdk->HandleBackPress(); }

}  // namespace game
