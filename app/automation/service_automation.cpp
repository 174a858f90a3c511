#include "app/automation/service_automation.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/automation/automation_driver.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/text.h"
#include "game/automation/screen_taps.h"
#include "game/config/features_list_config.h"
#include "game/services/sdk/local_sdk.h"
#include "game/ui/window.h"

namespace app {

using nlohmann::json;

namespace {

// game::StartGameButton -> "StartGameButton": the last of the names a class's mangled name is
// made of ("N4game15StartGameButtonE"). Read here rather than by the C++ library's demangler,
// which would weigh more in the page than all of this file; a class template or a class local to a
// function keeps its mangled name.
std::string TypeName(engine::Component& component) {
  const std::string_view mangled = engine::MangledClassName(component);
  std::string_view rest = mangled, last;
  const bool nested = rest.starts_with('N');
  if (nested) rest.remove_prefix(1);
  std::size_t length = 0;
  // Each pass reads a decimal length, then that many characters. "N4game15StartGameButtonE" loses
  // its N, gives "game", then "StartGameButton", and stops at "E", where no number can be read.
  for (std::from_chars_result read;
       (read = std::from_chars(rest.data(), rest.data() + rest.size(), length)).ec == std::errc();) {
    rest.remove_prefix(static_cast<std::size_t>(read.ptr - rest.data()));
    // Without this check a length beyond the remaining text would make remove_prefix below overrun
    // the view.
    if (length == 0 || length > rest.size()) return std::string(mangled);
    last = rest.substr(0, length);
    rest.remove_prefix(length);
  }
  // Only a name used up completely counts: "E" must remain after a nested name, nothing after a
  // plain one. Other leftovers, such as template arguments, give back the whole mangled name.
  return !last.empty() && rest == (nested ? "E" : "") ? std::string(last) : std::string(mangled);
}

// The object's own name or one of its components' type names.
bool Names(const engine::GameObject& object, std::string_view name) {
  if (object.Name() == name) return true;
  for (const auto& component : object.Components())
    if (TypeName(*component) == name) return true;
  return false;
}

// Down on one frame, up on the next, as a quick tap.
AutomationDriver::Waiter Tap(engine::Vector2 at) {
  // The counter is shared, so copies of the waiter continue one tap instead of each starting over.
  // The first call presses, the second releases and the third reports the end, so the release also
  // gets a turn before the next command.
  auto step = std::make_shared<int>(0);
  return [at, step] {
    switch ((*step)++) {
      case 0:
        engine::Input::PressFinger(at);
        return false;
      case 1:
        engine::Input::ReleaseFinger();
        return false;
      default:
        return true;
    }
  };
}

AutomationDriver::Waiter TapCommand(const ScriptCommand& command, AutomationDriver& driver) {
  const std::string name = command.args.at("button").get<std::string>();
  const game::ButtonTap tap = game::CheckButtonTap(driver.runtime(), name, Names);
  if (tap.verdict == game::ButtonTap::Verdict::Refused) {
    driver.Error(command.line, tap.refusal);
    // A refused tap never touches the input, and its waiter is over at once.
    return [] { return true; };
  }
  json line = {{"line", command.line}, {"tap", name}};
  // A shielded tap is still carried out; "blocked" is present only in this case.
  if (tap.verdict == game::ButtonTap::Verdict::Shielded) line["blocked"] = true;
  driver.Emit(line);
  return Tap(tap.point);
}

json SdkAnswer(const engine::Runtime& runtime, const game::LocalSdk& sdk) {
  json answer = {{"overlays", sdk.OpenOverlays()},
                 {"banner", runtime.Find("SdkBanner") != nullptr},
                 {"online", sdk.Settings().online},
                 {"overlay", nullptr}};
  // "overlay" stays null when nothing is open. Seconds are rounded to hundredths: 2.347 becomes
  // 234.7, then 235, then 2.35.
  if (const auto top = sdk.TopOverlay())
    answer["overlay"] = {
        {"kind", top->kind}, {"placement", top->placement}, {"seconds_left", std::round(top->secondsLeft * 100) / 100}};
  return answer;
}

json AnalyticsAnswer(const game::LocalSdk& sdk) {
  json events = json::array();
  // Each event is kept as JSON text; parsing it puts objects in the answer rather than quoted
  // strings.
  for (const std::string& line : sdk.SentEvents()) events.push_back(json::parse(line));
  return events;
}

json FeaturesAnswer(const game::FeaturesListConfig& features) {
  json answer = json::object();
  // A FeatureId listed twice is asked about once, since the value comes from the id and not from
  // the entry.
  for (const auto& entry : features.featuresList)
    if (!answer.contains(entry.FeatureId)) answer[entry.FeatureId] = features.IsFeatureEnabled(entry.FeatureId);
  return answer;
}

json WindowsAnswer(const engine::Runtime& runtime) {
  json names = json::array();
  for (const game::Window* window : runtime.FindObjectsOfType<game::Window>()) {
    // A window inside a closed one (a tab of a closed shop) is not on screen.
    bool shown = window->IsOpened();
    // Climbs through all parents, passing over those without a Window, and stops at the first
    // closed one. An open tab in a closed shop starts as shown and turns false at the shop.
    for (const engine::Transform* above = window->transform().Parent(); shown && above != nullptr;
         above = above->Parent())
      if (const auto* outer = above->gameObject().GetComponent<game::Window>()) shown = outer->IsOpened();
    if (shown) names.push_back(window->gameObject().Name());
  }
  return names;
}

// One optional argument per settings key, each checked by the settings' own reader.
CommandArguments SdkArguments() {
  CommandArguments rules;
  for (const std::string& key : game::LocalSdkSettingKeys())
    rules.args.push_back(ArgumentRule::Optional(key, [key](const json& value) -> std::string {
      game::LocalSdkSettings scratch;
      try {
        game::ApplyLocalSdkSettings(json{{key, value}}, scratch);
      } catch (const game::LocalSdkSettingsError& error) {
        return error.what();
      }
      return {};
    }));
  return rules;
}

AutomationDriver::Waiter SdkCommand(const ScriptCommand& command, AutomationDriver& driver, game::LocalSdk& sdk) {
  json changes = command.args;
  // "cmd" is part of the arguments but is not a settings key, so it must go before the rest is
  // applied.
  changes.erase("cmd");
  // Starting from the current settings keeps every key the line leaves out.
  game::LocalSdkSettings settings = sdk.Settings();
  game::ApplyLocalSdkSettings(changes, settings);  // every key was checked when the line was read
  sdk.ChangeSettings(std::move(settings));
  driver.Emit({{"line", command.line}, {"sdk", changes}});
  return [] { return true; };
}

CommandArguments AdArguments() {
  ArgumentRule action = ArgumentRule::Of("action", ArgumentRule::Kind::Text);
  action.check = [](const json& value) -> std::string {
    return value == "watch" || value == "close" ? "" : "\"action\" is \"watch\" or \"close\"";
  };
  return {{action}};
}

// "watch" sits the ad out to its end; "close" taps its close button as a player would.
AutomationDriver::Waiter AdCommand(const ScriptCommand& command, AutomationDriver& driver, game::LocalSdk& sdk) {
  const auto top = sdk.TopOverlay();
  const std::string action = command.args.at("action").get<std::string>();
  if (!top || (top->kind != "interstitial" && top->kind != "rewarded")) {
    driver.Error(command.line, top ? "the \"" + top->kind + "\" overlay is not an ad" : "no ad is shown");
    return [] { return true; };
  }
  // Written before the close button is checked, so a refused close gives this line and then an
  // error.
  driver.Emit({{"line", command.line}, {"ad", action}, {"kind", top->kind}});
  if (action == "close") {
    const game::ButtonTap close = game::CheckButtonTap(driver.runtime(), game::kAdCloseButton, Names);
    if (close.verdict == game::ButtonTap::Verdict::Refused) {
      driver.Error(command.line, close.refusal);
      return [] { return true; };
    }
    return Tap(close.point);
  }
  // The end is seen by count, not by identity: with two overlays open, the wait lasts until fewer
  // than two are.
  const std::size_t open = sdk.OpenOverlays().size();
  return [&sdk, open] { return sdk.OpenOverlays().size() < open; };
}

CommandArguments SdkShowArguments() {
  ArgumentRule screen = ArgumentRule::Of("screen", ArgumentRule::Kind::Text);
  screen.check = [](const json& value) -> std::string {
    // A name added here also needs a branch in SdkShowCommand, whose last else treats whatever
    // remains as a promotion.
    for (const char* known : {"interstitial", "rewarded", "rating", "privacy", "promotion"})
      if (value == known) return "";
    return "\"screen\" is \"interstitial\", \"rewarded\", \"rating\", \"privacy\" or \"promotion\"";
  };
  return {{screen, ArgumentRule::Of("placement", ArgumentRule::Kind::Text, "Script")}};
}

// Opens one of the stand-in's screens as the game would, for testers who need one now; how it
// ended is written as a line of its own.
AutomationDriver::Waiter SdkShowCommand(const ScriptCommand& command, AutomationDriver& driver, game::LocalSdk& sdk) {
  const std::string screen = command.args.at("screen").get<std::string>();
  const std::string placement = command.args.at("placement").get<std::string>();
  // The line number and screen are copied because the closing callback can run after the command
  // is gone; the driver is held by reference and must still exist then.
  const int line = command.line;
  // The result is true or false for a rewarded video and null for an interstitial or promotion.
  // The rating and privacy calls take no callback, so they write no closing line.
  const auto ended = [&driver, line, screen](json result) {
    driver.Emit({{"line", line}, {"sdk_closed", screen}, {"result", std::move(result)}});
  };
  if (screen == "interstitial")
    sdk.ShowInterstitial(placement, [ended] { ended(nullptr); });
  else if (screen == "rewarded")
    sdk.ShowRewardedVideo(placement, [ended](bool watched) { ended(watched); });
  else if (screen == "rating")
    sdk.ShowRatingPopup();
  else if (screen == "privacy")
    sdk.ShowPrivacySettings();
  else
    sdk.ShowPromotion(placement, [ended] { ended(nullptr); });
  // Over at once, with the screen possibly still open, so that a following "ad" line can act on
  // it.
  return [] { return true; };
}

}  // namespace

nlohmann::json ElementAnswer(const engine::Runtime& runtime, const std::string& name) {
  const std::optional<game::ShownElement> element = game::FindShownElement(runtime, name);
  // An element not shown but present under the canvases answers with "active" false; an unknown
  // name answers null.
  if (!element)
    return game::ExistsUnderCanvases(runtime, name, Names) ? json{{"name", name}, {"active", false}} : json();
  // The text may sit on a child, as a button's label does; without one, "text" is null.
  const auto* text = element->object->GetComponentInChildren<engine::ui::Text>();
  const engine::Vector2 centre = element->screen.Center();
  return {{"name", name},
          {"active", true},
          {"text", text != nullptr ? json(text->GetText()) : json()},
          {"opacity", std::round(element->Opacity() * 1000) / 1000},
          {"interactable", element->Pressable()},
          {"center", {std::round(centre.x), std::round(centre.y)}}};
}

void AddServiceCommands(AutomationDriver& driver, engine::Runtime& runtime, const game::content::LaunchedGame& game) {
  // The handlers keep plain references to these two objects and do not extend their lives.
  game::LocalSdk& sdk = *game.sdk;
  const game::FeaturesListConfig& features = *game.features;
  driver.AddQuery("scene", [&runtime](const json&) { return json(runtime.ActiveScene()); });
  driver.AddQuery("windows", [&runtime](const json&) { return WindowsAnswer(runtime); });
  driver.AddQuery("element",
                  [&runtime](const json& args) { return ElementAnswer(runtime, args.at("name").get<std::string>()); },
                  {{ArgumentRule::Of("name", ArgumentRule::Kind::Text)}});
  driver.AddQuery("sdk", [&runtime, &sdk](const json&) { return SdkAnswer(runtime, sdk); });
  driver.AddQuery("analytics", [&sdk](const json&) { return AnalyticsAnswer(sdk); });
  driver.AddQuery("features", [&features](const json&) { return FeaturesAnswer(features); });
  driver.AddCommand("tap", {{ArgumentRule::Of("button", ArgumentRule::Kind::Text)}}, TapCommand);
  driver.AddCommand("sdk", SdkArguments(),
                    [&sdk](const ScriptCommand& command, AutomationDriver& d) { return SdkCommand(command, d, sdk); });
  driver.AddCommand("sdk_show", SdkShowArguments(), [&sdk](const ScriptCommand& command, AutomationDriver& d) {
    return SdkShowCommand(command, d, sdk);
  });
  driver.AddCommand("ad", AdArguments(),
                    [&sdk](const ScriptCommand& command, AutomationDriver& d) { return AdCommand(command, d, sdk); });
}

}  // namespace app
