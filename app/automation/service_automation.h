// The automation driver's view of the start-up, the screens and the SDK stand-in:
//   tap {"button"}         presses and lifts the finger at the centre of a button (by its object's
//                          name or its component's type name), after checking it can be pressed
//   sdk {settings keys}    changes the stand-in's settings, the same keys as --sdk
//   ad {"action"}          "watch" waits for the shown ad's end, "close" taps its close button
//   sdk_show {"screen", "placement"}  opens one of the stand-in's screens as the game would
//   query scene | windows | element {"name"} | sdk | analytics | features
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/content/startup_scene.h"

namespace engine {
class Runtime;
}

namespace app {

class AutomationDriver;

// The "element" query's answer: the named element's text, opacity, interactable, active and
// centre; {"name", "active": false} when it is hidden; null when there is none.
nlohmann::json ElementAnswer(const engine::Runtime& runtime, const std::string& name);

// `runtime` and `game` must outlive the driver.
void AddServiceCommands(AutomationDriver& driver, engine::Runtime& runtime, const game::content::LaunchedGame& game);

}  // namespace app
