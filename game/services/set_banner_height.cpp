#include "game/services/set_banner_height.h"

#include <cmath>

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {
constexpr float kBannerPoints = 50;
constexpr float kPointDpi = 160;  // the density at which one point is one pixel
}  // namespace

float SetBannerHeight::GetBannerHeight() { return std::round(engine::Screen::Dpi() * kBannerPoints / kPointDpi); }

void SetBannerHeight::Start() {
  if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>())
    rect->SetSizeWithCurrentAnchors(1, GetBannerHeight());
}

}  // namespace game
