/*
 * Checks how the camera rig answers the events of the stages and the tools. The tests raise those
 * events directly, run frames until the easing has settled or for a set time, and read the rig's
 * yaw and the field of view and local z of the camera below it. Tool positions turn the rig only
 * between the start and the finish of a stage, so StageStarted has to come before them. Camera
 * settings are changed before the frames that use them.
 */
#include "game/client/camera_controller.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/config/stage_config.h"
#include "game/stages/stages_controller.h"
#include "game/tools/tool.h"
#include "tools_fixture.h"

namespace game {
namespace {

// A rig with the controller and its camera one node below, as the main scene has it.
class CameraControllerTest : public testing_support::ToolsTest {
 protected:
  CameraControllerTest() {
    runtime.Build([&](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
      engine::GameObject& rig = rt.CreateObject("CameraRig");
      lens = &rt.CreateObject("Camera", &rig.transform()).AddComponent<engine::Camera>();
      controller = &rig.AddComponent<CameraController>();
      return rig;
    });
  }
  float Yaw() const {
    // The angle is read in the range up to 360, so a yaw of -45 arrives as 315 and is brought back
    // for the comparisons.
    const float yaw = engine::EulerAngles(controller->transform().LocalRotation()).y;
    return yaw > 180 ? yaw - 360 : yaw;
  }
  void Settle() { Frames(600); }

  StageConfig stage;
  engine::Camera* lens = nullptr;
  CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, DuringAStageTheCameraTurnsInProportionToTheTool) {
  StagesController::StageStarted.Raise(0, stage);
  struct Case {
    float x, yaw;
  };
  // The yaw is (x - 0.5) * 90, with 0.5 as the resting middle: 0.75 gives 22.5.
  const Case cases[] = {{0.75f, 22.5f}, {1, 45}, {0, -45}, {0.5f, 0}};
  for (const Case& c : cases) {
    ToolMover::ToolNormalizedPositionChanged.Raise(c.x, 0.5f);
    Settle();
    EXPECT_NEAR(Yaw(), c.yaw, 0.05f) << "x " << c.x;
  }
}

TEST_F(CameraControllerTest, OutsideAStageToolReportsDoNotMoveTheCamera) {
  ToolMover::ToolNormalizedPositionChanged.Raise(0.9f, 0.5f);
  Settle();
  EXPECT_NEAR(Yaw(), 0, 0.05f) << "the stage request's resets come before the start";

  StagesController::StageStarted.Raise(0, stage);
  ToolMover::ToolNormalizedPositionChanged.Raise(1, 0.5f);
  Frames(10);
  EXPECT_GT(Yaw(), 0) << "it eases, a little every frame";
  StagesController::StageFinished.Raise(0, true, false);
  Settle();
  EXPECT_NEAR(Yaw(), 0, 0.05f) << "back to the middle at the stage's end";
}

TEST_F(CameraControllerTest, TheFieldOfViewNarrowsWhileAToolWorks) {
  camera->focusedFOV = 40;
  Tool::Working.Raise(true);
  Frames(1);
  // The first frame closes 1/32 of the gap of 20, which leads to 59.375.
  EXPECT_NEAR(lens->fieldOfView, 60 - 20 * 2 * testing_support::kFrame, 1e-3f) << "a blend of frame time x 2";
  Settle();
  EXPECT_NEAR(lens->fieldOfView, 40, 0.01f);
  Tool::Working.Raise(false);
  Settle();
  EXPECT_NEAR(lens->fieldOfView, 60, 0.01f);
}

TEST_F(CameraControllerTest, TheCameraWaitsInTheStudioFliesIntoTheMouthAndBacksOutAfterTheFinish) {
  camera->studioDistance = 4;
  camera->shotLerpSpeed = 2;
  camera->finishHoldTime = 1;
  // The camera stands back along negative z, so the sign is turned to give a distance.
  auto back = [&] { return -lens->transform().LocalPosition().z; };
  Frames(1);
  EXPECT_NEAR(back(), 4, 1e-4f) << "between stages the camera stands back in the studio";

  StagesController::StageStarted.Raise(0, stage);
  Frames(1);
  EXPECT_NEAR(back(), 4 * (1 - 2 * testing_support::kFrame), 1e-3f) << "a blend of frame time x 2";
  Settle();
  EXPECT_NEAR(back(), 0, 1e-3f) << "in the mouth, where the camera was authored";

  StagesController::StageFinished.Raise(0, true, false);
  Frames(static_cast<int>(0.9f / testing_support::kFrame));
  EXPECT_NEAR(back(), 0, 1e-3f) << "it holds in the mouth while the teeth sink";
  Settle();
  EXPECT_NEAR(back(), 4, 1e-3f) << "and backs out to the studio";

  StagesController::StageStarted.Raise(0, stage);
  Settle();
  StagesController::StageFinished.Raise(0, false, false);
  StagesController::RequestStageSpawn.Raise(0, stage);
  // In 96 frames at 1/32 of the gap each, the camera gets to about 3.8. After a hold of 1 s it
  // would have had only 32 frames and reached about 2.6, so 3 tells the two apart.
  Frames(static_cast<int>(1.5f / testing_support::kFrame));
  EXPECT_GT(back(), 3) << "a request heads out at once, without the hold";
}

}  // namespace
}  // namespace game
