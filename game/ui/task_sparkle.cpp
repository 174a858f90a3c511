/*
 * Keeps a fixed pool of star images, made once in Awake and then reused. Burst and the timed
 * emission in Update both go through Launch, which takes the first star that is not alive and
 * resets it. Update ages the living stars and hides those past their lifetime; Pose works out
 * place, scale and opacity from the age alone. Awake has to run first, since with an empty pool
 * Launch does nothing.
 */
#include "game/ui/task_sparkle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

void TaskSparkle::Awake() {
  for (int i = 0; i < poolSize; ++i) {
    engine::GameObject& object = engine::ui::CreateElement(gameObject().runtime(), "Star", gameObject());
    engine::ui::PlaceElement(object, {0, 0}, {size, size});
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    object.SetActive(false);
    _stars.push_back(Star{&image});
  }
}

void TaskSparkle::Burst(int count) {
  for (int i = 0; i < count; ++i) {
    // One slice of the circle per star, with a random shift inside it: for 6 stars a slice is 60
    // degrees and the shift stays under 36, so neighbours keep at least 24 degrees apart.
    const float angle = (static_cast<float>(i) + Draw01() * 0.6f) * 2 * engine::mathf::Pi / static_cast<float>(count);
    const float reach = distance * (0.6f + 0.4f * Draw01());
    Launch({0, 0}, {std::cos(angle) * reach, std::sin(angle) * reach});
  }
}

int TaskSparkle::Alive() const {
  return static_cast<int>(std::count_if(_stars.begin(), _stars.end(), [](const Star& star) { return star.alive; }));
}

void TaskSparkle::Launch(engine::Vector2 from, engine::Vector2 travel) {
  const auto free = std::find_if(_stars.begin(), _stars.end(), [](const Star& star) { return !star.alive; });
  if (free == _stars.end()) return;  // a full pool drops the extra star: nobody counts them
  *free = Star{free->image, from, travel, 0, true};
  free->image->SetColor(engine::Lerp(colorA, colorB, Draw01()));
  free->image->gameObject().SetActive(true);
  // Posed at age 0, where the scale is 0, so a reused star does not show its last pose first.
  Pose(*free);
}

void TaskSparkle::Pose(Star& star) {
  const float t = std::clamp(star.age / lifetime, 0.0f, 1.0f);
  const float out = 1 - (1 - t) * (1 - t);  // quick start, soft landing
  auto* rect = star.image->gameObject().GetComponent<engine::ui::RectTransform>();
  rect->SetAnchoredPosition(star.from + star.travel * out);
  // Zero at both ends of the life and full at a quarter of it: t = 0.25 gives sin(pi / 2) = 1.
  star.image->transform().SetLocalScale(engine::Vector3(std::sin(engine::mathf::Pi * std::sqrt(t))));
  engine::Color color = star.image->GetColor();
  color.a = 1 - t * t;
  star.image->SetColor(color);
}

void TaskSparkle::Update() {
  const float dt = engine::Time::DeltaTime();
  for (Star& star : _stars) {
    if (!star.alive) continue;
    star.age += dt;
    if (star.age >= lifetime) {
      star.alive = false;
      star.image->gameObject().SetActive(false);
    } else {
      Pose(star);
    }
  }
  if (!_playing) {
    // Drops the saved fraction, so the next Play waits a whole interval for its first star.
    _toEmit = 0;
    return;
  }
  // The fraction carries over between frames: at 6 a second a 0.1 s frame adds 0.6, so the second
  // frame reaches 1.2, launches one star and keeps 0.2. A long frame launches several.
  for (_toEmit += dt * emitPerSecond; _toEmit >= 1; _toEmit -= 1) {
    const engine::Vector2 from{(Draw01() - 0.5f) * emitArea.x, (Draw01() - 0.5f) * emitArea.y};
    Launch(from, {0, distance * 0.35f});
  }
}

}  // namespace game
