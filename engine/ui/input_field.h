// A single-line text input (the debug inspector's fields): pressing it starts editing, typed text
// is appended (filtered by the content type and the length limit), Backspace removes the last
// character, Return or a press elsewhere ends editing. It shows its text through a Text child and
// a placeholder while empty; the text can be set from code without raising the change event.
#pragma once

#include <string>

#include "engine/core/channel.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField : public Selectable {
 public:
  // Raised with the whole text after every edit.
  Channel<const std::string&> onValueChanged{"InputField.onValueChanged"};
  // Raised with the text when editing ends.
  Channel<const std::string&> onEndEdit{"InputField.onEndEdit"};

  // content
  const std::string& GetText() const { return _text; }
  // Replaces the text and raises onValueChanged when it differs.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  ContentType GetContentType() const { return _contentType; }
  void SetContentType(ContentType type) { _contentType = type; }
  // Characters at most; 0 means no limit.
  int CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit) { _characterLimit = limit; }
  // Whether a character may be added at the end of current under the content type.
  static bool Accepts(ContentType type, const std::string& current, char32_t character);

  // parts
  Text* TextComponent() const { return _textComponent; }
  void SetTextComponent(Text* text);
  Graphic* Placeholder() const { return _placeholder; }
  void SetPlaceholder(Graphic* placeholder) { _placeholder = placeholder; }

  // editing
  bool IsFocused() const { return _focused; }
  void ActivateInputField();
  // Ends editing and raises onEndEdit (nothing when not editing).
  void DeactivateInputField();

  void Update() override;
  void OnDisable() override;
  void OnSelect() override;
  void OnDeselect() override { DeactivateInputField(); }

 private:
  // Appends the characters the content type and limit allow; returns whether any was.
  bool Append(const std::string& typed);
  void Show();

  std::string _text;
  Text* _textComponent = nullptr;
  Graphic* _placeholder = nullptr;
  ContentType _contentType = ContentType::Standard;
  int _characterLimit = 0;
  bool _focused = false;
  double _caretSince = 0;
};

}  // namespace engine::ui
