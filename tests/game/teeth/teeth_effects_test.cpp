// The teeth's presentation effects: the start-up slide, the flash of a fixed tooth on its own
// material copy and its fade back to the material's emission, the sparkle of a fixed tooth and the
// delayed sparkle at a won stage; and the shipped teeth dressed with all three.
#include "game/teeth/teeth_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/channel.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/runtime.h"
#include "game/content/teeth_content.h"
#include "game/content/teeth_effects_content.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth.h"
#include "game/teeth/tooth.h"

namespace game {
namespace {

using engine::Color;

// A power of two, so added frame times carry no rounding error and the frame counts below are
// exact.
constexpr float kFrame = 1.0f / 64;

// Two teeth, 11 and 12, whose crowns share one enamel material (with a faint glow of its own), each
// with a sparkle, under a quadrant that slides 0.5 up.
class TeethEffectsTest : public ::testing::Test {
 protected:
  TeethEffectsTest() {
    enamel->SetColor(engine::Material::kEmissionColor, kOwnGlow);
    runtime.Build([this](engine::Runtime& rt, engine::Transform* parent) -> engine::GameObject& {
      engine::GameObject& quadrant = rt.CreateObject("Quadrant", parent);
      quadrant.transform().SetLocalPosition({0, 1, 0});
      slide = &quadrant.AddComponent<TeethStartupAnimationController>();
      slide->moveAmount = 0.5f;
      for (const int id : {11, 12}) MakeTooth(rt, quadrant, id);
      return quadrant;
    });
  }

  // Fills the lists in step: index 0 is tooth 11 in each of them and index 1 is tooth 12, which
  // the helpers and tests rely on.
  void MakeTooth(engine::Runtime& rt, engine::GameObject& quadrant, int id) {
    engine::GameObject& object = rt.CreateObject("Tooth", &quadrant.transform());
    Tooth& tooth = object.AddComponent<Tooth>();
    tooth.toothId = id;
    engine::GameObject& crown = rt.CreateObject("Crown", &object.transform());
    crowns.push_back(&crown.AddComponent<engine::MeshRenderer>(engine::meshes::Box({1, 1, 1}), enamel));
    flashes.push_back(&crown.AddComponent<ToothFixedBlingController>());
    engine::GameObject& sparkleNode = rt.CreateObject("Sparkle", &object.transform());
    sparkles.push_back(&sparkleNode.AddComponent<engine::ParticleSystem>());
    // Short enough for a sparkle to die out within the two seconds a case runs on, so the next
    // case starts quiet.
    sparkles.back()->duration = 0.1f;
    auto& controller = sparkleNode.AddComponent<ToothFixedParticleSystemController>();
    // The controller takes a second off this, so the sparkle is due 0.5 s after a win.
    controller.stageFinishedDelay = 1.5f;
    sparkleControllers.push_back(&controller);
    teeth.push_back(&tooth);
  }

  Color Emission(std::size_t tooth) const {
    // Looks at the material the crown shows at the moment, be it the shared enamel or a copy of
    // its own.
    return crowns[tooth]->SharedMaterial()->GetColor(engine::Material::kEmissionColor);
  }
  // Raises the event alone. The tooth carries no issue and is not marked as fixed, so the effects
  // have only the event to go by.
  void Fix(std::size_t tooth) { Tooth::ToothFixed.Raise(*teeth[tooth]); }
  void Step(float seconds) {
    // The margin keeps rounding from adding a frame. A time that falls between frames is rounded
    // up: 0.1 s runs 7 frames, while 0.5 s runs exactly 32.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) runtime.Step(kFrame);
  }

