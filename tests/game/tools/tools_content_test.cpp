#include "game/content/tools_content.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/config/braces_config.h"
#include "game/config/stage_config.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/tools/tool.h"
#include "game/tools/tool_activation_timer_widgets.h"
#include "game/tools/tool_effects.h"
#include "game/tools/tool_extractor_controller.h"
#include "game/tools/tools_controller.h"
#include "tools_fixture.h"

namespace game {
namespace {

using Issue = ToothIssueDefinition;

class ToolsContentTest : public testing_support::ToolsTest {
 protected:
  ToolsContentTest() {
    content::RegisterToolTemplates(runtime);
    controller = runtime.Instantiate(content::kToolsTemplate).GetComponent<ToolsController>();
  }
  // Slots are indexed by the issue's number. Slot 0, for None, is null, so this must be called
  // only with a real tool kind.
  engine::GameObject& ToolObject(Issue kind) const {
    return *controller->toolObjects[static_cast<std::size_t>(ToInt(kind))];
  }

  ToolsController* controller = nullptr;
  StageConfig stage;
};

TEST_F(ToolsContentTest, EveryToolHasTheRigTheToolComponentsNeed) {
  ASSERT_NE(controller, nullptr);
  // Seven tools plus the empty slot for None, which keeps issue numbers usable as indices.
  ASSERT_EQ(controller->toolObjects.size(), 8u);
  EXPECT_EQ(controller->toolObjects[0], nullptr);
  for (int kind = 1; kind <= 7; ++kind) {
    engine::GameObject& tool = ToolObject(ToIssue(kind));
    SCOPED_TRACE(tool.Name());
    EXPECT_FALSE(tool.ActiveSelf()) << "hidden until a swap shows it";
    // The issue on the mover and on the contact must both match the slot. A mismatch would pair
    // the tool shown for one issue with the settings or contacts of another.
    auto* mover = tool.GetComponent<ToolMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->fixedIssue, ToIssue(kind));
    ASSERT_NE(mover->toolTeethPivot, nullptr);
    EXPECT_NE(mover->toolTeethPivot->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true), nullptr)
        << "the tip carries the targeting mark";
    // The tools are inactive at this point, so the searches through children pass true to include
    // inactive objects.
    auto* contact = tool.GetComponentInChildren<Tool>(true);
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->fixedIssue, ToIssue(kind));
    auto* capsule = contact->gameObject().GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr) << "contacts reach the Tool on the capsule's own object";
    EXPECT_TRUE(capsule->IsTrigger());
    EXPECT_EQ(contact->gameObject().Layer(), engine::Layers::kTool);
    EXPECT_GE(tool.GetComponentsInChildren<engine::MeshRenderer>(true).size(), 4u) << "a model, not a marker";
  }
  auto* jaws = ToolObject(Issue::Decay).GetComponentInChildren<ToolExtractorController>(true);
  ASSERT_NE(jaws, nullptr);
  EXPECT_TRUE(jaws->topPart && jaws->botPart);
  EXPECT_NE(ToolObject(Issue::GoldenGrill).GetComponentInChildren<GoldenerToolWorkingParticleSystemController>(true),
            nullptr);
  EXPECT_NE(ToolObject(Issue::Plaque).GetComponentInChildren<ToolWaterEffect>(true), nullptr);
}

TEST_F(ToolsContentTest, ADragOnTheFirstCleaningStageSteersTheDrillAndSwitchesItsContactOn) {
  StagesController::RequestStageSpawn.Raise(0, stage);
  TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 3);
  // The swap takes 0.5 s, which is 32 frames of 1/64 s. Before it ends the drill is still locked
  // and the drag below would do nothing.
  Frames(32);
  engine::GameObject& drill = ToolObject(Issue::Plaque);
  ASSERT_TRUE(drill.ActiveInHierarchy());
  auto* capsule = drill.GetComponentInChildren<engine::CapsuleCollider>(true);
  EXPECT_FALSE(capsule->Enabled());
  Press({500, 800});
  MoveTo({400, 1000});
  EXPECT_TRUE(capsule->Enabled()) << "the finger is down";
  // Only the signs are checked, so the content test does not depend on the exact speeds.
  const engine::Vector2 position = drill.GetComponent<ToolMover>()->GetCurrentLogicPosition();
  EXPECT_GT(position.x, 0) << "dragged left";
  EXPECT_GT(position.y, 0) << "dragged up";
  Lift();
  EXPECT_FALSE(capsule->Enabled());
}

TEST_F(ToolsContentTest, TheActivationCircleFillsWithTheProgress) {
  engine::GameObject& canvas = engine::ui::CreateCanvas(runtime, "Gameplay");
  engine::GameObject& circle = runtime.Instantiate(content::kActivationCircleTemplate, &canvas.transform());
  auto* background = circle.GetComponent<engine::ui::Image>();
  // The fill is a child with its own image, apart from the background on the circle's root.
  // Visibility is checked on the background and progress on the fill.
  auto* fill = circle.transform().Find("Fill")->gameObject().GetComponent<engine::ui::Image>();
  EXPECT_FALSE(background->Enabled()) << "hidden at first";
  EXPECT_EQ(fill->FillAmount(), 0);
  ToolsController::ActivationProgressChanged.Raise(0.4f);
  EXPECT_TRUE(background->Enabled());
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);
  // Zero is the signal to hide, so no separate message is needed to clear the circle.
  ToolsController::ActivationProgressChanged.Raise(0);
  EXPECT_FALSE(background->Enabled());
  EXPECT_EQ(fill->FillAmount(), 0);
}

// A plain TEST is used because the runtime must be destroyed inside the test body. With the
// fixture it would outlive the last check.
TEST(ToolsContentTeardown, ATornDownRigLeavesNoHandlerOnAnyChannel) {
  {
    engine::SettingsStore store;
    auto binding = engine::SettingsStore::Bind(store);
    // Declared after the store and its binding, so it is destroyed first and its components can
    // still reach the settings while they are torn down.
    engine::Runtime runtime;
    // The configurations are bound before the tools are built, so they are available when
    // components wake.
    runtime.container().BindInstance(testing_support::MakeDefaultToolSet());
    runtime.container().BindInstance(std::make_shared<CameraConfig>());
    runtime.container().BindInstance(std::make_shared<BracesConfig>());
    runtime.container().BindInstance(std::make_shared<EngravingConfig>());
    content::BuildTools(runtime);
    content::BuildActivationCircle(runtime, engine::ui::CreateCanvas(runtime, "Gameplay"));
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 1);
    // Forty frames run past the 32 of the swap, so the count also covers handlers added by a tool
    // that has been shown.
    for (int frame = 0; frame < 40; ++frame) runtime.Step(testing_support::kFrame);
    // Proves that handlers existed, as the zero below would otherwise also pass for a rig that
    // subscribed to nothing.
    EXPECT_GT(engine::ChannelRegistry::TotalHandlers(), 0u);
  }
  EXPECT_EQ(engine::ChannelRegistry::TotalHandlers(), 0u);
}

}  // namespace
}  // namespace game
