// The gold on screen: the balance at the top that bumps as it changes, the "$" labels that fly out
// from the tool as each issue pays, and the stage-finished screen's reward and claim labels. They
// listen to the gold controller's channels and change only their own picture.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

struct GoldConfig;

class GoldAmountLabel : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

 private:
  static constexpr float _scaleUpAmount = 1.5f;
  static constexpr float _lerpSpeed = 2.0f;
  static constexpr float _bumpDelayTime = 0.01f;
  engine::ui::Text* _label = nullptr;
  bool _firstBumpIgnored = false;
  float _bumpDelayTimer = 0;
  int _currentAmount = 0;
};

// One "$" label: it flies out from where the tool was, stays a moment, then shrinks and flies off
// toward the balance.
class GoldFloatingLabel : public engine::Component {
 public:
  void SetUp(engine::Vector2 startingPosition, int amount);
  bool IsFlying() const { return _flying; }

  void Awake() override;
  void Update() override;

 private:
  const GoldConfig* _config = nullptr;
  engine::ui::RectTransform* _rect = nullptr;
  std::vector<engine::ui::Text*> _labels;  // the figure and any shadow under it
  float _floatTimer = 0;
  engine::Vector2 _floatAnchoredPosition{0, 0};
  engine::Vector2 _finalAnchoredPosition{-500, 1600};
  bool _flying = false;
};

// Sends a "$" label out from the tool for every earning. Its labels are made ahead (so play takes
// no new memory); when all are flying the oldest is sent again. The next stage request puts them
// all away.
class GoldFloatingLabelsSpawner : public engine::Component {
 public:
  // authored: the labels it sends, children of its object
  std::vector<GoldFloatingLabel*> labels;

  void Awake() override;
  void Start() override;

 private:
  static constexpr float _canvasWidth = 1000;
  static constexpr float _canvasHeight = 800;
  void Spawn(int amount);

  engine::Vector2 _toolPosition{0, 0};
  std::size_t _next = 0;
};

// "Reward: $N": the stage's gold, and after a watched claim video that gold three (five) times.
class GoldRewardLabel : public engine::Component {
 public:
  void Awake() override;

 private:
  void Show(int amount);

  engine::ui::Text* _label = nullptr;
  int _goldAmount = 0;
  int _currentMulitpier = 1;
};

// The claim button's text: "Claim x3", or "Claim x5" on a bonus stage.
class DoubleGoldAmountLabel : public engine::Component {
 public:
  void Awake() override;

 private:
  engine::ui::Text* _label = nullptr;
};

}  // namespace game