  // Not black, so that a fade to black cannot pass for a fade to the material's own glow.
  static constexpr Color kOwnGlow{0.1f, 0.05f, 0, 1};
  std::shared_ptr<engine::Material> enamel = engine::MakeLitMaterial("Enamel", Color::White());
  engine::Runtime runtime;
  TeethStartupAnimationController* slide = nullptr;
  std::vector<Tooth*> teeth;
  std::vector<engine::MeshRenderer*> crowns;
  std::vector<ToothFixedBlingController*> flashes;
  std::vector<engine::ParticleSystem*> sparkles;
  std::vector<ToothFixedParticleSystemController*> sparkleControllers;
};

TEST_F(TeethEffectsTest, TheSlideFollowsTheStartUpValueFromRestToLifted) {
  // The height is the rest height 1 plus the value times 0.5. The drop from 1 to 0.25 shows that a
  // value is applied to the rest position and not to the last one: 1 + 0.25 * 0.5 = 1.125.
  const struct { float value, height; } cases[] = {{0, 1}, {0.5f, 1.25f}, {1, 1.5f}, {0.25f, 1.125f}};
  for (const auto& c : cases) {
    StagesController::StageStartupAnimation.Raise(c.value);
    EXPECT_FLOAT_EQ(slide->transform().LocalPosition().y, c.height) << "start-up value " << c.value;
    EXPECT_FLOAT_EQ(slide->transform().LocalPosition().x, 0);
  }
}

TEST_F(TeethEffectsTest, AFixedToothFlashesOnItsOwnCopyAndFadesBackToTheMaterialsGlow) {
  Fix(0);
  // No frame has run yet, so the flash has to start within the event itself.
  EXPECT_EQ(Emission(0), Color::White());
  EXPECT_NE(crowns[0]->SharedMaterial(), enamel) << "the flash is written to the crown's own copy";
  EXPECT_EQ(enamel->GetColor(engine::Material::kEmissionColor), kOwnGlow) << "the shared enamel never glows";
  EXPECT_EQ(Emission(1), kOwnGlow) << "the other tooth does not flash";
  EXPECT_FALSE(sparkles[1]->IsPlaying());
  EXPECT_TRUE(sparkles[0]->IsEmitting()) << "the fixed tooth sparkles at once";

  Step(0.5f);
  const Color half = Emission(0);
  // Red starts at 1 and rests at 0.1, so after 32 frames it must be below 0.1 + 0.06 * 0.9 =
  // 0.154.
  EXPECT_LT(half.r - kOwnGlow.r, 0.06f * (1 - kOwnGlow.r)) << "about 95 % of the glow is gone after half a second";
  EXPECT_GT(half.r, kOwnGlow.r);
  EXPECT_TRUE(flashes[0]->IsGlowing());

  Step(2);
  EXPECT_FALSE(flashes[0]->IsGlowing());
  // Compared without a tolerance, so a fade that merely came close to the resting colour would
  // fail.
  EXPECT_EQ(Emission(0), kOwnGlow) << "the glow ends exactly on the material's own emission";
  // Once at rest nothing is written: a colour set on the copy now stays.
  crowns[0]->GetMaterial()->SetColor(engine::Material::kEmissionColor, Color(0, 0, 1, 1));
  Step(0.1f);
  EXPECT_EQ(Emission(0), Color(0, 0, 1, 1));
}

TEST_F(TeethEffectsTest, AWonStageSparklesAfterTheAuthoredDelayLessASecondAndOnlyThen) {
  // The sparkle needs both a won stage and the controller's flag; each of the last two rows takes
  // one of them away.
  const struct {
    bool success;
    bool playOnStageFinished;
    bool sparkles;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const auto& c : cases) {
    for (auto* controller : sparkleControllers) controller->playOnStageFinished = c.playOnStageFinished;
    StagesController::StageFinished.Raise(0, c.success, false);
    // Runs 31 frames, or 0.484 s, and the next step goes on to 0.516 s, so the two checks close in
    // on the due time from both sides.
    Step(0.5f - kFrame);
    EXPECT_FALSE(sparkles[0]->IsEmitting()) << "not before 0.5 s, success " << c.success;
    Step(2 * kFrame);
    EXPECT_EQ(sparkles[0]->IsEmitting(), c.sparkles) << "success " << c.success << ", repeat " << c.playOnStageFinished;
    EXPECT_EQ(sparkles[1]->IsEmitting(), c.sparkles) << "every tooth with a sparkle takes part";
    EXPECT_FALSE(sparkleControllers[0]->IsEndOfStageSparklePending());
    Step(2);
  }
}

// Builds the shipped content instead of the fixture's small quadrant and runs no frame: it checks
// the authored values and not the effects at work.
TEST(TeethEffectsContentTest, EveryShippedToothFlashesAndSparklesInALeftToRightWaveAndTheJawsHideInTheirGums) {
  engine::Runtime runtime;
  Teeth* teeth = nullptr;
  runtime.Build([&teeth](engine::Runtime& rt, engine::Transform* parent) -> engine::GameObject& {
    engine::GameObject& root = content::BuildTeeth(rt, parent);
    teeth = root.GetComponent<Teeth>();
    return root;
  });
  ASSERT_NE(teeth, nullptr);
  for (engine::Transform* quadrant : {teeth->topRight, teeth->topLeft, teeth->botLeft, teeth->botRight}) {
    auto* slide = quadrant->gameObject().GetComponent<TeethStartupAnimationController>();
    ASSERT_NE(slide, nullptr) << quadrant->gameObject().Name();
    const bool top = quadrant == teeth->topRight || quadrant == teeth->topLeft;
    EXPECT_EQ(slide->moveAmount > 0, top) << "top teeth hide up in their gum, bottom teeth down";
  }
  // Along each row from the player's left to the right, the sparkles come later and later.
  for (const int row : {1, 4}) {
    std::vector<std::pair<float, float>> xAndDelay;
    for (auto* tooth : teeth->gameObject().GetComponentsInChildren<Tooth>(true)) {
      // The tens digit is the quarter of the mouth: 11 gives 1 and 47 gives 4. Row 1 keeps
      // quarters 1 and 2, row 4 keeps 3 and 4.
      const int halfJaw = tooth->toothId / 10;
      if ((row == 1) != (halfJaw <= 2)) continue;
      ASSERT_NE(tooth->GetHealthToothObject()->GetComponentInChildren<ToothFixedBlingController>(true), nullptr)
          << "tooth " << tooth->toothId << " has no flash on its healthy crown";
      auto* sparkle = tooth->gameObject().GetComponentInChildren<ToothFixedParticleSystemController>(true);
      ASSERT_NE(sparkle, nullptr) << "tooth " << tooth->toothId;
      xAndDelay.emplace_back(tooth->transform().Position().x, sparkle->stageFinishedDelay);
    }
    ASSERT_EQ(xAndDelay.size(), 14u);
    // Pairs sort by x first, so the list follows the row whatever order the teeth were found in.
    std::sort(xAndDelay.begin(), xAndDelay.end());
    // The comparison is strict, so two neighbours that sparkle at the same moment fail as well.
    for (std::size_t i = 1; i < xAndDelay.size(); ++i)
      EXPECT_GT(xAndDelay[i].second, xAndDelay[i - 1].second) << "row " << row << ", place " << i;
  }
}

}  // namespace
}  // namespace game
