// The addresses the game opens in the system browser. They are settings: these neutral
// placeholders stand until the publisher's own addresses are filled in. Only http and https open.
#pragma once

#include <string>

namespace game {

struct ServiceLinks {
  std::string termsOfUseURL = "https://example.org/smile-studio/terms-of-use";
  std::string privacyPolicyURL = "https://example.org/smile-studio/privacy-policy";
};

// Opens an http or https address; any other is refused with a log line. Returns whether it opened.
bool OpenBrowser(const std::string& url);

}  // namespace game
