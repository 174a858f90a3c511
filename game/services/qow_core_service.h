// The core service: sets the SDK up and reports whether its persistent core object exists.
#pragma once

#include "game/services/qow_services.h"

namespace game {

class QoWCoreService : public IQoWCoreService {
 public:
  void Initialize() override;
  bool IsCoreServiceReady() override;
  // The back key: true when the SDK used the press itself. False without an SDK.
  bool HandleBackPress();

  void Awake() override;

 private:
  PublisherSdk* _sdk = nullptr;
};

}  // namespace game
