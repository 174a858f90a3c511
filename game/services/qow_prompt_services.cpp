/*
 * Puts the publisher SDK's privacy, rating and promotion prompts behind checks made here: the
 * consent value, marks in SettingsStore and the network. Both rating Show overloads store the
 * callback first, then either run it at once or go through RequestRateUs, which runs it ahead of
 * the pop-up.
 */
#include "game/services/qow_prompt_services.h"

#include <exception>

#include "engine/core/function.h"
#include "engine/store/settings_store.h"
#include "game/services/network_check.h"

namespace game {

// ---------------------------------------------------------------------------------- privacy

void QoWPrivacyService::Awake() { _sdk = FindPublisherSdk(*this, "QoWPrivacyService"); }

bool QoWPrivacyService::ShouldShowPrivacyPolicyOption() {
  if (_sdk == nullptr) return false;
  try {
    const int consent = _sdk->ConsentValue();
    // Other values, 0 among them, hide the option.
    return consent == 1 || consent == 2;
  } catch (const std::exception&) {
    return false;
  }
}

void QoWPrivacyService::ShowPrivacySettings() {
  if (_sdk != nullptr) _sdk->ShowPrivacySettings();
}

// ---------------------------------------------------------------------------------- rating

void QoWRateUsService::Awake() { _sdk = FindPublisherSdk(*this, "QoWRateUsService"); }

void QoWRateUsService::Show(engine::Function<void()> callback) {
  Callback = std::move(callback);
  if (!IsNeverRateUs())
    RequestRateUs();
  else
    CallBack();
}

void QoWRateUsService::Show(int level, engine::Function<void()> callback) {
  Callback = std::move(callback);
  // The order matters: IsRateUsAvailable marks the level as a side effect, so it must not run when
  // the never-rate key is present.
  if (!IsNeverRateUs() && IsRateUsAvailable(level))
    RequestRateUs();
  else
    CallBack();
}

void QoWRateUsService::RequestRateUs() {
  if (!UseRateUs) return;
  // The caller's action runs first, so it neither waits for the pop-up nor depends on an SDK being
  // there.
  CallBack();
  if (_sdk != nullptr) _sdk->ShowRatingPopup();
}

bool QoWRateUsService::IsRateUsAvailable(int level) {
  if (IsShownOnLevel(level)) return false;
  // Level 3 is stored as "rateUsShownLevel3" = 1, so the next call for level 3 returns false.
  engine::SettingsStore::Instance().SetInt(kShownLevelKeyPrefix + std::to_string(level), 1);
  return true;
}

bool QoWRateUsService::IsShownOnLevel(int level) const {
  const auto stored = engine::SettingsStore::Instance().TryGetInt(kShownLevelKeyPrefix + std::to_string(level));
  return stored.has_value() && *stored == 1;
}

bool QoWRateUsService::IsNeverRateUs() const { return engine::SettingsStore::Instance().HasKey(NEVER_RATE_USE_KEY); }

// ---------------------------------------------------------------------------------- more apps

void QoWMoreAppsService::Awake() { _sdk = FindPublisherSdk(*this, "QoWMoreAppsService"); }

bool QoWMoreAppsService::IsMoreAppsReady() {
  return NetworkCheck::Instance()->HasInternetConnection() && _sdk != nullptr && _sdk->IsPromotionReady();
}

void QoWMoreAppsService::Show(const std::string& moreAppsLocation, engine::Function<void()> onClose) {
  if (IsMoreAppsReady()) {
    // IsMoreAppsReady is true only with a non-null _sdk, so the pointer needs no second test.
    _sdk->ShowPromotion(moreAppsLocation, std::move(onClose));
    return;
  }
  NetworkCheck::Instance()->ShowNoInternetConnectionMessage();
}

}  // namespace game
