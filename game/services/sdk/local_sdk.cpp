/*
 * Plays the part of the publisher SDK on the local machine: settings decide which ads are ready,
 * overlays on a LocalSdkHost take the place of ads and prompts, and events go to the log and a
 * file. SetupCore must run first, because overlays, the banner and timers need the host; until
 * then the readiness queries answer false. Consent and the rated mark are loaded in the
 * constructor and saved when they are set. With an empty data folder nothing is read or written.
 */
#include "game/services/sdk/local_sdk.h"

#include <algorithm>
#include <system_error>

#include "engine/core/file.h"
#include "engine/core/function.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/atomic_file.h"
#include "engine/ui/canvas.h"
#include "game/services/sdk/local_sdk_host.h"

namespace game {

namespace {

nlohmann::json ToJson(const KeyValue& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        using V = std::decay_t<decltype(v)>;
        // The empty state std::monostate has no JSON value of its own, so it is mapped to null;
        // the other alternatives convert directly.
        if constexpr (std::is_same_v<V, std::monostate>)
          return nullptr;
        else
          return v;
      },
      value);
}

}  // namespace

LocalSdk::LocalSdk(LocalSdkSettings settings, std::filesystem::path dataFolder)
    : _settings(std::move(settings)), _dataFolder(std::move(dataFolder)) {
  LoadState();
}

LocalSdk::~LocalSdk() {
  // The host sits on a DontDestroyOnLoad object and may outlive this SDK, so its back pointer is
  // cleared rather than left dangling.
  if (_host != nullptr) _host->sdk = nullptr;
}

// For calls that need the host: logs which call came too early and returns null, which the caller
// must test. Readiness queries read _host directly, so polling before SetupCore logs nothing.
LocalSdkHost* LocalSdk::Host(const char* call) const {
  if (_host == nullptr) engine::Log::Error(std::string("LocalSdk::") + call + ":: the SDK is not set up");
  return _host;
}

// ---------------------------------------------------------------------------------- core

void LocalSdk::ApplyReachability() const {
  engine::Application::SetInternetReachability(_settings.online
                                                   ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                   : engine::NetworkReachability::NotReachable);
}

void LocalSdk::ChangeSettings(LocalSdkSettings settings) {
  const bool onlineChanged = settings.online != _settings.online;
  _settings = std::move(settings);
  if (onlineChanged)
    engine::Log::Info(std::string("LocalSdk:: the device is ") + (_settings.online ? "online" : "offline"));
  // Before SetupCore the engine's reachability is left alone; SetupCore applies the current
  // settings itself.
  if (_host != nullptr) ApplyReachability();
}

void LocalSdk::SetupCore() {
  if (_host != nullptr) return;
  ApplyReachability();
  engine::GameObject& object =
      engine::ui::CreateCanvas(engine::Runtime::Current(), kHostObjectName, LocalSdkHost::kSortingOrder);
  engine::DontDestroyOnLoad(object);
  _host = &object.AddComponent<LocalSdkHost>();
  _host->sdk = this;
}

bool LocalSdk::CoreObjectExists() const {
  return engine::Runtime::HasCurrent() && engine::Runtime::Current().Find(kCoreObjectName) != nullptr;
}

bool LocalSdk::HandleBackPress() { return _host != nullptr && _host->CloseTopOverlay(); }

std::vector<std::string> LocalSdk::OpenOverlays() const {
  return _host != nullptr ? _host->OpenOverlays() : std::vector<std::string>{};
}

std::optional<LocalSdk::OverlayState> LocalSdk::TopOverlay() const {
  return _host != nullptr ? _host->TopOverlay() : std::nullopt;
}

// ---------------------------------------------------------------------------------- analytics

std::string LocalSdk::AnalyticsLine(const std::string& eventName, const EventParameters& parameters) {
  // Written by hand to keep the parameters in the order they were given (a repeated key keeps
  // its first place and its last value).
  std::vector<std::pair<std::string, nlohmann::json>> values;
  // Given a: "x", b: "y", a: "z", the result is {"a":"z","b":"y"}.
  for (const auto& parameter : parameters) {
    const auto same =
        std::find_if(values.begin(), values.end(), [&](const auto& kept) { return kept.first == parameter.first; });
    if (same != values.end())
      same->second = ToJson(parameter.second);
    else
      values.emplace_back(parameter.first, ToJson(parameter.second));
  }
  std::string line = R"({"event":)" + nlohmann::json(eventName).dump() + R"(,"parameters":{)";
  // No dumped value ends in '{', so that character is last only before the first pair, where no
  // comma belongs. An empty list gives "parameters":{}.
  for (const auto& [key, value] : values)
    line += (line.back() == '{' ? "" : ",") + nlohmann::json(key).dump() + ':' + value.dump();
  return line + "}}";
}

