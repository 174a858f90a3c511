// What the game asks of the device it runs on: build flags, network reachability (a switch the
// SDK stand-in and tests control), opening an address in the browser, quitting, focus, the data
// folder and scene loading by name. The backends feed focus and honour the quit request.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/channel.h"
#include "engine/core/function.h"

namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class Application {
 public:
  // build
  // True in debug builds unless set otherwise (a --release-like flag may clear it).
  static bool IsDevelopmentBuild();
  static void SetDevelopmentBuild(bool development);
  // Never true here: there is no editor; kept so game code reads as it was written.
  static bool IsEditor();

  // network
  static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // browser
  // Opens an http or https address with xdg-open (no shell is involved), or in a new tab in the
  // browser build; any other address is refused with a log line. Returns whether it was handed over.
  static bool OpenURL(const std::string& url);
  // Replaces how addresses are opened (tests and the automation driver record them instead).
  // An empty function restores xdg-open.
  static void SetUrlOpener(Function<bool(const std::string& url)> opener);
  static bool IsOpenableUrl(const std::string& url);

  // life
  // Asks the loop to stop after the current frame.
  static void Quit();
  static bool QuitRequested();
  static void ClearQuitRequest();
  // Loads a scene registered with the current runtime, by name (at the end of the frame when
  // asked during one).
  static void LoadScene(const std::string& name);

  // focus: the desktop pauses simulation and sound while the window is in the background
  static bool IsFocused();
  // Raised with the new state whenever focus changes (the audio layer pauses on false).
  static Channel<bool> FocusChanged;

  // target
  // True while the headless target runs: no frame is ever drawn, so procedural art keeps its sizes
  // (layout and touches stay the same) but skips painting its pixels.
  static bool IsHeadless();

  // The folder for settings, analytics, screenshots; the app sets it from --data-dir.
  static const std::filesystem::path& PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);

  // Backend side.
  static void SetFocused(bool focused);
  static void SetHeadless(bool headless);
};

}  // namespace engine
