// Owned, selected and purchasable tooth and gem skins: the model behind the skin shop. A purchase
// draws a random locked skin, lets the shop's roulette run for 1.5 s, then hands the skin over,
// selects it and has the gold controller charge the price captured when the purchase began. A
// video skin (index 8 of each kind) is unlocked for a watched rewarded video, at no charge. It
// draws nothing itself: the shop widgets listen to its channels and send their requests.
//
// What keeps the balance sound: a purchase starts only when its price is not 0, when no unlock of
// the same kind is in flight, and when AvailableGold (the balance less the prices not yet charged)
// covers it. Ownership and selection keys are written in the frame of the charge, so quitting
// mid-roulette gives nothing away; the in-memory selection switches at once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/channel.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/coroutine.h"

namespace game {

struct SkinsConfig;

enum class SkinKind { Tooth, Gem };
const char* SkinKindName(SkinKind kind);

class SkinsController : public engine::Component {
 public:
  // channels (tooth and gem variants are raised by the same rules)
  // The owned indices: when first enabled and when an unlock completes.
  static inline engine::Channel<const std::vector<int>&> UnlockedTeethSkinsChanged{
      "SkinsController.UnlockedTeethSkinsChanged"};
  static inline engine::Channel<const std::vector<int>&> UnlockedGemsSkinsChanged{
      "SkinsController.UnlockedGemsSkinsChanged"};
  // A purchase began: the roulette runs, the purchase button and the selection marks wait.
  static inline engine::Channel<> ToothSkinUnlockingStarted{"SkinsController.ToothSkinUnlockingStarted"};
  static inline engine::Channel<> GemSkinUnlockingStarted{"SkinsController.GemSkinUnlockingStarted"};
  // An unlock completed: index and the price to charge (0 for the video skin).
  static inline engine::Channel<int, int> ToothSkinUnlocked{"SkinsController.ToothSkinUnlocked"};
  static inline engine::Channel<int, int> GemSkinUnlocked{"SkinsController.GemSkinUnlocked"};
  // The selected skin and its asset: when first enabled, at each stage start, on each selection
  // and when an unlock completes.
  static inline engine::Channel<int, const std::shared_ptr<engine::Material>&> ToothSkinSelected{
      "SkinsController.ToothSkinSelected"};
  // GemSkinSelected carries the gem template's registered name.
  static inline engine::Channel<int, const std::string&> GemSkinSelected{"SkinsController.GemSkinSelected"};
  // The next purchase's price, 0 when nothing is left to buy: when first enabled and after every
  // completed unlock, tooth first.
  static inline engine::Channel<int> ToothSkinPriceChanged{"SkinsController.ToothSkinPriceChanged"};
  static inline engine::Channel<int> GemSkinPriceChanged{"SkinsController.GemSkinPriceChanged"};

  // ---- The channels of one kind, for the views that work for both
  struct KindChannels {
    engine::Channel<const std::vector<int>&>& unlockedChanged;
    engine::Channel<>& unlockingStarted;
    engine::Channel<int, int>& unlocked;
    engine::Channel<int>& priceChanged;
  };
  static KindChannels ChannelsOf(SkinKind kind);
  // Hears the kind's selection channel with the index alone.
  [[nodiscard]] static engine::Subscription SubscribeSelected(SkinKind kind, engine::Function<void(int)> handler);

  // ---- Settings keys
  static constexpr const char* kUnlockedTeethKey = "UnlockedTeeth";
  static constexpr const char* kUnlockedGemsKey = "UnlockedGems";
  static constexpr const char* kSelectedToothKey = "SelectedToothSkin";
  static constexpr const char* kSelectedGemKey = "SelectedGemSkin";
  // How long the roulette runs before a purchased skin is handed over.
  static constexpr float kUnlockSeconds = 1.5f;

  // ---- The one controller and its assets
  // The controller of the scene, set when it is created; null without one.
  static SkinsController* Instance() { return instance; }
  // The balance less the prices of purchases not yet charged: what the purchase buttons, the
  // badge and the controller check a price against.
  static int AvailableGold();
  const std::shared_ptr<engine::Material>& GetCurrentToothMaterial() const;
  const std::string& GetCurrentGemGameobject() const;
  // The colour of the gem spots for the selected tooth skin.
  engine::Color GetCurrentGemSpotColor() const;

  // ---- State, for the shop, tests and the automation driver
  const std::vector<int>& UnlockedSkins(SkinKind kind) const { return LineOf(kind).owned; }
  int SelectedSkin(SkinKind kind) const { return LineOf(kind).current; }
  int CurrentPrice(SkinKind kind) const { return LineOf(kind).cost; }
  bool IsUnlocking(SkinKind kind) const { return LineOf(kind).unlocking.has_value(); }
  int PendingCharges() const;
  int SkinCount(SkinKind kind) const;

  // ---- Lifecycle
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // A purchase or a video unlock between its start and its completion.
  struct Unlock {
    int index;
    int price;              // captured at the start, charged at the completion
    int previousSelection;  // what stays stored until the completion
  };
  // Everything one kind of skin keeps.
  struct Line {
    SkinKind kind;
    const char* ownedKey;
    const char* selectedKey;
    std::vector<int> owned;  // in unlock order; an unlock in flight is already in it
    int current = 0;
    int cost = 0;
    std::optional<Unlock> unlocking;
  };

  static inline SkinsController* instance = nullptr;

  const Line& LineOf(SkinKind kind) const { return kind == SkinKind::Tooth ? _teeth : _gems; }
  Line& LineOf(SkinKind kind) { return kind == SkinKind::Tooth ? _teeth : _gems; }
  const std::vector<std::int32_t>& CostsOf(SkinKind kind) const;

  // loading
  void Load(Line& line);
  // requests
  void OnUnlockRequested(Line& line);
  void OnSelectionRequested(Line& line, int index);
  void OnForAdRequested(Line& line, int index);
  // unlocking
  void UnlockSkin(Line& line, int index, int price);
  engine::Routine DelayedUnlock(Line& line);
  // selection and prices
  void Select(Line& line, int index);
  void DefineSkinsCosts();
  void AnnounceOwned(const Line& line) const;
  void AnnounceSelected(const Line& line) const;
  // storing (the owned list only once no unlock of its kind is in flight)
  void StoreOwned(const Line& line) const;
  void StoreSelections() const;
  int StoredSelection(const Line& line) const;
  bool Owns(const Line& line, int index) const;

  const SkinsConfig* _config = nullptr;
  Line _teeth{SkinKind::Tooth, kUnlockedTeethKey, kSelectedToothKey};
  Line _gems{SkinKind::Gem, kUnlockedGemsKey, kSelectedGemKey};
  bool _firstEnableDone = false;
};

}  // namespace game
