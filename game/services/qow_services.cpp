/*
 * Looks up the publisher SDK for the services through the owner's runtime container.
 */
#include "game/services/qow_services.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace game {

PublisherSdk* FindPublisherSdk(const engine::Component& owner, const char* ownerName) {
  // TryResolve gives null when nothing is bound, and callers must handle that null.
  PublisherSdk* sdk = owner.gameObject().runtime().container().TryResolve<PublisherSdk>();
  if (sdk == nullptr)
    engine::Log::Error(std::string(ownerName) + ":: no publisher SDK is bound; the service does nothing");
  return sdk;
}

}  // namespace game
