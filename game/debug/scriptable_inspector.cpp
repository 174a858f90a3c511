/*
 * Turns the bound configuration assets into a scrolling list of headings and editable rows. The
 * list's Start visits each asset and gives every row its own VisitedField, whose `text` reads the
 * value and whose `edit` tries to change it. Typing goes through `edit`, and the string it
 * returns, empty on success, decides what the row's details show. The window component shows and
 * hides the view on its Window's events and scrolls by moving the list's anchored position.
 */
#include "game/debug/scriptable_inspector.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/window.h"

namespace game {

namespace {
const engine::Color kDetailInk = engine::Color::Hex("#8a7fa3");
const engine::Color kRefusedInk = engine::Color::Hex("#e0475b");
}  // namespace

// ---- ScriptableInspectorNameWidget

void ScriptableInspectorNameWidget::SetUp(const std::string& name) {
  if (_label != nullptr) _label->SetText(name);
}

// ---- ScriptableInspectorFieldWidget

void ScriptableInspectorFieldWidget::Awake() {
  if (field != nullptr) {
    _subscriptions += field->onValueChanged.Subscribe([this](const std::string& text) { OnValueChanged(text); });
    // Leaving a refused edit shows the value that stayed.
    _subscriptions += field->onEndEdit.Subscribe([this](const std::string&) {
      // `text` is empty until SetUp has run. Restoring without notifying keeps this from counting
      // as another edit.
      if (_targetField.text) field->SetTextWithoutNotify(_targetField.text());
    });
  }
}

void ScriptableInspectorFieldWidget::SetUp(const VisitedField& targetField) {
  _targetField = targetField;
  if (label != nullptr) label->SetText(targetField.name);
  if (field != nullptr) {
    // A notifying setter would send the value just read back through `edit`.
    field->SetTextWithoutNotify(targetField.text());
    // A field without an `edit` callable is read-only.
    field->SetInteractable(static_cast<bool>(targetField.edit));
  }
  ShowDetails();
}

void ScriptableInspectorFieldWidget::OnValueChanged(const std::string& newValue) {
  if (!_targetField.edit) return;
  // Runs at each change of the text, not at its end: for a range of 10 to 50, typing 25 is refused
  // at "2" and accepted at "25".
  _refusal = _targetField.edit(newValue);
  ShowDetails();
}

void ScriptableInspectorFieldWidget::ShowDetails() {
  if (details == nullptr) return;
  // A refusal replaces the details until an edit is accepted.
  if (!_refusal.empty()) {
    details->SetText(_refusal);
    details->SetColor(kRefusedInk);
    return;
  }
  std::string text = _targetField.type;
  if (!_targetField.range.empty()) text += "  " + _targetField.range;
  text += "  " + _targetField.pointer;
  if (!_targetField.edit) text += "  (read-only)";
  details->SetText(text);
  details->SetColor(kDetailInk);
}

// ---- ScriptableInspectorList

engine::GameObject& ScriptableInspectorList::Add(const std::string& prefab, float height) {
  engine::GameObject& row = gameObject().runtime().Instantiate(prefab, &transform());
  if (auto* rect = row.GetComponent<engine::ui::RectTransform>()) {
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    // Rows stack by the height used so far: after a heading of 96 and a field of 104, the next row
    // starts at -200.
    rect->SetAnchoredPosition({0, -_height});
    rect->SetSizeDelta({0, height});
  }
  _height += height;
  return row;
}

void ScriptableInspectorList::DrawFields() {
  const auto* config = gameObject().runtime().container().TryResolve<ScriptableInspectorConfig>();
  if (config == nullptr) return;
  // One set serves all assets, so a shared asset is listed only under the first one that reaches
  // it.
  std::set<const void*> seen;
  for (const InspectedAsset& asset : config->configs) {
    Add(namePrefab, kNameHeight).GetComponent<ScriptableInspectorNameWidget>()->SetUp(asset.name);
    std::string section;
    const FieldVisitor visitor = [&](const VisitedField& visited) {
      // Fields with an empty section stay under the asset's own heading; a change of section adds
      // another.
      if (visited.section != section) {
        section = visited.section;
        Add(namePrefab, kNameHeight).GetComponent<ScriptableInspectorNameWidget>()->SetUp(asset.name + " / " + section);
      }
      auto* widget = Add(fieldPrefab, kFieldHeight).GetComponent<ScriptableInspectorFieldWidget>();
      widget->SetUp(visited);
      // The two vectors grow together, since FindField reads them by the same index.
      _fields.push_back(widget);
      _assetOfField.push_back(asset.name);
    };
    // Caught inside the loop, so a failing asset doesn't stop the ones after it.
    try {
      asset.visit(visitor, seen);
    } catch (const ConfigError& error) {
      // An asset whose checks no longer hold is listed as far as it goes.
      Add(namePrefab, kNameHeight).GetComponent<ScriptableInspectorNameWidget>()->SetUp(error.what());
    }
  }
  // Scroll takes its limit from this height, so it is set once all rows are in.
  if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) rect->SetSizeDelta({0, _height});
}

