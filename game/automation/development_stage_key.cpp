/*
 * Moves the stage flow on when one key is pressed and shows a pulsing hint for it.
 * AddDevelopmentStageKey creates the component, then BuildHint fills in its two hint pointers.
 * From then on each Update passes the key press to the phase watch before it draws the hint, so
 * the hint follows the phase the watch reports after that press.
 */
#include "game/automation/development_stage_key.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/text.h"

namespace game {

namespace {
// The hint fades in this fast (per second) and breathes gently while it waits.
constexpr float kHintFadeSpeed = 4.0f;
constexpr float kHintPulseSpeed = 3.0f;

void BuildHint(engine::Runtime& runtime, DevelopmentStageKey& key) {
  using engine::Color;
  namespace ui = engine::ui;
  engine::GameObject& canvas = ui::CreateCanvas(runtime, "DevelopmentHintCanvas", 100);
  engine::GameObject& pill = ui::CreateElement(runtime, "Hint", canvas);
  auto& rect = *pill.GetComponent<ui::RectTransform>();
  rect.SetAnchors({0.5f, 0}, {0.5f, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetAnchoredPosition({0, 140});
  rect.SetSizeDelta({860, 150});
  auto& background = pill.AddComponent<ui::Image>();
  background.SetSprite(ui::RoundedRectSprite(128, 128, 60, Color::Hex("#fffaf6"), 6, Color::Hex("#f3b6d3")));
  background.SetType(ui::ImageType::Sliced);
  background.SetRaycastTarget(false);
  key.hintGroup = &pill.AddComponent<ui::CanvasGroup>();
  // Matches _hintAlpha, which also begins at 0, so the pill does not flash before the first fade
  // step.
  key.hintGroup->SetAlpha(0);
  key.hintGroup->SetBlocksRaycasts(false);

  engine::GameObject& label = ui::CreateElement(runtime, "HintText", pill);
  auto& labelRect = *label.GetComponent<ui::RectTransform>();
  labelRect.SetAnchors({0, 0}, {1, 1});
  // The label's anchors span the pill, so this delta is relative to it: 860 - 40 leaves 820 units
  // for the text.
  labelRect.SetSizeDelta({-40, 0});
  key.hintText = &label.AddComponent<ui::Text>();
  key.hintText->SetFontSize(58);
  key.hintText->SetAlignment(ui::TextAnchor::MiddleCenter);
  key.hintText->SetColor(Color::Hex("#6a3f8f"));
  key.hintText->SetRaycastTarget(false);
}
}  // namespace

const char* DevelopmentStageKey::HintFor(StagePhase phase) {
  switch (phase) {
    case StagePhase::Requested:
      return "Press Enter to start";
    case StagePhase::Finished:
      return "Press Enter for the next client";
    default:
      return "";
  }
}

void DevelopmentStageKey::Update() {
  if (engine::Input::GetKeyDown(kKey)) _watch.Advance();
  ShowHint();
}

void DevelopmentStageKey::ShowHint() {
  if (hintGroup == nullptr || hintText == nullptr) return;
  const std::string_view hint = HintFor(_watch.Phase());
  // Kept while it fades out; written only when it changes, not every frame.
  if (!hint.empty() && hintText->GetText() != hint) hintText->SetText(std::string(hint));
  // Unscaled time keeps the hint moving even when the game's time scale is 0.
  const float dt = engine::Time::UnscaledDeltaTime();
  // At 4 per second a full fade takes 0.25 s; a frame of 0.02 s moves the alpha by 0.08.
  _hintAlpha = engine::mathf::MoveTowards(_hintAlpha, hint.empty() ? 0.0f : 1.0f, dt * kHintFadeSpeed);
  _hintClock += dt;
  // Swings between 0.7 and 1.0, so the product below stays within 0..1; one breath lasts about 2.1
  // s.
  const float breathe = 0.85f + 0.15f * std::sin(_hintClock * kHintPulseSpeed);
  hintGroup->SetAlpha(_hintAlpha * breathe);
}

DevelopmentStageKey& AddDevelopmentStageKey(engine::Runtime& runtime) {
  auto& key = runtime.CreateObject("Development Stage Key").AddComponent<DevelopmentStageKey>();
  BuildHint(runtime, key);
  return key;
}

}  // namespace game
