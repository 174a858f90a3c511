/*
 * Drives the two images of the activation circle from one progress channel, each widget finding
 * its image in Awake and then changing it only when progress is raised.
 */
#include "game/tools/tool_activation_timer_widgets.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/tools/tools_controller.h"

namespace game {

namespace {
// The callers keep a null result and test it before each use, so a missing image costs one warning
// at Awake and leaves the widget idle.
engine::ui::Image* FindImage(engine::GameObject& object, const char* widget) {
  auto* image = object.GetComponent<engine::ui::Image>();
  if (!image) engine::Log::Warning(std::string(widget) + ":: no image on \"" + object.Name() + "\"");
  return image;
}
}  // namespace

void ToolActivationTimerBackground::Awake() {
  _image = FindImage(gameObject(), "ToolActivationTimerBackground");
  if (_image) _image->SetEnabled(false);
  _subscriptions +=
      ToolsController::ActivationProgressChanged.Subscribe([this](float p) { OnActivationProgressChanged(p); });
}

void ToolActivationTimerBackground::OnActivationProgressChanged(float progress) {
  // The comparison is exact, so even a progress of 0.01 shows the disc.
  if (_image) _image->SetEnabled(progress != 0);
}

void ToolActivationTimerImage::Awake() {
  _image = FindImage(gameObject(), "ToolActivationTimerImage");
  if (_image) _image->SetFillAmount(0);
  _subscriptions +=
      ToolsController::ActivationProgressChanged.Subscribe([this](float p) { OnActivationProgressChanged(p); });
}

void ToolActivationTimerImage::OnActivationProgressChanged(float progress) {
  if (_image) _image->SetFillAmount(progress);
}

}  // namespace game
