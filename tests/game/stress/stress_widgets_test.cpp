/*
 * Checks the widgets that show stress on screen: the bar, the face, the blinking alert and the
 * group that hides them. The first three listen to LevelChanged and take their colours, faces and
 * thresholds from the bound StressConfig. The group reacts to the stage request instead and looks
 * only at the stage's stress. Bar, face and group answer within the signal, while the alert only
 * switches its state there and changes its colour on the steps that follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/scene/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/client/stress_alert_blink_controller.h"
#include "game/client/stress_bar_controller.h"
#include "game/client/stress_controller.h"
#include "game/client/stress_emoji_controller.h"
#include "game/client/stress_widget_controller.h"
#include "game/config/stage_config.h"
#include "game/config/stress_config.h"
#include "game/stages/stages_controller.h"

namespace game {
namespace {

// A sprite with nothing but a name, which is enough to tell which face was chosen.
std::shared_ptr<const engine::Sprite> NamedSprite(const char* name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

// The on-screen stress widgets on one runtime, each on its own image, with distinct colours and
// faces so every threshold shows.
class StressWidgetsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto config = std::make_shared<StressConfig>();
    config->lowStressColor = {0, 1, 0, 1};
    // The alpha differs from the low colour's as well, so a tint that blends only red and green is
    // caught.
    config->highStressColor = {1, 0, 0, 0.5f};
    config->smallStressValue = 0.3f;
    config->mediumStressValue = 0.7f;
    config->smallStressEmoji = NamedSprite("calm");
    config->mediumStressEmoji = NamedSprite("uneasy");
    config->highStressEmoji = NamedSprite("panicked");
    config->stressAlertValue = 0.8f;
    _config = config.get();
    _runtime.container().BindInstance(config);
  }

  template <typename Widget>
  engine::ui::Image& ImageWith() {
    engine::GameObject& object = _runtime.CreateObject("Widget");
    // The image is added first, so that the widget finds it on its object.
    auto& image = object.AddComponent<engine::ui::Image>();
    object.AddComponent<Widget>();
    return image;
  }

  engine::Runtime _runtime;
  const StressConfig* _config = nullptr;
};

TEST_F(StressWidgetsFixture, BarFillsAndTintsWithTheLevel) {
  engine::ui::Image& bar = ImageWith<StressBarController>();
  struct Case {
    float level;
    engine::Color color;
  };
  // The middle row is the plain blend of both colours: at 0.5 the alpha is 1 + (0.5 - 1) x 0.5 =
  // 0.75.
  const Case cases[] = {{0, {0, 1, 0, 1}}, {0.5f, {0.5f, 0.5f, 0, 0.75f}}, {1, {1, 0, 0, 0.5f}}};
  for (const Case& c : cases) {
    StressController::LevelChanged.Raise(c.level);
    EXPECT_FLOAT_EQ(bar.FillAmount(), c.level);
    EXPECT_NEAR(bar.GetColor().r, c.color.r, 1e-6f) << c.level;
    EXPECT_NEAR(bar.GetColor().g, c.color.g, 1e-6f) << c.level;
    EXPECT_NEAR(bar.GetColor().a, c.color.a, 1e-6f) << c.level;
  }
}

TEST_F(StressWidgetsFixture, EmojiBandsIncludeTheirUpperBounds) {
  engine::ui::Image& face = ImageWith<StressEmojiController>();
  struct Case {
    float level;
    const char* face;
  };
  // 0.3f and 0.7f are the same floats as the thresholds, so these rows hit the bounds exactly;
  // 0.31 and 0.71 lie just beyond them.
  const Case cases[] = {{0, "calm"},      {0.3f, "calm"},      {0.31f, "uneasy"},
                        {0.7f, "uneasy"}, {0.71f, "panicked"}, {1, "panicked"}};
  for (const Case& c : cases) {
    StressController::LevelChanged.Raise(c.level);
    ASSERT_NE(face.GetSprite(), nullptr);
    EXPECT_EQ(face.GetSprite()->name, c.face) << "level " << c.level;
  }
}

TEST_F(StressWidgetsFixture, AlertPulsesFromTheAlertLevelAndFadesBelowIt) {
  engine::ui::Image& alert = ImageWith<StressAlertBlinkController>();
  // Starting from all zeros, the first eased step is simply its share of the target.
  alert.SetColor(engine::Color::Clear());
  auto& blink = *alert.gameObject().GetComponent<StressAlertBlinkController>();

  StressController::LevelChanged.Raise(0.79f);
  EXPECT_FALSE(blink.IsBlinking());
  StressController::LevelChanged.Raise(0.8f);
  EXPECT_TRUE(blink.IsBlinking());

  // While blinking the colour eases toward white at alpha |sin(5 t)|, at 8 per second.
  _runtime.Step(0.05f);
  // One step covers 0.05 x 8 = 0.4 of the way. The target alpha is |sin(0.25)|, about 0.247, which
  // gives about 0.099, while red heads for 1 and reaches 0.4.
  const float expectedAlpha = 0.05f * 8 * std::abs(std::sin(5 * 0.05f));
  EXPECT_NEAR(alert.GetColor().a, expectedAlpha, 1e-5f);
  EXPECT_NEAR(alert.GetColor().r, 0.05f * 8, 1e-5f);
  for (int i = 0; i < 30; ++i) _runtime.Step(0.05f);
  EXPECT_GT(alert.GetColor().a, 0.05f) << "a visible pulse";

  // Below the alert level it fades out at 3 per second.
  StressController::LevelChanged.Raise(0.2f);
  // Read after the signal and before the step, since the pulse makes the starting alpha hard to
  // state as a number.
  const float before = alert.GetColor().a;
  _runtime.Step(0.1f);
  EXPECT_NEAR(alert.GetColor().a, before * (1 - 0.3f), 1e-5f);
  // Each step keeps 0.7 of the alpha, so forty of them leave practically nothing.
  for (int i = 0; i < 40; ++i) _runtime.Step(0.1f);
  EXPECT_LT(alert.GetColor().a, 0.01f);
}

TEST_F(StressWidgetsFixture, TheWidgetHidesForStagesWithoutStress) {
  engine::GameObject& object = _runtime.CreateObject("StressWidget");
  auto& group = object.AddComponent<engine::ui::CanvasGroup>();
  object.AddComponent<StressWidgetController>();
  StageConfig stage;
  // The order hides, shows, hides and shows again, so both changes are seen. The alpha is 1 for
  // 0.5 as well as for 2: it does not scale with the stress.
  for (float stress : {0.0f, 0.5f, 0.0f, 2.0f}) {
    stage.stress = stress;
    StagesController::RequestStageSpawn.Raise(3, stage);
    EXPECT_FLOAT_EQ(group.Alpha(), stress == 0 ? 0.0f : 1.0f) << "stage stress " << stress;
  }
}

}  // namespace
}  // namespace game