void LocalSdk::LogEvent(const std::string& eventName, const EventParameters& parameters) {
  const std::string line = AnalyticsLine(eventName, parameters);
  engine::Log::Info("LocalSdk:: analytics " + line);
  _sentEvents.push_back(line);
  if (_dataFolder.empty()) return;
  const std::filesystem::path file = _dataFolder / kAnalyticsFile;
  if (!engine::AppendToFile(file, line + '\n')) {
    // Logs the first failure of a run: three failed writes in a row give one error, and a success
    // re-arms it.
    if (!_analyticsWriteFailing)
      engine::Log::Error("LocalSdk:: cannot append to " + file.string() + "; analytics events are not kept");
    _analyticsWriteFailing = true;
    return;
  }
  _analyticsWriteFailing = false;
}

// Answers through onResult, which is called unchecked and so must not be empty. Without a host it
// runs inside the call and the method returns false; otherwise the answer is scheduled on the host
// and the method returns true. An empty object means no decision: no host, offline or timed out.
bool LocalSdk::RequestDecisionPoint(const std::string& decisionPoint, const KeyValuePairs& /*parameters*/,
                                    DecisionResult onResult, float timeoutSeconds) {
  LocalSdkHost* host = Host("RequestDecisionPoint");
  if (host == nullptr) {
    onResult(decisionPoint, nlohmann::json::object());
    return false;
  }
  if (!_settings.online) {
    host->After(0, [decisionPoint, onResult] { onResult(decisionPoint, nlohmann::json::object()); });
    return true;
  }
  // With a delay of 5 and a timeout of 3, the empty answer comes after 3 seconds; a delay equal to
  // the timeout still gets the full response.
  if (_settings.decision_delay_s > timeoutSeconds) {
    host->After(timeoutSeconds, [decisionPoint, onResult] {
      engine::Log::Warning("LocalSdk:: the decision point " + decisionPoint + " timed out");
      onResult(decisionPoint, nlohmann::json::object());
    });
    return true;
  }
  nlohmann::json response = {{"transactionID", "local"}};
  if (_settings.decision) response["parameters"] = *_settings.decision;
  host->After(_settings.decision_delay_s, [decisionPoint, onResult, response] { onResult(decisionPoint, response); });
  return true;
}

// ---------------------------------------------------------------------------------- ads

bool LocalSdk::IsInterstitialReady() const {
  return _host != nullptr && _settings.online && _settings.interstitial_ready;
}

void LocalSdk::ShowInterstitial(const std::string& placement, engine::Function<void()> onContinue) {
  LocalSdkHost* host = Host("ShowInterstitial");
  if (host == nullptr || !IsInterstitialReady()) {
    engine::Log::Warning("LocalSdk:: no interstitial ready for " + placement);
    // QoWInterstitialsService runs its own callbacks from this one, so skipping it would leave its
    // caller waiting.
    if (onContinue) onContinue();
    return;
  }
  host->OpenOverlay({"interstitial", "Advertisement", "Placement: " + placement, LocalSdkHost::kInterstitialSeconds,
                     "Closes in {}", onContinue, onContinue, placement});
}

bool LocalSdk::IsRewardedVideoReady() const { return _host != nullptr && _settings.online && _settings.rewarded_ready; }

void LocalSdk::ShowRewardedVideo(const std::string& placement, engine::Function<void(bool watched)> onResult) {
  LocalSdkHost* host = Host("ShowRewardedVideo");
  if (host == nullptr || !IsRewardedVideoReady()) {
    engine::Log::Warning("LocalSdk:: no rewarded video ready for " + placement);
    if (onResult) onResult(false);
    return;
  }
  // Turns the one-argument callback into the argument-free actions an overlay takes: report(true)
  // gives an action that calls onResult(true), or does nothing when onResult is empty.
  const auto report = [onResult](bool watched) {
    return [onResult, watched] {
      if (onResult) onResult(watched);
    };
  };
  // With RewardedResult::Close the overlay gets kEarlyCloseSeconds and both actions report false;
  // otherwise it gets kRewardedSeconds and the first action reports true.
  const bool closesEarly = _settings.rewarded_result == RewardedResult::Close;
  host->OpenOverlay({"rewarded", "Rewarded video", "Placement: " + placement,
                     closesEarly ? LocalSdkHost::kEarlyCloseSeconds : LocalSdkHost::kRewardedSeconds, "Reward in {}",
                     report(!closesEarly), report(false), placement});
}

