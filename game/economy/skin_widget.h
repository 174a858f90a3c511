// One cell of a skin shop grid, shared by the tooth and the gem cells (ToothSkinWidget,
// GemSkinWidget): it shows the skin's picture and which of its states holds (locked, locked
// behind a video, owned, selected), and on a click asks to select the skin or, for the locked
// video cell, to unlock it for a rewarded video. It changes no state itself.
#pragma once

#include <vector>

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/economy/skins_controller.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class SkinWidget : public engine::Component {
 public:
  // authored
  int id = 0;                                   // the skin index
  engine::GameObject* lockedState = nullptr;    // shown for a locked skin
  engine::GameObject* lockedAdState = nullptr;  // shown for the locked video skin
  engine::GameObject* unlockedState = nullptr;  // shown for an owned skin
  engine::GameObject* selectedState = nullptr;  // shown for the selected skin
  engine::ui::Image* skinImage = nullptr;       // the skin's picture

  SkinKind Kind() const { return _kind; }
  bool IsUnlocked() const { return _unlocked; }

  void Awake() override;
  void OnEnable() override;

 protected:
  SkinWidget(SkinKind kind, engine::Channel<int>& requestSelected, engine::Channel<int>& requestForVideo)
      : _kind(kind), _requestSelected(requestSelected), _requestForVideo(requestForVideo) {}

 private:
  void OnUnlockedChanged(const std::vector<int>& owned);
  void OnSelected(int index);
  void OnClick();

  SkinKind _kind;
  engine::Channel<int>& _requestSelected;
  engine::Channel<int>& _requestForVideo;
  engine::ui::Button* _button = nullptr;
  bool _unlocked = false;
  bool _pictureShown = false;
};

}  // namespace game
