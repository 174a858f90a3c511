// What the web target asks of the page around the canvas (web/index.html and web/pre.js): the
// first-frame mark, the canvas's place, fullscreen, the back button, saves to the browser's
// storage, downloads, new tabs and the vibration motor. Only built for the web.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/store/atomic_file.h"

namespace engine::web {

// Sets the page's first-frame attribute and takes the loading indicator away.
void MarkFirstFrame();
// Tells the page that a script given in its address ended, and with which exit code.
void MarkScriptEnded(int exitCode);
// The canvas's top-left in the viewport, CSS pixels.
Vector2 CanvasOrigin();
// Enters or leaves fullscreen; browsers honour it only inside a key press or a click.
void ToggleFullscreen();
// `pressed` runs whenever the phone's back button (the browser's back) is pressed.
void OnBackButton(Function<void()> pressed);

// Copies the data folder to the browser's storage: one copy at a time, another after it when
// asked again meanwhile. Nothing written there persists without one.
void SyncSaves();
// The real disk, except that flushing a folder (the last step of every save) also copies the
// data folder to the browser's storage.
std::shared_ptr<DiskWriter> BrowserStorageDisk();

// Hands a file of the virtual file system to the player as a download.
void OfferDownload(const std::filesystem::path& path);
void OpenInNewTab(const std::string& url);
void Vibrate(int milliseconds);

}  // namespace engine::web
