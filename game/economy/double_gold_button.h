// The stage-finished screen's claim button: after a won (or skipped) stage it offers a rewarded
// video, and a video watched to the end pays the stage's gold again (three times in all, five on a
// bonus stage). It shows only while a video can be offered; a click that finds none after all
// (offline, none ready) hides it instead of leaving it shown and dead. A video closed early makes
// it pressable again.
#pragma once

#include <memory>

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace engine {
struct Sprite;
namespace ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

class DoubleGoldButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> MultiplyGoldRequested{"DoubleGoldButton.MultiplyGoldRequested"};

  // authored
  std::shared_ptr<const engine::Sprite> defaultSprite;
  std::shared_ptr<const engine::Sprite> bonusSprite;

  // Shown when a video can be offered, hidden otherwise; pressable either way.
  void Refresh();
  bool IsShown() const;

  void Awake() override;

 private:
  void SetShown(bool shown);
  void OnClick();

  engine::ui::Button* _button = nullptr;
  engine::ui::Image* _image = nullptr;
  engine::ui::CanvasGroup* _group = nullptr;
};

}  // namespace game