bool LocalSdk::ShowBanner() {
  LocalSdkHost* host = Host("ShowBanner");
  if (host == nullptr) return false;
  host->SetBannerShown(true);
  return true;
}

bool LocalSdk::HideBanner() {
  LocalSdkHost* host = Host("HideBanner");
  if (host == nullptr) return false;
  host->SetBannerShown(false);
  return true;
}

// ---------------------------------------------------------------------------------- rating, privacy, promotion

void LocalSdk::ShowRatingPopup() {
  // _rated is saved with the state, while _ratingShownThisSession lasts as long as this object.
  // Rate and No thanks both set _rated; Later leaves just the session flag, so a new SDK object
  // may ask again.
  if (_rated || _ratingShownThisSession) {
    engine::Log::Info("LocalSdk:: the rating prompt is not shown again");
    return;
  }
  LocalSdkHost* host = Host("ShowRatingPopup");
  if (host == nullptr) return;
  // Set after the host check, so a call before SetupCore does not use up the session's one prompt.
  _ratingShownThisSession = true;
  host->OpenOverlay({"rating", "Enjoying Smile Studio?", "Tell us with a rating", LocalSdkHost::kPromptSeconds, "",
                     nullptr, nullptr, ""},
                    {{"SdkRateButton", "Rate", [this] { MarkRated(); }},
                     {"SdkNoThanksButton", "No thanks", [this] { MarkRated(); }},
                     {"SdkLaterButton", "Later", nullptr}});
}

void LocalSdk::ShowPrivacySettings() {
  LocalSdkHost* host = Host("ShowPrivacySettings");
  if (host == nullptr) return;
  // The stored codes are 2 for personalised, 1 for non-personalised and 0 for no consent.
  host->OpenOverlay({"privacy", "Privacy settings", "Choose how ads may use your data", LocalSdkHost::kPromptSeconds,
                     "", nullptr, nullptr, ""},
                    {{"SdkConsentPersonalisedButton", "Personalised ads", [this] { SetConsent(2); }},
                     {"SdkConsentNonPersonalisedButton", "Non-personalised ads", [this] { SetConsent(1); }},
                     {"SdkConsentDeclineButton", "No consent", [this] { SetConsent(0); }}});
}

bool LocalSdk::IsPromotionReady() const { return _host != nullptr && _settings.online; }

void LocalSdk::ShowPromotion(const std::string& location, engine::Function<void()> onClose) {
  LocalSdkHost* host = Host("ShowPromotion");
  if (host == nullptr) return;
  // onClose fills both action slots and the button, so the caller hears back whichever of them
  // runs.
  host->OpenOverlay({"promotion", "More games for you", "Discover our other games", LocalSdkHost::kPromptSeconds, "",
                     onClose, onClose, location},
                    {{"SdkPromotionPlayButton", "Play now", onClose}});
}

// ---------------------------------------------------------------------------------- own state

void LocalSdk::LoadState() {
  if (_dataFolder.empty()) return;
  const std::filesystem::path file = _dataFolder / kStateFile;
  std::error_code error;
  // A missing file leaves the defaults without a log line, and the error_code overload keeps a
  // file system error from throwing.
  if (!std::filesystem::exists(file, error)) return;
  // With exceptions turned off, bad JSON gives a discarded value; an unreadable file becomes empty
  // text and fails the same way.
  const nlohmann::json state = nlohmann::json::parse(engine::ReadWholeFile(file).value_or(""), nullptr, false);
  // is_object comes first because value() throws on other types. Both keys must have the right
  // type before either is used: {"consent":2} alone is rejected and consent keeps its default.
  if (!state.is_object() || !state.value("consent", nlohmann::json()).is_number_integer() ||
      !state.value("rated", nlohmann::json()).is_boolean()) {
    engine::Log::Error("LocalSdk:: " + file.string() + " is not a valid SDK state; starting from defaults");
    return;
  }
  _consent = state["consent"].get<int>();
  _rated = state["rated"].get<bool>();
}

void LocalSdk::SaveState() {
  if (_dataFolder.empty()) return;
  const nlohmann::json state = {{"consent", _consent}, {"rated", _rated}};
  engine::DiskWriter disk;
  std::string error;
  // A failed write is only logged; the values in memory stay in force.
  if (!engine::WriteFileAtomically(_dataFolder / kStateFile, state.dump(2) + "\n", disk, error))
    engine::Log::Error("LocalSdk:: cannot save its state: " + error);
}

void LocalSdk::SetConsent(int consent) {
  _consent = consent;
  SaveState();
}

void LocalSdk::MarkRated() {
  _rated = true;
  SaveState();
}

}  // namespace game
