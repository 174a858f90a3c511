// The live configuration inspector of development builds: the tuning assets the scene bound, each
// under its name, with every field their own readers list (name, type, range, JSON pointer).
// Scalar fields are edited in place through the reader's checks: a value outside its range, or of
// the wrong type, is refused with the reader's reason and the field keeps its value. Lists, colours
// and names of other assets are shown read-only. Edits change the assets in memory for this run
// only; components that copied a value earlier do not see the change.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/di/container.h"
#include "engine/scene/component.h"
#include "game/base/config_reader.h"

namespace engine {
class GameObject;
namespace ui {
class InputField;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class Window;

// ---- What to inspect

// One inspected asset: its name and a visit of its fields (a shared asset already in `seen` is
// left out).
struct InspectedAsset {
  std::string name;
  engine::Function<void(const FieldVisitor& visitor, std::set<const void*>& seen)> visit;
};

template <typename T>
InspectedAsset Inspect(std::string name, std::shared_ptr<T> asset) {
  return {std::move(name),
          [asset](const FieldVisitor& visitor, std::set<const void*>& seen) { VisitFields(*asset, visitor, &seen); }};
}

struct ScriptableInspectorConfig {
  std::vector<InspectedAsset> configs;
};

class ScriptableInspectorInstaller : public engine::Installer {
 public:
  std::shared_ptr<ScriptableInspectorConfig> config = std::make_shared<ScriptableInspectorConfig>();
  void InstallBindings(engine::Container& container) override { container.BindInstance(config); }
};

// ---- Widgets

// A section's heading: an asset's name, or the shared asset one of its fields names.
class ScriptableInspectorNameWidget : public engine::Component {
 public:
  engine::ui::Text* _label = nullptr;
  void SetUp(const std::string& name);
};

// One field: its name and what the reader demands, and an input showing its value.
class ScriptableInspectorFieldWidget : public engine::Component {
 public:
  // ---- Authored
  engine::ui::Text* label = nullptr;
  engine::ui::Text* details = nullptr;  // type, range and pointer; the refusal after a bad edit
  engine::ui::InputField* field = nullptr;

  // Shows the field's value without raising the input's change.
  void SetUp(const VisitedField& targetField);
  // Every edit of the input: applied when the reader takes it, refused (value kept) otherwise.
  void OnValueChanged(const std::string& newValue);
  // The reader's complaint about the last edit; empty when it was applied.
  const std::string& LastRefusal() const { return _refusal; }
  const VisitedField& Target() const { return _targetField; }

  void Awake() override;

 private:
  void ShowDetails();

  VisitedField _targetField;
  std::string _refusal;
};

// The list: on its first frame, a heading per asset and section and a field widget per field.
class ScriptableInspectorList : public engine::Component {
 public:
  static constexpr float kNameHeight = 96;
  static constexpr float kFieldHeight = 104;

  // ---- Authored
  std::string namePrefab;   // template of a heading
  std::string fieldPrefab;  // template of a field row

  void DrawFields();
  float ContentHeight() const { return _height; }
  const std::vector<ScriptableInspectorFieldWidget*>& Fields() const { return _fields; }
  // The row of the field at `pointer` in `section` of the inspected asset `asset`, or nullptr.
  ScriptableInspectorFieldWidget* FindField(const std::string& asset, const std::string& section,
                                            const std::string& pointer) const;

  void Start() override { DrawFields(); }

 private:
  engine::GameObject& Add(const std::string& prefab, float height);

  std::vector<ScriptableInspectorFieldWidget*> _fields;
  std::vector<std::string> _assetOfField;
  float _height = 0;
};

// Shows the scrolling list while its window is open; a drag or the arrow keys scroll it.
class ScriptableInspectorWindow : public engine::Component {
 public:
  static constexpr float kArrowStep = 400;

  engine::GameObject* scrollViewObject = nullptr;
  engine::ui::RectTransform* content = nullptr;  // the list, moved up and down

  void OnWindowOpened();
  void OnWindowClosed();
  // Moves the list by `amount` canvas units (up is positive), within its length.
  void Scroll(float amount);

  void Awake() override;
  void Update() override;

 private:
  Window* _parentWindow = nullptr;
  bool _dragging = false;
  float _lastFingerY = 0;
};

}  // namespace game
