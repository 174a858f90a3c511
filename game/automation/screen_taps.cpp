#include "game/automation/screen_taps.h"

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace game {

std::optional<engine::Vector2> TappablePoint(const engine::Runtime& runtime, std::string_view buttonName) {
  std::optional<engine::Vector2> found;
  for (const engine::ui::Canvas* canvas : engine::ui::CanvasesInDrawOrder(runtime))
    canvas->Walk(
        [&](const engine::ui::ElementVisit& visit) {
          if (visit.object.Name() != buttonName || visit.alpha <= 0.01f || !visit.blocksRaycasts) return;
          const auto* button = visit.object.GetComponent<engine::ui::Selectable>();
          if (button == nullptr || !button->IsInteractable()) return;
          const engine::Vector2 centre = visit.layout.ScreenBounds().Center();
          if (engine::ui::EventSystem::TargetAt(runtime, centre) == button) found = centre;
        },
        /*forTouches=*/true);
  return found;
}

}  // namespace game
