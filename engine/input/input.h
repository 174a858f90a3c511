// One followed finger and the keys that went down this frame. A backend (mouse, touch), a test, the
// automation driver or the autoplay bot feeds events; the runtime latches them once per frame so
// every component sees the same state for the whole frame. Positions are pixels, origin bottom-left.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class KeyCode {
  None = 0,
  Escape,  // the back key
  Return,
  Space,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
};

const char* KeyName(KeyCode key);
KeyCode KeyFromName(const char* name);  // KeyCode::None when unknown

class Input {
 public:
  // What components read during a frame.
  static bool FingerBegan();   // touched down this frame
  static bool FingerHeld();    // down now (also on the frame it began)
  static bool FingerLifted();  // lifted this frame
  static Vector2 FingerPosition();
  static bool GetKeyDown(KeyCode key);

  // Withholding the finger (an SDK screen covers the game, as a phone backgrounds an app): from the
  // next latch the three finger reads above say "up" (a held finger reads as lifted once) until the
  // finger is lifted after the withholding ends. The event system reads the real finger below.
  // GetKeyDown says no for every key but the back key meanwhile.
  static void SetFingerWithheld(bool withheld);
  static bool FingerWithheld();
  static bool RawFingerBegan();
  static bool RawFingerHeld();
  static bool RawFingerLifted();
  static const std::vector<KeyCode>& KeysDownThisFrame();
  // Text typed this frame (for the debug inspector's text input).
  static const std::string& TextThisFrame();

  // What backends and scripts feed; takes effect at the next frame's latch.
  static void PressFinger(Vector2 position);
  static void MoveFinger(Vector2 position);
  static void ReleaseFinger();
  static void PressKey(KeyCode key);
  static void TypeText(const std::string& text);

  // Runtime side.
  static void Latch();
  static void Reset();
};

}  // namespace engine
