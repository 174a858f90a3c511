// The shipped tools against the real mouth: every counted plaque fragment of every tooth is reached
// by a tool standing over that tooth's exposed crown, every position a tool can reach projects its
// tip inside the screen, wherever the camera has turned to follow it and whatever its zoom (the lips
// are not part of this check), no part of a tool's model stands between the camera and the
// point its tip works on, whichever side its head has swapped to, and no face's lips or skin
// hide the tip or the tooth it works on from the camera that follows it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/base/config_reader.h"
#include "game/client/camera_controller.h"
#include "game/client/faces_controller.h"
#include "game/config/camera_config.h"
#include "game/config/tools_config.h"
#include "game/content/client_content.h"
#include "game/issues/plaque/decay.h"
#include "game/issues/plaque/decay_fragment.h"
#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"
#include "game/tools/tool_mover.h"
#include "game/tools/tool_rotation_swapper.h"
#include "game/tools/tools_controller.h"
#include "whole_game_fixture.h"

namespace game {
namespace {

using engine::Vector3;

// Every tool of both shipped sets, by name for the messages.
struct NamedTool {
  std::string name;
  const ToolsConfig* config;
};

std::vector<NamedTool> ShippedTools() {
  // The sets stay alive for the process, like the container keeps them in the game.
  static const ToolsInstaller installer = AssetLoader().Load<ToolsInstaller>(ToolsInstaller::kAsset);
  std::vector<NamedTool> tools;
  for (const auto& [set, name] : {std::pair{installer.configControl, "control"}, {installer.configFast, "fast"}})
    for (int kind = ToInt(ToothIssueDefinition::Plaque); kind <= ToInt(ToothIssueDefinition::ShapeChange); ++kind)
      tools.push_back({std::string(name) + " " + IssueName(ToIssue(kind)), set->GetConfigForTool(ToIssue(kind))});
  return tools;
}

// Where the tip of a tool at logical (x, y) stands in the tools' rig: the mover sits at height y two
// units in front of the rig and turns x degrees, and the tip rests at the depth of the jaw it is over.
Vector3 TipInRig(float x, float y, const ToolsConfig& tool) {
  const float depth = y > 0 ? tool.topTeethToolDistance : tool.botTeethToolDistance;
  return Vector3(0, y, -2) + engine::AngleAxis(x, engine::vec3::up) * Vector3(0, 0, depth);
}

// The nearest distance along the segment from `from` to `to` at which it crosses a triangle of the
// renderer's mesh, or a negative number.
float FirstHit(const engine::MeshRenderer& renderer, const Vector3& from, const Vector3& to) {
  // Parts whose bounding sphere the segment passes by are skipped without looking at a triangle.
  const engine::Bounds bounds = renderer.WorldBounds();
  const Vector3 segment = to - from;
  const float along = engine::mathf::Clamp01(glm::dot(bounds.center - from, segment) / glm::dot(segment, segment));
  if (glm::length(bounds.center - (from + segment * along)) > glm::length(bounds.extents)) return -1;
  // In the mesh's own space the segment keeps its parameter, so the triangles need no transforming.
  const engine::Mesh& mesh = *renderer.GetMesh();
  const engine::Matrix4 toLocal = glm::inverse(renderer.transform().LocalToWorld());
  const Vector3 origin = Vector3(toLocal * glm::vec4(from, 1));
  const Vector3 direction = Vector3(toLocal * glm::vec4(to, 1)) - origin;
  float nearest = -1;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector3& a = mesh.positions[mesh.indices[i]];
    // Moeller-Trumbore, on the segment's own parameter.
    const Vector3 e1 = mesh.positions[mesh.indices[i + 1]] - a, e2 = mesh.positions[mesh.indices[i + 2]] - a;
    const Vector3 p = glm::cross(direction, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f) continue;
    const Vector3 t0 = origin - a;
    const float u = glm::dot(t0, p) / det;
    const Vector3 q = glm::cross(t0, e1);
    const float v = glm::dot(direction, q) / det;
    const float t = glm::dot(e2, q) / det;
    if (u < 0 || v < 0 || u + v > 1 || t < 0 || t > 1) continue;
    if (nearest < 0 || t < nearest) nearest = t;
  }
  return nearest < 0 ? -1 : nearest * glm::length(segment);
}

class ToolReachTest : public testing_support::WholeGameTest {
 protected:
  ToolReachTest() {
    Launch();
    // The first stage is built and started at once; its tool has slid in after half a second, the
    // teeth have risen out of the gums after one and the camera has flown into the mouth after three.
    RunUntil([] { return false; }, 3);
  }
  Vector3 TipAt(float x, float y, const ToolsConfig& tool) {
    return runtime->FindObjectOfType<ToolsController>()->transform().TransformPoint(TipInRig(x, y, tool));
  }
  Vector3 MoverAt(float y) {
    return runtime->FindObjectOfType<ToolsController>()->transform().TransformPoint(Vector3(0, y, -2));
  }
  // Every face a client may bring, built at rest where the stage's face sits.
  std::vector<engine::GameObject*> EveryFace() {
    std::vector<engine::GameObject*> faces;
    engine::Transform& seat = runtime->FindObjectOfType<FacesController>()->transform();
    for (const std::string& name : content::FaceTemplateNames()) faces.push_back(&runtime->Instantiate(name, &seat));
    return faces;
  }
  // The face's mesh (its lips, skin and the mouth's inside) when it lies on the way from the camera
  // to `point`, stopping just short of it, or an empty string.
  static std::string FaceCovering(const engine::GameObject& face, const Vector3& eye, const Vector3& point) {
    const float kShortOf = 0.03f;
    const Vector3 end = point - engine::Normalized(point - eye) * kShortOf;
    const auto* skin = face.GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    return skin && FirstHit(*skin, eye, end) >= 0 ? skin->gameObject().Name() : "";
  }
  const std::vector<Tooth*>& Teeth() { return runtime->FindObjectOfType<TeethController>()->ParticipatingTeeth(); }
  // The world height band a gum covers (its bounds), found by its name under the face.
  engine::Bounds GumBounds(const char* name) {
    for (auto* renderer : runtime->FindObjectsOfType<engine::MeshRenderer>())
      if (renderer->gameObject().Name() == name) return renderer->WorldBounds();
    ADD_FAILURE() << "no " << name;
    return {};
  }
};

TEST_F(ToolReachTest, EveryCountedFragmentIsReachedOverItsOwnToothAboveTheGum) {
  const float topGumBottom = GumBounds("TopGum").Min().y;
  const float botGumTop = GumBounds("BotGum").Max().y;
  const std::vector<NamedTool> tools = ShippedTools();
  ASSERT_EQ(Teeth().size(), 24u);
  for (const Tooth* tooth : Teeth()) {
    const bool top = tooth->toothId < 30;
    // A crust is laid only when its tooth shows it; show every one, so every tooth is checked.
    tooth->issueObjects[ToInt(ToothIssueDefinition::Plaque)]->SetActive(true);
    const Decay* plaque = tooth->issueObjects[ToInt(ToothIssueDefinition::Plaque)]->GetComponent<Decay>();
    ASSERT_NE(plaque, nullptr) << tooth->toothId;
    ASSERT_FALSE(plaque->frontDecayFragments.empty()) << tooth->toothId;
    for (DecayFragment* fragment : plaque->frontDecayFragments) {
      const Vector3 at = fragment->transform().Position();
      EXPECT_TRUE(top ? at.y < topGumBottom : at.y > botGumTop)
          << "tooth " << tooth->toothId << ": a counted fragment hides in the gum at height " << at.y;
      // The tool aimed straight at it: its yaw about the mover and its height, within the bounds.
      const Vector3 fromMover = at - MoverAt(at.y);
      const float yaw = std::atan2(-fromMover.x, -fromMover.z) * engine::mathf::Rad2Deg;
      for (const NamedTool& tool : tools) {
        const ToolsConfig& c = *tool.config;
        const float x = engine::mathf::Clamp(yaw, -c.horizontalBounds, c.horizontalBounds);
        const float y = engine::mathf::Clamp(at.y, -c.verticalBounds, c.verticalBounds);
        ASSERT_EQ(y > 0, top) << tool.name << ": the tool over tooth " << tooth->toothId << " is over the other jaw";
        const Vector3 tip = TipAt(x, y, c);
        // The contact capsule lies along the tool, a little either side of the tip.
        const Vector3 axis = engine::Normalized(tip - MoverAt(y));
        const float along = engine::mathf::Clamp(glm::dot(at - tip, axis), -0.15f, 0.15f);
        const float gap = glm::length(at - (tip + axis * along));
        EXPECT_LT(gap, c.workingRadius) << tool.name << " misses a fragment of tooth " << tooth->toothId << " by "
                                        << gap - c.workingRadius;
      }
    }
  }
}

TEST_F(ToolReachTest, EveryReachableTipPositionProjectsInsideTheScreenWhereverTheCameraFollowsIt) {
  AssetLoader loader;
  const auto cameras = loader.Load<CameraInstaller>(CameraInstaller::kAsset);
  auto* camera = runtime->FindObjectOfType<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  engine::Transform& rig = *camera->transform().Parent();
  for (const NamedTool& tool : ShippedTools()) {
    const ToolsConfig& c = *tool.config;
    for (const auto& view : {cameras.config, cameras.configZoom}) {
      for (const float x : {-c.horizontalBounds, 0.0f, c.horizontalBounds}) {
        // The corners of each jaw's band, with the bottom jaw's own depth from y 0 down.
        for (const float y : {c.verticalBounds, 0.01f, 0.0f, -c.verticalBounds}) {
          // Where the camera settles for a tool standing there.
          const float normalized = x / (2 * c.horizontalBounds) + 0.5f;
          rig.SetLocalRotation(engine::AngleAxis(CameraYawFor(normalized, view->maxYaw), engine::vec3::up));
          for (const float fov : {view->defaultFOV, view->focusedFOV}) {
            camera->fieldOfView = fov;
            const Vector3 seen = camera->WorldToViewportPoint(TipAt(x, y, c));
            EXPECT_TRUE(seen.z > 0 && seen.x > 0.02f && seen.x < 0.98f && seen.y > 0.02f && seen.y < 0.98f)
                << tool.name << " at (" << x << ", " << y << ") with a field of view of " << fov
                << " shows its tip at viewport (" << seen.x << ", " << seen.y << ")";
          }
        }
      }
    }
  }
}

TEST_F(ToolReachTest, NoPartOfAToolCoversTheSpotItsTipWorksOn) {
  auto* camera = runtime->FindObjectOfType<engine::Camera>();
  engine::Transform& rig = *camera->transform().Parent();
  const float maxYaw = runtime->container().Resolve<CameraConfig>().maxYaw;
  // What the camera meets this close in front of the work point is the tip itself (the bur, the
  // diamond, the beak, the bracket, the file's end).
  const float kTipSize = 0.045f;
  for (engine::GameObject* object : runtime->FindObjectOfType<ToolsController>()->toolObjects) {
    if (object == nullptr) continue;
    engine::GameObject& tool = *object;
    ToolMover* mover = tool.GetComponentInChildren<ToolMover>(true);
    const ToolsConfig& c = *mover->GetCurrentConfig();
    auto* head = tool.GetComponentInChildren<ToolRotationSwapper>(true);
    const auto parts = tool.GetComponentsInChildren<engine::MeshRenderer>(true);
    // Across the whole reach and back, so the head is seen on both sides of each swap.
    for (const float sweep : {1.0f, -1.0f}) {
      for (int column = 0; column <= 14; ++column) {
        const float x = sweep * c.horizontalBounds * (static_cast<float>(column) / 7 - 1);
        for (const float y :
             {-c.verticalBounds, -0.5f * c.verticalBounds, 0.0f, 0.5f * c.verticalBounds, c.verticalBounds}) {
          mover->UnlockMovement(x, y);
          mover->toolTeethPivot->SetLocalPosition({0, 0, y > 0 ? c.topTeethToolDistance : c.botTeethToolDistance});
          if (head) head->transform().SetLocalEulerAngles(head->TargetEulerAngles());
          rig.SetLocalRotation(
              engine::AngleAxis(CameraYawFor(x / (2 * c.horizontalBounds) + 0.5f, maxYaw), engine::vec3::up));
          const Vector3 eye = camera->transform().Position();
          const Vector3 work = mover->toolTeethPivot->Position();
          const float distance = glm::length(work - eye);
          for (const engine::MeshRenderer* part : parts) {
            const float hit = FirstHit(*part, eye, work);
            EXPECT_FALSE(hit >= 0 && hit < distance - kTipSize)
                << tool.Name() << " at (" << x << ", " << y << ")" << (head && head->IsRight() ? " right" : " left")
                << (head && head->IsUp() ? " up" : " down") << ": " << part->gameObject().Name()
                << " covers the work point " << distance - hit << " in front of it";
          }
        }
      }
    }
  }
}

// The camera follows a tool to the far sides of the mouth; the opening between the lips has to be
// wide enough there for the camera to see past the near corner of the lips to the tip, to either
// side of it along the tooth it works on, and to every counted fragment of the tooth worked on.
TEST_F(ToolReachTest, TheLipsHideNeitherTheTipNorTheToothItWorksOn) {
  AssetLoader loader;
  const auto cameras = loader.Load<CameraInstaller>(CameraInstaller::kAsset);
  auto* camera = runtime->FindObjectOfType<engine::Camera>();
  engine::Transform& rig = *camera->transform().Parent();
  const std::vector<NamedTool> tools = ShippedTools();
  // Half a molar's width, along the arc either side of the tip.
  const float kToothHalfWidth = 0.13f;
  for (const engine::GameObject* face : EveryFace()) {
    for (const auto& view : {cameras.config, cameras.configZoom}) {
      const auto eyeFor = [&](float x, const ToolsConfig& c) {
        rig.SetLocalRotation(
            engine::AngleAxis(CameraYawFor(x / (2 * c.horizontalBounds) + 0.5f, view->maxYaw), engine::vec3::up));
        return camera->transform().Position();
      };
      // Tools of the same reach and depths stand for one another.
      std::set<std::array<float, 4>> reachesAndDepths;
      for (const NamedTool& tool : tools) {
        const ToolsConfig& c = *tool.config;
        if (!reachesAndDepths
                 .insert({c.horizontalBounds, c.verticalBounds, c.topTeethToolDistance, c.botTeethToolDistance})
                 .second)
          continue;
        for (const float x :
             {-c.horizontalBounds, -0.5f * c.horizontalBounds, 0.0f, 0.5f * c.horizontalBounds, c.horizontalBounds}) {
          const Vector3 eye = eyeFor(x, c);
          for (const float y : {c.verticalBounds, 0.01f, 0.0f, -c.verticalBounds}) {
            const float radius = std::abs(y > 0 ? c.topTeethToolDistance : c.botTeethToolDistance);
            const float aside = kToothHalfWidth / radius * engine::mathf::Rad2Deg;
            for (const float along : {-aside, 0.0f, aside}) {
              const std::string part = FaceCovering(*face, eye, TipAt(x + along, y, c));
              EXPECT_EQ(part, "") << face->Name() << ": " << tool.name << " at (" << x << ", " << y << ")"
                                  << (along == 0  ? ""
                                      : along < 0 ? ", right of the tip"
                                                  : ", left of the tip")
                                  << " is hidden by " << part << " (maxYaw " << view->maxYaw << ")";
            }
          }
        }
      }
      // Every counted fragment, seen by the camera that follows the tool aimed at it; the camera
      // turns by the tool's reach alone, so one tool of each reach stands for all.
      std::set<float> reaches;
      for (const NamedTool& tool : tools) {
        if (!reaches.insert(tool.config->horizontalBounds).second) continue;
        const ToolsConfig& c = *tool.config;
        for (const Tooth* tooth : Teeth()) {
          const Decay* plaque = tooth->issueObjects[ToInt(ToothIssueDefinition::Plaque)]->GetComponent<Decay>();
          for (const DecayFragment* fragment : plaque->frontDecayFragments) {
            const Vector3 at = fragment->transform().Position();
            const Vector3 fromMover = at - MoverAt(at.y);
            const float yaw = std::atan2(-fromMover.x, -fromMover.z) * engine::mathf::Rad2Deg;
            const float x = engine::mathf::Clamp(yaw, -c.horizontalBounds, c.horizontalBounds);
            const std::string part = FaceCovering(*face, eyeFor(x, c), at);
            EXPECT_EQ(part, "") << face->Name() << ": " << part << " hides a fragment of tooth " << tooth->toothId
                                << " from the camera following " << tool.name << " (maxYaw " << view->maxYaw << ")";
            if (!part.empty()) break;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace game
