/*
 * Keeps the owned skins, the selection and the next price for teeth and gems, each in its own
 * Line, and runs purchases, video unlocks and selections through the same code for both. Awake
 * loads the lines from the settings store, and the first OnEnable announces them. An unlock is
 * entered in the line at once, but it is stored and charged only when its coroutine finishes.
 * Until then its price counts as promised gold, and the store keeps the earlier selection.
 */
#include "game/economy/skins_controller.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/function.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/config/skins_config.h"
#include "game/economy/gem_skin_widget.h"
#include "game/economy/gold_controller.h"
#include "game/economy/tooth_skin_widget.h"
#include "game/economy/unlock_gem_skin_button.h"
#include "game/economy/unlock_tooth_skin_button.h"
#include "game/services/rv_utils.h"
#include "game/stages/stages_controller.h"

namespace game {

namespace {

constexpr int kVideoSkin = SkinsConfig::kVideoSkin;

// The whole piece has to be a number: "3" gives 3, while "3a", " 3" and a number too big for an
// int give nothing.
std::optional<int> ParseIndex(std::string_view piece) {
  int value = 0;
  const auto result = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (result.ec != std::errc() || result.ptr != piece.data() + piece.size()) return std::nullopt;
  return value;
}

// The form Load reads back: {0, 3, 8} becomes "0;3;8".
std::string Joined(const std::vector<int>& indices) {
  std::string text;
  for (int index : indices) text += (text.empty() ? "" : ";") + std::to_string(index);
  return text;
}

}  // namespace

const char* SkinKindName(SkinKind kind) { return kind == SkinKind::Tooth ? "tooth" : "gem"; }

SkinsController::KindChannels SkinsController::ChannelsOf(SkinKind kind) {
  if (kind == SkinKind::Tooth)
    return {UnlockedTeethSkinsChanged, ToothSkinUnlockingStarted, ToothSkinUnlocked, ToothSkinPriceChanged};
  return {UnlockedGemsSkinsChanged, GemSkinUnlockingStarted, GemSkinUnlocked, GemSkinPriceChanged};
}

// The two selection channels carry different second values, a material or a string; the wrapper
// drops them so that a handler shared by both kinds needs only the index.
engine::Subscription SkinsController::SubscribeSelected(SkinKind kind, engine::Function<void(int)> handler) {
  if (kind == SkinKind::Tooth)
    return ToothSkinSelected.Subscribe(
        [handler = std::move(handler)](int index, const std::shared_ptr<engine::Material>&) { handler(index); });
  return GemSkinSelected.Subscribe([handler = std::move(handler)](int index, const std::string&) { handler(index); });
}

// With a balance of 500 and a skin of 300 still being unlocked, 200 is left for another purchase.
int SkinsController::AvailableGold() {
  const int pending = instance != nullptr ? instance->PendingCharges() : 0;
  return GoldController::GetCurrentGoldAmount() - pending;
}

const std::shared_ptr<engine::Material>& SkinsController::GetCurrentToothMaterial() const {
  return _config->teethSkins[static_cast<std::size_t>(_teeth.current)];
}

const std::string& SkinsController::GetCurrentGemGameobject() const {
  return _config->gemsSkins[static_cast<std::size_t>(_gems.current)];
}

// Indexed by the selected tooth skin, not the gem: the colour belongs to the tooth the gem sits
// on.
engine::Color SkinsController::GetCurrentGemSpotColor() const {
  return _config->teethSpotColorsForGems[static_cast<std::size_t>(_teeth.current)];
}

int SkinsController::PendingCharges() const {
  int pending = 0;
  for (const Line* line : {&_teeth, &_gems})
    if (line->unlocking) pending += line->unlocking->price;
  return pending;
}

int SkinsController::SkinCount(SkinKind kind) const {
  return static_cast<int>(kind == SkinKind::Tooth ? _config->teethSkins.size() : _config->gemsSkins.size());
}

const std::vector<std::int32_t>& SkinsController::CostsOf(SkinKind kind) const {
  return kind == SkinKind::Tooth ? _config->teethSkinsCosts : _config->gemsSkinsCosts;
}

void SkinsController::Awake() {
  instance = this;
  // Needed before Load, which checks the stored indices against the configured skin counts.
  _config = &gameObject().runtime().container().Resolve<SkinsConfig>();
  Load(_teeth);
  Load(_gems);
  _subscriptions += UnlockToothSkinButton::UnlockToothSkinRequested.Subscribe([this] { OnUnlockRequested(_teeth); });
  _subscriptions += UnlockGemSkinButton::UnlockGemSkinRequested.Subscribe([this] { OnUnlockRequested(_gems); });
  _subscriptions +=
      ToothSkinWidget::RequestSkinSelected.Subscribe([this](int index) { OnSelectionRequested(_teeth, index); });
  _subscriptions +=
      GemSkinWidget::RequestSkinSelected.Subscribe([this](int index) { OnSelectionRequested(_gems, index); });
  _subscriptions +=
      ToothSkinWidget::RequestSkinUnlockForRV.Subscribe([this](int index) { OnForAdRequested(_teeth, index); });
  _subscriptions +=
      GemSkinWidget::RequestSkinUnlockForRV.Subscribe([this](int index) { OnForAdRequested(_gems, index); });
  // Each stage start repeats both selections, so listeners get the current skins without asking.
  _subscriptions += StagesController::StageStarted.Subscribe([this](int, const StageConfig&) {
    AnnounceSelected(_teeth);
    AnnounceSelected(_gems);
  });
}

void SkinsController::OnEnable() {
  if (_firstEnableDone) return;
  _firstEnableDone = true;
  // Prices come from the owned lists, so this relies on Awake having loaded them.
  DefineSkinsCosts();
  AnnounceOwned(_teeth);
  AnnounceSelected(_teeth);
  AnnounceOwned(_gems);
  AnnounceSelected(_gems);
}

void SkinsController::OnDestroy() {
  // Another controller may have taken the place already; its pointer must stay.
  if (instance == this) instance = nullptr;
}

// ---- loading

void SkinsController::Load(Line& line) {
  const engine::SettingsStore& store = engine::SettingsStore::Instance();
  // With nothing stored, skin 0 is owned from the start.
  const std::string stored = store.GetString(line.ownedKey, "0");
  const int skins = SkinCount(line.kind);
  std::string dropped;
  std::string_view rest = stored;
  // With 10 skins, "0;3;;3;99" loads 0 and 3: the empty piece is passed over silently, while the
  // second 3 and 99 go to the warning.
  while (true) {
    const std::size_t end = rest.find(';');
    const std::string_view piece = rest.substr(0, end);
    if (!piece.empty()) {
      const std::optional<int> index = ParseIndex(piece);
      // An index a shrunk configuration no longer has, or one written twice, would skew the price.
      if (index && *index >= 0 && *index < skins && !Owns(line, *index))
        line.owned.push_back(*index);
      else
        dropped += (dropped.empty() ? "" : ", ") + std::string(piece);
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  if (!dropped.empty())
    engine::Log::Warning("SkinsController::Load:: \"" + std::string(line.ownedKey) + "\" = \"" + stored +
                         "\": dropped " + dropped + " (" + SkinKindName(line.kind) + " skins are 0 to " +
                         std::to_string(skins - 1) + ", each once)");
  const int selected = store.GetInt(line.selectedKey, 0);
  if (Owns(line, selected)) {
    line.current = selected;
  } else {
    engine::Log::Warning("SkinsController::Load:: \"" + std::string(line.selectedKey) +
                         "\" = " + std::to_string(selected) + " is not owned; selecting 0");
    line.current = 0;
  }
}

// ---- requests

void SkinsController::OnUnlockRequested(Line& line) {
  // One purchase of a kind at a time, and only one the gold not yet promised to another covers.
  if (line.unlocking || line.cost == 0 || AvailableGold() < line.cost) return;
  // The video skin is never drawn, as it is unlocked only through its own request.
  std::vector<int> candidates;
  for (int index = 0; index < SkinCount(line.kind); ++index)
    if (index != kVideoSkin && !Owns(line, index)) candidates.push_back(index);
  if (candidates.empty()) return;
  const int drawn = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  UnlockSkin(line, drawn, line.cost);
}

void SkinsController::OnSelectionRequested(Line& line, int index) {
  // A skin being unlocked is already in the owned list, so ownership alone does not show that it
  // is paid for.
  const bool paidFor = Owns(line, index) && !(line.unlocking && line.unlocking->index == index);
  if (!paidFor) {
    engine::Log::Warning(std::string("SkinsController::OnSkinSelectionRequested:: ") + SkinKindName(line.kind) +
                         " skin " + std::to_string(index) + " is not owned; the selection stays");
    return;
  }
  Select(line, index);
  StoreSelections();
  engine::SettingsStore::Instance().Save();
}

void SkinsController::OnForAdRequested(Line& line, int index) {
  if (index != kVideoSkin || index >= SkinCount(line.kind) || Owns(line, index) || line.unlocking) return;
  const SkinKind kind = line.kind;
  // The video may end after this scene is gone: the reward goes to whichever controller is there.
  RVUtils::TryShow([kind] {
    // Both the controller and the line are looked up again here, because a line reference kept
    // from the request could belong to a destroyed controller.
    if (instance == nullptr) return;
    Line& target = instance->LineOf(kind);
    // Checked a second time, since the skin may have been gained or another unlock begun while the
    // video played.
    if (!instance->Owns(target, kVideoSkin) && !target.unlocking) instance->UnlockSkin(target, kVideoSkin, 0);
  });
}

// ---- unlocking

void SkinsController::UnlockSkin(Line& line, int index, int price) {
  // The earlier selection has to be taken before current changes below, and the price has to be
  // pending before unlockingStarted is raised, because the shop badge reads AvailableGold in its
  // handler.
  line.unlocking = Unlock{index, price, StoredSelection(line)};
  line.owned.push_back(index);
  line.current = index;
  if (index != kVideoSkin) ChannelsOf(line.kind).unlockingStarted.Raise();
  StartCoroutine(DelayedUnlock(line));
}

// The line is a member of this controller, held by reference across the wait, so the coroutine
// must not outlive the controller.
engine::Routine SkinsController::DelayedUnlock(Line& line) {
  if (line.unlocking->index == kVideoSkin)
    co_await engine::NextFrame{};
  else
    co_await engine::Seconds{kUnlockSeconds};
  // Copied because the reset below destroys the original, while the index and price are still
  // needed.
  const Unlock done = *line.unlocking;
  // Cleared before the charge: with 500 gold and a price of 300, listeners to the new balance of
  // 200 would otherwise see 300 taken off again. It also lets StoreSelections write the new skin.
  line.unlocking.reset();
  // Written in the frame of the charge, which saves the file.
  StoreOwned(line);
  StoreSelections();
  const KindChannels channels = ChannelsOf(line.kind);
  channels.unlockedChanged.Raise(line.owned);
  // GoldController takes the price inside this call.
  channels.unlocked.Raise(done.index, done.price);
  // A video unlock costs 0 and so brings no save from the charge; this one puts it on disk.
  engine::SettingsStore::Instance().Save();
  // Announces whatever is current now, which is the player's own choice if another skin was picked
  // during the wait.
  AnnounceSelected(line);
  DefineSkinsCosts();
}

// ---- selection and prices

void SkinsController::Select(Line& line, int index) {
  line.current = index;
  AnnounceSelected(line);
}

void SkinsController::DefineSkinsCosts() {
  for (Line* line : {&_teeth, &_gems}) {
    // The video skin is left out, so getting it does not move the price: {0, 3, 8} counts 2 and
    // takes the third cost.
    const auto priced = std::count_if(line->owned.begin(), line->owned.end(), [](int i) { return i != kVideoSkin; });
    const std::vector<std::int32_t>& costs = CostsOf(line->kind);
    // A count equal to the list's length wraps round to the first cost. The cost list must not be
    // empty.
    line->cost = costs[static_cast<std::size_t>(priced) % costs.size()];
  }
  // Announced only after both costs are set, so no handler meets one new cost beside an old one.
  ToothSkinPriceChanged.Raise(_teeth.cost);
  GemSkinPriceChanged.Raise(_gems.cost);
}

void SkinsController::AnnounceOwned(const Line& line) const { ChannelsOf(line.kind).unlockedChanged.Raise(line.owned); }

void SkinsController::AnnounceSelected(const Line& line) const {
  if (line.kind == SkinKind::Tooth)
    ToothSkinSelected.Raise(line.current, GetCurrentToothMaterial());
  else
    GemSkinSelected.Raise(line.current, GetCurrentGemGameobject());
}

// ---- storing

void SkinsController::StoreOwned(const Line& line) const {
  engine::SettingsStore::Instance().SetString(line.ownedKey, Joined(line.owned));
}

// Writes both kinds even when one changed; a kind in the middle of an unlock is covered by
// StoredSelection.
void SkinsController::StoreSelections() const {
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetInt(_teeth.selectedKey, StoredSelection(_teeth));
  store.SetInt(_gems.selectedKey, StoredSelection(_gems));
}

int SkinsController::StoredSelection(const Line& line) const {
  // A skin still in the roulette is not paid for: the store keeps what was selected before it.
  if (line.unlocking && line.current == line.unlocking->index) return line.unlocking->previousSelection;
  // Also reached during an unlock if the player has since picked another skin: that one is paid
  // for and can be stored.
  return line.current;
}

// Counts a skin whose unlock is still running as owned, which keeps it from being added twice.
bool SkinsController::Owns(const Line& line, int index) const {
  return std::find(line.owned.begin(), line.owned.end(), index) != line.owned.end();
}

}  // namespace game
