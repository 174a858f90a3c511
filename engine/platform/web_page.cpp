/*
 * Bridges C++ and the page's JavaScript: the EM_JS functions call hooks on Module or browser APIs,
 * and the engine::web functions wrap them in engine types. Control comes back the other way
 * through smile_back_pressed, which runs the one handler kept in gBackPressed.
 */
#include "engine/platform/web_page.h"

#include <emscripten/emscripten.h>

#include "engine/core/function.h"

namespace {

engine::Function<void()> gBackPressed;

// clang-format off
EM_JS(void, smile_mark_first_frame, (), { Module["smileFirstFrame"](); });
EM_JS(void, smile_mark_script_ended, (int code), { Module["smileScriptEnded"](code); });
EM_JS(double, smile_canvas_left, (), { return Module["canvas"].getBoundingClientRect().left; });
EM_JS(double, smile_canvas_top, (), { return Module["canvas"].getBoundingClientRect().top; });
EM_JS(void, smile_toggle_fullscreen, (), { Module["smileToggleFullscreen"](); });
EM_JS(void, smile_sync_saves, (), { Module["smileSyncSaves"](); });
// Strings cross as addresses in the module's memory, so UTF8ToString must decode them before
// JavaScript can use them.
EM_JS(void, smile_offer_download, (const char* path), { Module["smileOfferDownload"](UTF8ToString(path)); });
EM_JS(void, smile_open_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
// Some browsers have no navigator.vibrate; there the call does nothing.
EM_JS(void, smile_vibrate, (int milliseconds), {
  if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

// The page calls this on the browser's back (web/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void smile_back_pressed() {
  // A back press may come before OnBackButton has set a handler; then nothing runs.
  if (gBackPressed) gBackPressed();
}

namespace engine::web {

void MarkFirstFrame() { smile_mark_first_frame(); }
void MarkScriptEnded(int exitCode) { smile_mark_script_ended(exitCode); }
Vector2 CanvasOrigin() { return {static_cast<float>(smile_canvas_left()), static_cast<float>(smile_canvas_top())}; }
void ToggleFullscreen() { smile_toggle_fullscreen(); }
void OnBackButton(Function<void()> pressed) { gBackPressed = std::move(pressed); }

void SyncSaves() { smile_sync_saves(); }

std::shared_ptr<DiskWriter> BrowserStorageDisk() {
  class BrowserStorage final : public DiskWriter {
   public:
    bool SyncDirectory(const std::filesystem::path& directory, std::string& error) override {
      // The real flush comes first, so a failed one returns its error and starts no copy to the
      // browser's storage.
      if (!DiskWriter::SyncDirectory(directory, error)) return false;
      SyncSaves();
      return true;
    }
  };
  return std::make_shared<BrowserStorage>();
}

void OfferDownload(const std::filesystem::path& path) { smile_offer_download(path.c_str()); }
void OpenInNewTab(const std::string& url) { smile_open_tab(url.c_str()); }
void Vibrate(int milliseconds) { smile_vibrate(milliseconds); }

}  // namespace engine::web
