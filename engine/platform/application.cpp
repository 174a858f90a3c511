/*
 * Keeps the process-wide application state in file-level variables that the static methods read
 * and write, so every caller shares one copy. The platform backends push focus and headless state
 * in, and the frame loop polls focus and the quit flag. Addresses take a longer path: they are
 * checked first, then go to the installed opener or, without one, to the platform's own way of
 * opening them.
 */
#include "engine/platform/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web_page.h"
#endif

extern char** environ;

namespace engine {

namespace {
#ifdef NDEBUG
bool gDevelopment = false;
#else
bool gDevelopment = true;
#endif
NetworkReachability gReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
Function<bool(const std::string&)> gOpener;
bool gQuit = false;
// Starts focused, so a first SetFocused(true) counts as no change and raises nothing.
bool gFocused = true;
bool gHeadless = false;
std::filesystem::path gDataPath;

// The size test must come first: std::equal walks the whole prefix and would read past the end of
// a shorter text.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

#ifdef __EMSCRIPTEN__
bool SpawnXdgOpen(const std::string& url) {
  web::OpenInNewTab(url);  // the page's new tab stands in for the desktop's browser
  return true;
}
#else
std::vector<pid_t> gChildren;

// Browsers that xdg-open started keep running; reap the xdg-open processes that already ended.
void ReapFinishedChildren() {
  // With WNOHANG, waitpid gives 0 only while the child still runs; a reaped pid or an error (-1)
  // both drop the entry.
  std::erase_if(gChildren, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool SpawnXdgOpen(const std::string& url) {
  ReapFinishedChildren();
  // Local copies, because argv needs writable char pointers; the address stays one argument
  // whatever characters it holds.
  std::string program = "xdg-open", address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("Application::OpenURL:: xdg-open could not be started for " + url);
    return false;
  }
  // Remembered so that a later call can reap it; until then an ended child stays a zombie.
  gChildren.push_back(pid);
  return true;
}
#endif
}  // namespace

Channel<bool> Application::FocusChanged{"Application.FocusChanged"};

bool Application::IsDevelopmentBuild() { return gDevelopment; }
void Application::SetDevelopmentBuild(bool development) { gDevelopment = development; }
bool Application::IsEditor() { return false; }

NetworkReachability Application::InternetReachability() { return gReachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { gReachability = reachability; }

bool Application::IsOpenableUrl(const std::string& url) {
  std::size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://"))
    schemeLength = 8;
  else if (StartsWithNoCase(url, "http://"))
    schemeLength = 7;
  if (schemeLength == 0 || url.size() == schemeLength) return false;
  // No spaces or control characters: an address, not a sentence or a command line.
  return std::none_of(url.begin(), url.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Application::OpenURL:: refused \"" + url + "\": only http and https addresses open");
    return false;
  }
  Log::Info("Application::OpenURL:: " + url);
  return gOpener ? gOpener(url) : SpawnXdgOpen(url);
}

void Application::SetUrlOpener(Function<bool(const std::string&)> opener) { gOpener = std::move(opener); }

// The flag stays set until ClearQuitRequest, which RunApplication calls before its first frame so
// an earlier quit cannot end a new run.
void Application::Quit() { gQuit = true; }
bool Application::QuitRequested() { return gQuit; }
void Application::ClearQuitRequest() { gQuit = false; }

void Application::LoadScene(const std::string& name) {
  if (!Runtime::HasCurrent()) {
    Log::Error("Application::LoadScene:: no runtime to load \"" + name + "\" into");
    return;
  }
  Runtime::Current().LoadScene(name);
}

bool Application::IsFocused() { return gFocused; }

void Application::SetFocused(bool focused) {
  if (focused == gFocused) return;
  // Stored before the raise, so a listener that asks IsFocused already sees the new state.
  gFocused = focused;
  FocusChanged.Raise(focused);
}

bool Application::IsHeadless() { return gHeadless; }
void Application::SetHeadless(bool headless) { gHeadless = headless; }

const std::filesystem::path& Application::PersistentDataPath() { return gDataPath; }
void Application::SetPersistentDataPath(std::filesystem::path path) { gDataPath = std::move(path); }

}  // namespace engine
