// The bot's aim: the logical position it computes puts a real tool's tip on the point, and its
// finger strokes carry the tool there through the drag mapping without ever scrolling at the
// screen's edges or touching the strip that never steers.
#include "game/automation/tool_aim.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60;

TEST(ToolAim, AimedToolPutsItsTipOnThePoint) {
  // A tool rig as the mover builds it, under a parent that is moved and turned, so the aim has to
  // go through the parent's space and agree with the mover's own turn convention.
  engine::Runtime runtime;
  engine::GameObject& parent = runtime.CreateObject("Rig");
  parent.transform().SetPosition({0.3f, -0.2f, 2});
  parent.transform().SetEulerAngles({0, 12, 0});
  engine::GameObject& mover = runtime.CreateObject("Mover", &parent.transform());
  engine::GameObject& tip = runtime.CreateObject("Tip", &mover.transform());
  const ToolReach reach;

  struct Case {
    const char* what;
    Vector2 logical;  // where the tool should end up
  };
  const Case cases[] = {
      {"front of the top jaw", {0, 0.4f}},
      {"far left of the top jaw", {37, 0.45f}},
      {"far right of the bottom jaw", {-36, -0.3f}},
      {"height exactly 0 is the bottom jaw", {10, 0}},
  };
  for (const Case& c : cases) {
    // The point where the tool's tip is at `logical`, in world space.
    const float depth = c.logical.y > 0 ? reach.topTipDepth : reach.botTipDepth;
    mover.transform().SetLocalPosition({0, c.logical.y, reach.pivotDepth});
    mover.transform().SetLocalRotation(engine::AngleAxis(c.logical.x, engine::vec3::up));
    tip.transform().SetLocalPosition({0, 0, depth});
    const Vector3 point = tip.transform().Position();

    const Vector2 aim = LogicalAimAt(parent.transform().InverseTransformPoint(point), reach);
    EXPECT_NEAR(aim.x, c.logical.x, 1e-3f) << c.what;
    EXPECT_NEAR(aim.y, c.logical.y, 1e-5f) << c.what;
    const Vector3 predicted = parent.transform().TransformPoint(TipPositionFor(aim, reach));
    EXPECT_NEAR(glm::distance(predicted, point), 0, 1e-4f) << c.what;
  }
}

TEST(ToolAim, PointOffTheTipRadiusIsAimedAlongItsRay) {
  const ToolReach reach;
  // Twice as far out as the top tip reaches, 20 degrees to the left.
  const Vector3 onArc = TipPositionFor({20, 0.4f}, reach);
  const Vector3 pivot{0, 0.4f, reach.pivotDepth};
  const Vector3 farOut = pivot + (onArc - pivot) * 2.0f;
  EXPECT_NEAR(LogicalAimAt(farOut, reach).x, 20, 1e-3f);
}

// Plays strokes the way the bot does, frame by frame, through the real drag step.
struct StrokeRun {
  Vector2 screen{540, 960};
  ToolDragTuning tuning;  // default speeds and bounds, the camera's edge band of 0.2
  StrokeRun() { tuning.edgeMoveDistance = 0.2f; }

  // Frames until the tool sits on `aim` (or -1), checking every finger point on the way.
  int Reach(Vector2 start, Vector2 aim, const std::string& what) {
    const FingerBox box = SteeringBox(screen, tuning, 0.03f * screen.x);
    ToolDragState state{start, {0, 0}};
    Vector2 finger = RegripPoint(box, FingerDeltaFor(aim - start, screen.y, tuning));
    Vector2 previous = finger;
    for (int frame = 0; frame < 600; ++frame) {
      const Vector2 delta = aim - state.position;
      if (glm::length(delta) < 1e-3f) return frame;
      const FingerStep step = PlanFingerStep(finger, delta, screen, tuning, 1.5f * screen.y * kFrame, box);
      EXPECT_FALSE(InEdgeBand(step.to.x, screen.x, tuning)) << what << " at frame " << frame;
      EXPECT_TRUE(FingerSteers(step.to, screen)) << what << " at frame " << frame;
      state = DragStep(state, previous, step.to, screen, kFrame, tuning);
      previous = finger = step.to;
      if (step.regrip) {
        // A still frame, the lift (no glide: the last step was still), the press somewhere else.
        state = DragStep(state, finger, finger, screen, kFrame, tuning);
        state = GlideStep(state, kFrame, tuning);
        previous = finger = RegripPoint(box, FingerDeltaFor(aim - state.position, screen.y, tuning));
        state = DragStep(state, finger, finger, screen, kFrame, tuning);
        frame += 3;
      }
    }
    return -1;
  }
};

TEST(ToolAim, StrokesCarryTheToolAcrossTheWholeMouth) {
  struct Case {
    const char* what;
    Vector2 from, to;
  };
  const Case cases[] = {
      {"a short nudge", {0, -0.36f}, {1.5f, -0.3f}},
      {"right across the top jaw, several strokes", {-38, 0.4f}, {38, 0.4f}},
      {"left across the bottom jaw", {35, -0.36f}, {-35, -0.36f}},
      {"corner to corner", {-40, -1.5f}, {40, 1.5f}},
  };
  StrokeRun run;
  for (const Case& c : cases) {
    const int frames = run.Reach(c.from, c.to, c.what);
    EXPECT_GE(frames, 0) << c.what << " never arrived";
    // The hand moves at 1.5 screen heights a second; the whole arc is a little over a second.
    EXPECT_LT(frames, 120) << c.what;
  }
}

}  // namespace
}  // namespace game
