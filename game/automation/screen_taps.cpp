/*
 * Looks up UI elements by name in the current canvas layout and decides whether a finger at a
 * button's centre would press it. FindShown collects the matches and keeps the one Rank puts
 * highest. CheckButtonTap takes that button through its tests in a fixed order, so the first
 * failing test words the refusal, and TappablePoint keeps just the point of a press. Nothing is
 * remembered between calls, so an answer holds only as long as the layout it was read from.
 */
#include "game/automation/screen_taps.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/touch_block.h"

namespace game {

namespace {

// Fainter than this, nobody sees it.
constexpr float kShownOpacity = 0.01f;

// A point a finger can touch: inside the screen, whose far edges are one pixel beyond the last.
bool OnScreen(engine::Vector2 point) {
  const engine::Vector2 screen = engine::ui::Canvas::ScreenSize();
  return point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y;
}

// A finger at the element's centre would press the element's own button.
bool FingerLands(const engine::Runtime& runtime, const ShownElement& element) {
  const auto* button = element.object->GetComponent<engine::ui::Selectable>();
  const engine::Vector2 centre = element.screen.Center();
  // The null test keeps an element without a button from matching a null target, and the screen
  // test comes before the raycast.
  return button != nullptr && OnScreen(centre) && engine::ui::EventSystem::TargetAt(runtime, centre) == button;
}

// How near the element is to taking a press: 0 too faint to see, 1 seen but not pressable, 2
// pressable but not hit at its centre, 3 hit. At opacity 0.005 it is 0, even if a finger would
// reach it.
int Rank(const engine::Runtime& runtime, const ShownElement& element) {
  if (element.Opacity() <= kShownOpacity) return 0;
  if (!element.Pressable()) return 1;
  return FingerLands(runtime, element) ? 3 : 2;
}

std::optional<ShownElement> FindShown(const engine::Runtime& runtime, std::string_view name, NameMatch answersTo,
                                      bool buttonsOnly) {
  std::vector<ShownElement> matches;  // in draw order, the topmost last
  for (const engine::ui::Canvas* canvas : engine::ui::CanvasesInDrawOrder(runtime))
    canvas->Walk(
        [&](const engine::ui::ElementVisit& visit) {
          if (buttonsOnly && visit.object.GetComponent<engine::ui::Selectable>() == nullptr) return;
          if (!answersTo(visit.object, name)) return;
          matches.push_back(
              {&visit.object, visit.layout.ScreenBounds(), visit.alpha, visit.interactable, visit.blocksRaycasts});
        },
        /*forTouches=*/true);
  std::optional<ShownElement> best;
  // Below the lowest rank, so a faint match is still returned when nothing better exists.
  int bestRank = -1;
  // Matches run from bottom to top, so >= hands a tie to the upper one: ranks 2, 3, 3, 1 end with
  // the third.
  for (const ShownElement& element : matches)
    if (const int rank = Rank(runtime, element); rank >= bestRank) {
      best = element;
      bestRank = rank;
    }
  return best;
}

// Depth first through the transforms. The root's own name is not tested, so a canvas does not
// match by itself.
bool ExistsBelow(const engine::Transform& root, std::string_view name, NameMatch answersTo) {
  for (const engine::Transform* child : root.Children())
    if (answersTo(child->gameObject(), name) || ExistsBelow(*child, name, answersTo)) return true;
  return false;
}

ButtonTap Refuse(std::string why) { return {ButtonTap::Verdict::Refused, {0, 0}, std::move(why)}; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

bool HasObjectName(const engine::GameObject& object, std::string_view name) { return object.Name() == name; }

float ShownElement::Opacity() const {
  const auto* graphic = object->GetComponent<engine::ui::Graphic>();
  // Without a graphic the groups' alpha counts alone; alpha 0.5 over a graphic at 0.5 gives 0.25.
  return alpha * (graphic != nullptr ? graphic->GetColor().a : 1.0f);
}

bool ShownElement::Pressable() const {
  const auto* selectable = object->GetComponent<engine::ui::Selectable>();
  return interactable && takesTouches && (selectable == nullptr || selectable->IsInteractable());
}

std::optional<ShownElement> FindShownElement(const engine::Runtime& runtime, std::string_view name,
                                             NameMatch answersTo) {
  return FindShown(runtime, name, answersTo, /*buttonsOnly=*/false);
}

bool ExistsUnderCanvases(const engine::Runtime& runtime, std::string_view name, NameMatch answersTo) {
  for (const engine::ui::Canvas* canvas : engine::ui::CanvasesInDrawOrder(runtime))
    if (ExistsBelow(canvas->gameObject().transform(), name, answersTo)) return true;
  return false;
}

ButtonTap CheckButtonTap(const engine::Runtime& runtime, std::string_view buttonName, NameMatch answersTo) {
  const std::optional<ShownElement> button = FindShown(runtime, buttonName, answersTo, /*buttonsOnly=*/true);
  // No laid-out button answered. The wider search through the object tree separates a name that
  // exists but is not shown from one that is nowhere.
  if (!button)
    return Refuse(ExistsUnderCanvases(runtime, buttonName, answersTo)
                      ? "the button " + Quoted(buttonName) + " is hidden"
                      : "no button " + Quoted(buttonName));
  const engine::Vector2 centre = button->screen.Center();
  // Slid off the screen is as out of sight as faded out.
  if (button->Opacity() <= kShownOpacity || !OnScreen(centre))
    return Refuse("the button " + Quoted(buttonName) + " is hidden");
  if (!button->Pressable()) return Refuse("the button " + Quoted(buttonName) + " is not interactable");
  // Asked before coverage, so that a scene without an event system is not reported as a covered
  // button.
  if (engine::ui::EventSystem::Current() == nullptr) return Refuse("no event system takes taps in this scene");
  if (FingerLands(runtime, *button)) return {ButtonTap::Verdict::Presses, centre, {}};
  const engine::ui::Graphic* top = engine::ui::EventSystem::RaycastTop(runtime, centre);
  // The game's touch shield takes the tap itself: the finger goes down on it and is swallowed.
  if (top != nullptr && top->gameObject().GetComponent<TouchBlock>() != nullptr)
    return {ButtonTap::Verdict::Shielded, centre, {}};
  return Refuse("the button " + Quoted(buttonName) + " is covered" +
                (top != nullptr ? " by " + Quoted(top->gameObject().Name()) : std::string()));
}

std::optional<engine::Vector2> TappablePoint(const engine::Runtime& runtime, std::string_view buttonName) {
  const ButtonTap tap = CheckButtonTap(runtime, buttonName);
  // Shielded carries a point too, but a finger there is swallowed, so it gives nothing, like a
  // refusal.
  if (tap.verdict != ButtonTap::Verdict::Presses) return std::nullopt;
  return tap.point;
}

}  // namespace game
