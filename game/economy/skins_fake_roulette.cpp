/*
 * Keeps the list of skins a purchase may still draw and flickers their highlights while one is
 * under way. Awake fills the list from the config, and the owned indices announced on the kind's
 * channel are taken out of it. The start of a purchase launches the Roulette coroutine, which
 * picks from that same list at every step and remembers the lit cell in _lit, so the next step can
 * put it out.
 */
#include "game/economy/skins_fake_roulette.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "game/config/skins_config.h"

namespace game {

void SkinsFakeRoulette::Awake() {
  const SkinsConfig& config = gameObject().runtime().container().Resolve<SkinsConfig>();
  const std::size_t skins = _kind == SkinKind::Tooth ? config.teethSkins.size() : config.gemsSkins.size();
  for (int index = 0; index < static_cast<int>(skins); ++index)
    if (index != SkinsConfig::kVideoSkin) _toBeUnlockedSkins.push_back(index);
  const SkinsController::KindChannels channels = SkinsController::ChannelsOf(_kind);
  // The message carries the whole owned list, so indices removed earlier come again, and the video
  // skin was never listed; both are skipped.
  _subscriptions += channels.unlockedChanged.Subscribe([this](const std::vector<int>& owned) {
    for (int index : owned)
      if (auto found = std::find(_toBeUnlockedSkins.begin(), _toBeUnlockedSkins.end(), index);
          found != _toBeUnlockedSkins.end())
        _toBeUnlockedSkins.erase(found);
  });
  _subscriptions += channels.unlockingStarted.Subscribe([this] { StartCoroutine(Roulette()); });
  for (std::size_t i = 0; i < rouletteHighlights.size(); ++i) Light(static_cast<int>(i), false);
}

engine::Routine SkinsFakeRoulette::Roulette() {
  // Fourteen lit steps and a dark one, 0.1 s each: it lasts 1.5 s even with nothing to light.
  for (int blinks = kBlinks - 1; blinks >= 0; --blinks) {
    // Off before on: if the same cell is drawn twice running, it must end up lit.
    Light(_lit, false);
    _lit = -1;
    if (blinks > 0 && !_toBeUnlockedSkins.empty()) {
      const int pick = engine::Random::Range(0, static_cast<int>(_toBeUnlockedSkins.size()));
      _lit = _toBeUnlockedSkins[static_cast<std::size_t>(pick)];
      Light(_lit, true);
    }
    co_await engine::Seconds{kBlinkSeconds};
  }
}

void SkinsFakeRoulette::Light(int index, bool on) {
  // A list shorter than the grid lights nothing for the missing cells.
  if (index < 0 || static_cast<std::size_t>(index) >= rouletteHighlights.size()) return;
  if (engine::ui::Image* highlight = rouletteHighlights[static_cast<std::size_t>(index)]; highlight != nullptr)
    highlight->gameObject().SetActive(on);
}

}  // namespace game
