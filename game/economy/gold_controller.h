// The player's gold: the balance, kept in the settings store under "Gold", and the gold of the
// current stage. Every fixed issue pays its income at once (with a floating label asked for), a
// bought skin costs its price, and a watched claim video pays the stage's gold again, two or four
// times over. It draws nothing itself: the labels and the claim button listen to its channels.
#pragma once

#include <cstdint>

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

struct GoldConfig;
struct StageConfig;

class GoldController : public engine::Component {
 public:
  // channels
  // The amount just earned, before the balance changes: a "$" label flies out from the tool.
  static inline engine::Channel<int> RequestFloatingLabel{"GoldController.RequestFloatingLabel"};
  // The new balance: once when first enabled (the stored one), then after every change.
  static inline engine::Channel<int> GoldAmountChanged{"GoldController.GoldAmountChanged"};
  // The gold earned in the stage, whenever a stage finishes, whatever its outcome.
  static inline engine::Channel<int> StageGoldDefined{"GoldController.StageGoldDefined"};
  // After the multiplied reward was added and saved.
  static inline engine::Channel<> GoldDoubled{"GoldController.GoldDoubled"};

  // ---- Settings key
  static constexpr const char* kGoldKey = "Gold";

  // ---- The one controller
  // The cached controller; with none cached, the one in the current scene (cached then); null
  // when the scene has none.
  static GoldController* Instance();
  // The balance of Instance, 0 without a controller: what the skin shop checks a price against.
  static int GetCurrentGoldAmount();

  // ---- State, for tests and the automation driver
  int GoldAmount() const { return _goldAmount; }
  int GoldCollectedInThisStage() const { return _goldCollectedInThisStage; }
  bool IsBonusLevel() const { return _isBonusLevel; }

  // ---- Lifecycle
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // "Gold", with a negative hand-edited value read as 0.
  static int ReadStoredGold();
  // The engraving stage pays its income times the mean accuracy, clamped to 0..1, truncated.
  static int EngravingPay(int income, float accuracy);

  void AddGold(int amount);
  void SpendGold(int amount);
  void MultiplyGoldRequested();
  // Puts the balance in the store; `flush` writes the file at once.
  void StoreGold(bool flush);

  void OnStageSpawnRequested(const StageConfig& config);
  void OnStageStarted() { _goldCollectedInThisStage = 0; }
  void OnStageFinished();
  void OnSkinUnlocked(int cost);
  void OnFocusChanged(bool focused);

  static inline GoldController* _instance = nullptr;

  const GoldConfig* _config = nullptr;
  std::int32_t _goldAmount = 0;
  std::int32_t _goldCollectedInThisStage = 0;  // the base of the reward multiplication
  bool _isBonusLevel = false;                  // of the stage last requested
  bool _firstEnableDone = false;
};

}  // namespace game
