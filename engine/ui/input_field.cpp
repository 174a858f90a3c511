/*
 * Runs the editing of one line of text: selecting the field gives it focus, and while focused
 * Update appends the frame's typed text, then applies Backspace, raises the change event and last
 * looks at Return. Show is the single place that copies the state into the text, caret and
 * placeholder, so code that changes the text or focus ends up calling it. Losing focus by
 * deselection, disabling, Return or becoming non-interactable goes through DeactivateInputField,
 * which raises the end event once per edit.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"

namespace engine::ui {

namespace {
constexpr double kCaretBlinkSeconds = 0.5;

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Writes the code point in one to four bytes, six bits to each continuation byte: U+00E9 becomes
// C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}
}  // namespace

bool InputField::Accepts(ContentType type, const std::string& current, char32_t c) {
  if (c < 0x20 || c == 0x7F) return false;  // control characters never go into a single line
  switch (type) {
    case ContentType::Standard:
      return true;
    case ContentType::Alphanumeric:
      return IsDigit(c) || IsLetter(c);
    case ContentType::IntegerNumber:
      return IsDigit(c) || (c == U'-' && current.empty());
    case ContentType::DecimalNumber:
      if (c == U'.') return current.find('.') == std::string::npos;
      return IsDigit(c) || (c == U'-' && current.empty());
  }
  return false;
}

void InputField::SetText(const std::string& text) {
  // Setting the same text again raises nothing, so a handler that writes the value back does not
  // loop.
  if (text == _text) return;
  SetTextWithoutNotify(text);
  onValueChanged.Raise(_text);
}

// Neither the content type nor the character limit is applied to text set from code.
void InputField::SetTextWithoutNotify(const std::string& text) {
  _text = text;
  Show();
}

void InputField::SetTextComponent(Text* text) {
  _textComponent = text;
  Show();
}

void InputField::ActivateInputField() {
  if (_focused || !IsInteractable()) return;
  _focused = true;
  _caretSince = Time::RealTime();
  Show();
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Focus is cleared before the event, so a handler that ends editing again returns at the check
  // above.
  _focused = false;
  Show();
  onEndEdit.Raise(_text);
}

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

bool InputField::Append(const std::string& typed) {
  bool changed = false;
  // The limit counts decoded characters, not bytes, so an accented letter uses up one.
  std::size_t length = DecodeUtf8(_text).size();
  for (char32_t c : DecodeUtf8(typed)) {
    if (_characterLimit > 0 && length >= static_cast<std::size_t>(_characterLimit)) break;
    // Each character is tested against the text grown so far, and a refused one is skipped without
    // ending the loop: "1.2.3" typed into an empty decimal field leaves "1.23".
    if (!Accepts(_contentType, _text, c)) continue;
    AppendUtf8(_text, c);
    ++length;
    changed = true;
  }
  return changed;
}

void InputField::Update() {
  Selectable::Update();
  if (!_focused) return;
  if (!IsInteractable()) return DeactivateInputField();
  bool changed = Append(Input::TextThisFrame());
  for (KeyCode key : Input::KeysDownThisFrame()) {
    if (key == KeyCode::Backspace && !_text.empty()) {
      PopLastUtf8(_text);
      changed = true;
    }
  }
  if (changed) {
    // Restarting the blink keeps the caret visible right after an edit.
    _caretSince = Time::RealTime();
    onValueChanged.Raise(_text);
  }
  // Checked after the edits, so text typed in the same frame is included and onValueChanged comes
  // before onEndEdit.
  if (Input::GetKeyDown(KeyCode::Return)) return DeactivateInputField();
  // Needed on frames without edits too, since the caret blinks with time.
  Show();
}

void InputField::Show() {
  if (_textComponent) {
    _textComponent->SetText(_text);
    // The cycle lasts one second, with the caret shown in its first half.
    const double blink = std::fmod(Time::RealTime() - _caretSince, 2 * kCaretBlinkSeconds);
    _textComponent->SetCaretVisible(_focused && blink < kCaretBlinkSeconds);
  }
  if (_placeholder) _placeholder->SetEnabled(_text.empty() && !_focused);
}

}  // namespace engine::ui