ScriptableInspectorFieldWidget* ScriptableInspectorList::FindField(const std::string& asset, const std::string& section,
                                                                   const std::string& pointer) const {
  for (std::size_t i = 0; i < _fields.size(); ++i) {
    const VisitedField& target = _fields[i]->Target();
    if (_assetOfField[i] == asset && target.section == section && target.pointer == pointer) return _fields[i];
  }
  return nullptr;
}

// ---- ScriptableInspectorWindow

void ScriptableInspectorWindow::Awake() {
  _parentWindow = gameObject().GetComponent<Window>();
  if (scrollViewObject != nullptr) scrollViewObject->SetActive(false);
  if (_parentWindow == nullptr) return;
  _subscriptions += _parentWindow->Opened.Subscribe([this] { OnWindowOpened(); });
  _subscriptions += _parentWindow->Closed.Subscribe([this] { OnWindowClosed(); });
}

void ScriptableInspectorWindow::OnWindowOpened() {
  if (scrollViewObject != nullptr) scrollViewObject->SetActive(true);
}

void ScriptableInspectorWindow::OnWindowClosed() {
  if (scrollViewObject != nullptr) scrollViewObject->SetActive(false);
}

void ScriptableInspectorWindow::Scroll(float amount) {
  if (content == nullptr || scrollViewObject == nullptr) return;
  const auto* view = scrollViewObject->GetComponent<engine::ui::RectTransform>();
  // A list of 2000 in a view of 1300 leaves 700 to scroll, so a step of 400 from 400 stops at 700.
  // A shorter list gives 0, which also keeps clamp's bounds in order.
  const float room = std::max(0.0f, content->Size().y - (view != nullptr ? view->Size().y : 0.0f));
  const float y = std::clamp(content->AnchoredPosition().y + amount, 0.0f, room);
  content->SetAnchoredPosition({content->AnchoredPosition().x, y});
}

void ScriptableInspectorWindow::Update() {
  if (_parentWindow == nullptr || !_parentWindow->IsOpened() || scrollViewObject == nullptr) return;
  // A positive amount moves the list up and brings later rows into view.
  if (engine::Input::GetKeyDown(engine::KeyCode::Down)) Scroll(kArrowStep);
  if (engine::Input::GetKeyDown(engine::KeyCode::Up)) Scroll(-kArrowStep);
  const auto* view = scrollViewObject->GetComponent<engine::ui::RectTransform>();
  const engine::Vector2 finger = engine::Input::FingerPosition();
  // Only a press that begins inside the view starts a drag, which then lasts until release, even
  // outside it.
  if (engine::Input::FingerBegan()) _dragging = view != nullptr && view->Layout().ContainsScreenPoint(finger);
  if (!engine::Input::FingerHeld()) _dragging = false;
  if (_dragging) {
    const auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    // The first frame is skipped because _lastFingerY still holds a position from before the
    // press. Dividing turns pixels into canvas units: 30 pixels at scale 1.5 move the list by 20.
    if (!engine::Input::FingerBegan()) Scroll((finger.y - _lastFingerY) / scale);
  }
  _lastFingerY = finger.y;
}

}  // namespace game
