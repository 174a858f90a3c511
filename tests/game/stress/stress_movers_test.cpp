/*
 * Checks the three movers that turn face parts: jaw and neck shake with the stress level, and the
 * uvula swings on its own timer. The level arrives through LevelChanged, is limited by the mover's
 * maximum and is turned into a rotation on the next step. Jaw and neck share one time-based noise
 * and differ in the amplitudes they take from the bound FacesConfig. The tests step the runtime by
 * hand and compare angles in degrees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/runtime.h"
#include "game/client/jaw_stress_mover.h"
#include "game/client/neck_stress_mover.h"
#include "game/client/stress_controller.h"
#include "game/client/uvula_mover.h"
#include "game/config/faces_config.h"
#include "game/tools/tool.h"

namespace game {
namespace {

// How far a node's local rotation is from no rotation, in degrees.
float TurnDegrees(const engine::Transform& node) { return engine::Angle(node.LocalRotation(), engine::Identity()); }

class StressMoversFixture : public ::testing::Test {
 protected:
  // The four amplitudes all differ, so a swapped axis or a mover reading the other's values shows.
  // Each neck value is half the jaw's, which the neck test relies on.
  void SetUp() override {
    auto faces = std::make_shared<FacesConfig>();
    faces->maxJawPositionChangeHorizontal = 6;
    faces->maxJawPositionChangeVertical = 4;
    faces->maxNeckRotationChangeHorizontal = 3;
    faces->maxNeckRotationChangeVertical = 2;
    _runtime.container().BindInstance(faces);
  }

  template <typename Mover>
  Mover& MoverWithMax(float maxStress) {
    auto& mover = _runtime.CreateObject("Mover").AddComponent<Mover>();
    mover.SetMaxStressLevel(maxStress);
    return mover;
  }

  engine::Runtime _runtime;
};

TEST_F(StressMoversFixture, JawShakesWithStressButNeverBeyondTheStageLevel) {
  auto& jaw = MoverWithMax<JawStressMover>(1);
  StressController::LevelChanged.Raise(0);
  _runtime.Step(0.3f);
  EXPECT_NEAR(TurnDegrees(jaw.transform()), 0, 1e-3f) << "no stress, no shake";

  // Full stress on a stage whose level is 0.5: the shake stays within half the amplitudes.
  jaw.SetMaxStressLevel(0.5f);
  float largest = 0;
  // Three seconds of samples. The shake varies with time, so a single frame could be near 0 or far
  // from its peak.
  for (int i = 0; i < 60; ++i) {
    StressController::LevelChanged.Raise(1);
    _runtime.Step(0.05f);
    const engine::Vector3 euler = jaw.transform().LocalEulerAngles();
    // Euler angles may come back as 358 for a turn of -2; DeltaAngle brings them to the signed
    // form that the bounds need.
    const float x = engine::mathf::DeltaAngle(0, euler.x), y = engine::mathf::DeltaAngle(0, euler.y);
    EXPECT_LE(std::abs(x), 0.5f * 6 + 1e-3f);
    EXPECT_LE(std::abs(y), 0.5f * 4 + 1e-3f);
    largest = std::max(largest, std::abs(x));
  }
  // Without a lower bound a jaw that stands still would pass the checks above.
  EXPECT_GT(largest, 0.3f) << "the stress shows";

  // The clamped level is kept: raising the maximum again shows 0.5 until a new level arrives.
  jaw.SetMaxStressLevel(1);
  // No level is raised before this step, so the mover can only use what it kept: the 1 that was
  // cut to 0.5 on arrival.
  _runtime.Step(0.05f);
  // The shake depends on the time since the start, so the expected rotation must be computed from
  // the clock as it stands after the step.
  const auto now = static_cast<float>(engine::Time::SinceStart());
  EXPECT_NEAR(engine::Angle(jaw.transform().LocalRotation(), StressMover::ShakeRotation(0.5f, 6, 4, now)), 0, 1e-3f);
}

TEST_F(StressMoversFixture, NeckTurnsWithItsOwnSmallerAmplitudes) {
  auto& jaw = MoverWithMax<JawStressMover>(1);
  auto& neck = MoverWithMax<NeckStressMover>(1);
  for (int i = 0; i < 20; ++i) {
    StressController::LevelChanged.Raise(1);
    _runtime.Step(0.05f);
    const engine::Vector3 jawEuler = jaw.transform().LocalEulerAngles();
    const engine::Vector3 neckEuler = neck.transform().LocalEulerAngles();
    // The same noise drives both, scaled by their amplitudes: the neck's are half the jaw's.
    EXPECT_NEAR(engine::mathf::DeltaAngle(0, neckEuler.x) * 2, engine::mathf::DeltaAngle(0, jawEuler.x), 1e-2f);
    EXPECT_NEAR(engine::mathf::DeltaAngle(0, neckEuler.y) * 2, engine::mathf::DeltaAngle(0, jawEuler.y), 1e-2f);
  }
}

TEST_F(StressMoversFixture, UvulaSwingsAroundItsStartAndFasterWhileAToolWorks) {
  engine::GameObject& node = _runtime.CreateObject("Uvula");
  // The start rotation is set before the mover is added, as the swing is measured around it.
  node.transform().SetEulerAngles({10, 20, 0});
  auto& uvula = node.AddComponent<UvulaMover>();
  uvula.amplitudeMultiplier = 1.5f;

  _runtime.Step(0.1f);  // the timer moves 3 x 0.1 = 0.3 radians
  // sin(0.3) x 2 x 1.5 is about 0.89 degrees on x; y keeps its 20.
  EXPECT_NEAR(engine::mathf::DeltaAngle(10, node.transform().EulerAngles().x), std::sin(0.3f) * 2 * 1.5f, 1e-3f);
  EXPECT_NEAR(node.transform().EulerAngles().y, 20, 1e-3f);

  Tool::Working.Raise(true);
  _runtime.Step(0.1f);  // then 15 x 0.1 = 1.5 more
  // The timer adds up, 0.3 + 1.5 = 1.8, so a change of speed carries on from the current phase
  // instead of jumping. The turn is now about 2.92 degrees.
  EXPECT_NEAR(engine::mathf::DeltaAngle(10, node.transform().EulerAngles().x), std::sin(1.8f) * 2 * 1.5f, 1e-3f);
}

}  // namespace
}  // namespace game
