#include "engine/input/input.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
struct FingerEvent {
  enum class Kind { Press, Move, Release } kind;
  Vector2 position;
};

struct InputState {
  // Latched for the current frame.
  bool began = false, held = false, lifted = false;
  Vector2 position{0, 0};
  std::vector<KeyCode> keysDown;
  std::string text;
  // Fed since the last latch.
  std::vector<FingerEvent> pending;
  std::vector<FingerEvent> carried;  // what the latch hands on to the next one; swapped with pending
  std::vector<KeyCode> pendingKeys;
  std::string pendingText;
  // The finger as game code reads it: the latched one, or "up" while withheld.
  bool gameBegan = false, gameHeld = false, gameLifted = false;
  bool withheld = false;
  bool hiddenUntilLift = false;  // a finger down during the withholding stays hidden until it lifts
};
InputState g_input;

constexpr const char* kKeyNames[] = {
    "None",   "Escape", "Return", "Space",  "Backspace", "Tab",    "Left",   "Right",  "Up",     "Down",
    "F1",     "F2",     "F3",     "F4",     "F5",        "F6",     "F7",     "F8",     "F9",     "F10",
    "F11",    "F12",    "Alpha0", "Alpha1", "Alpha2",    "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7",
    "Alpha8", "Alpha9", "A",      "B",      "C",         "D",      "E",      "F",      "G",      "H",
    "I",      "J",      "K",      "L",      "M",         "N",      "O",      "P",      "Q",      "R",
    "S",      "T",      "U",      "V",      "W",         "X",      "Y",      "Z"};
constexpr int kKeyCount = static_cast<int>(sizeof(kKeyNames) / sizeof(kKeyNames[0]));
static_assert(kKeyCount == static_cast<int>(KeyCode::Z) + 1, "every key has a name");
}  // namespace

const char* KeyName(KeyCode key) {
  const int index = static_cast<int>(key);
  return index >= 0 && index < kKeyCount ? kKeyNames[index] : "None";
}

KeyCode KeyFromName(const char* name) {
  for (int i = 1; i < kKeyCount; ++i)
    if (std::strcmp(kKeyNames[i], name) == 0) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

bool Input::FingerBegan() { return g_input.gameBegan; }
bool Input::FingerHeld() { return g_input.gameHeld; }
bool Input::FingerLifted() { return g_input.gameLifted; }
bool Input::RawFingerBegan() { return g_input.began; }
bool Input::RawFingerHeld() { return g_input.held; }
bool Input::RawFingerLifted() { return g_input.lifted; }
void Input::SetFingerWithheld(bool withheld) { g_input.withheld = withheld; }
bool Input::FingerWithheld() { return g_input.withheld; }
Vector2 Input::FingerPosition() { return g_input.position; }
const std::vector<KeyCode>& Input::KeysDownThisFrame() { return g_input.keysDown; }
const std::string& Input::TextThisFrame() { return g_input.text; }

bool Input::GetKeyDown(KeyCode key) {
  // A screen over the game keeps the keys from it too, all but the back key that closes it.
  if (g_input.withheld && key != KeyCode::Escape) return false;
  return std::find(g_input.keysDown.begin(), g_input.keysDown.end(), key) != g_input.keysDown.end();
}

void Input::PressFinger(Vector2 position) { g_input.pending.push_back({FingerEvent::Kind::Press, position}); }
void Input::MoveFinger(Vector2 position) { g_input.pending.push_back({FingerEvent::Kind::Move, position}); }
void Input::ReleaseFinger() { g_input.pending.push_back({FingerEvent::Kind::Release, g_input.position}); }
void Input::PressKey(KeyCode key) { g_input.pendingKeys.push_back(key); }
void Input::TypeText(const std::string& text) { g_input.pendingText += text; }

void Input::Latch() {
  InputState& s = g_input;
  s.began = false;
  s.lifted = false;
  s.carried.clear();
  for (std::size_t i = 0; i < s.pending.size(); ++i) {
    const FingerEvent& event = s.pending[i];
    switch (event.kind) {
      case FingerEvent::Kind::Press:
        if (s.held) break;  // one finger is followed; a second press is ignored
        s.held = true;
        s.began = true;
        s.position = event.position;
        break;
      case FingerEvent::Kind::Move:
        s.position = event.position;
        break;
      case FingerEvent::Kind::Release:
        if (!s.held) break;
        if (s.began) {
          // A tap that began and ended between two frames: the lift shows on the next frame,
          // so every component sees the finger down at least once.
          s.carried.assign(s.pending.begin() + static_cast<std::ptrdiff_t>(i), s.pending.end());
          i = s.pending.size();
          break;
        }
        s.held = false;
        s.lifted = true;
        break;
    }
  }
  // Swapped rather than moved, so the buffers keep their room and a steady frame allocates nothing.
  s.pending.swap(s.carried);
  s.keysDown.swap(s.pendingKeys);
  s.pendingKeys.clear();
  s.text.swap(s.pendingText);
  s.pendingText.clear();
  if (s.withheld || s.hiddenUntilLift) {
    s.gameLifted = s.gameHeld;
    s.gameBegan = s.gameHeld = false;
    s.hiddenUntilLift = s.held;
  } else {
    s.gameBegan = s.began;
    s.gameHeld = s.held;
    s.gameLifted = s.lifted;
  }
}

void Input::Reset() { g_input = InputState{}; }

}  // namespace engine
