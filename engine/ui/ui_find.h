// Finding interface elements by their object's name, as QA scripts and tests drive the game:
// FindButton(runtime, "StartButton")->Click(). Only active objects are searched.
#pragma once

#include <string_view>

#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

// The first active component of type T whose object has this name; nullptr when none has.
template <typename T>
T* FindElement(const Runtime& runtime, std::string_view objectName) {
  for (T* found : runtime.FindObjectsOfType<T>())
    if (found->gameObject().Name() == objectName) return found;
  return nullptr;
}

inline Button* FindButton(const Runtime& runtime, std::string_view name) { return FindElement<Button>(runtime, name); }
inline Toggle* FindToggle(const Runtime& runtime, std::string_view name) { return FindElement<Toggle>(runtime, name); }
inline Text* FindText(const Runtime& runtime, std::string_view name) { return FindElement<Text>(runtime, name); }
inline InputField* FindInputField(const Runtime& runtime, std::string_view name) {
  return FindElement<InputField>(runtime, name);
}

}  // namespace engine::ui
