/*
 * Hands an address to the engine and returns its result.
 */
#include "game/services/service_links.h"

#include "engine/platform/application.h"

namespace game {

bool OpenBrowser(const std::string& url) { return engine::Application::OpenURL(url); }

}  // namespace game
