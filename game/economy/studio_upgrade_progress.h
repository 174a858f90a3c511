// How far the next studio upgrade is: a bar that grows from 80 to 475 canvas units wide and a
// label with the share in whole percent ("50%"). Both follow ProgressChanged, and one built after
// the controller starts from the progress it holds.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace game {

class StudioUpgradeProgressBarController : public engine::Component {
 public:
  static constexpr float _minSize = 80;
  static constexpr float _maxSize = 475;
  static constexpr float kHeight = 76;
  // The bar's width for points toward a cost.
  static float WidthFor(int points, int cost);

  void Awake() override;

 private:
  void Show(int points, int cost);
};

class StudioUpgradeProgressLabelController : public engine::Component {
 public:
  // The label's text for points toward a cost.
  static std::string TextFor(int points, int cost);

  void Awake() override;

 private:
  void Show(int points, int cost);
};

}  // namespace game
