// The client of each stage: the face rebuilt per request and shown at the start, the body view
// replaced per request in either mode, its growth out of the way and its reactions.
#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "game/client/clients_spawner.h"
#include "game/client/faces_controller.h"
#include "game/client/jaw_stress_mover.h"
#include "game/client/neck_stress_mover.h"
#include "game/config/faces_config.h"
#include "game/stages/stage_loop_fixture.h"

namespace game {
namespace {

using enum ToothIssueDefinition;

// Drives the face and body controllers by raising stage events by hand, then checks what they
// built, hid or scaled. A test adds the controller to the scene first and calls Request
// afterwards, so that the controller is there to hear the event. Effects of an event are read
// right after it is raised, while anything that takes time is reached through Frames. A frame
// lasts 1/64 s, so a deadline is tested with whole frame counts on either side of it.
class ClientsTest : public testing_support::StageLoopTest {
 protected:
  StageConfig& Stage() { return *(*stages)[0]; }
  void Request() { StagesController::RequestStageSpawn.Raise(0, Stage()); }

  // A trigger counts as heard while it is still waiting in the animator and also once its clip
  // plays, so the answer does not depend on whether a frame has run since it was set.
  static bool Reacted(const engine::GameObject& body, const char* trigger) {
    const auto* animator = body.GetComponent<engine::Animator>();
    return animator->IsTriggerSet(trigger) || animator->CurrentClip() == trigger;
  }
};

TEST_F(ClientsTest, EachRequestBuildsAHiddenFaceWithTheClientsMaterials) {
  auto& faces = AddToScene<FacesController>("Faces");
  Stage().stress = 0.8f;
  Face* announced = nullptr;
  // The subscription is kept in a variable so that it is still alive when Request raises the
  // event; the announcement must arrive within that call, as no frame runs before the check.
  engine::Subscription heard =
      FacesController::FaceSpawned.Subscribe([&](Face& face, const StageConfig&) { announced = &face; });

  Request();
  Face* face = faces.CurrentFace();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(announced, face);
  EXPECT_EQ(face->transform().Parent(), &faces.transform());
  EXPECT_FALSE(face->gameObject().ActiveSelf()) << "hidden until the stage starts";
  EXPECT_FLOAT_EQ(face->jawStressMover->MaxStressLevel(), 0.8f);
  EXPECT_FLOAT_EQ(face->neckStressMover->MaxStressLevel(), 0.8f);
  const auto& slots = face->MeshRenderer()->SharedMaterials();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0]->name, "Skin");
  EXPECT_EQ(slots[1], client->secondaryFaceMaterial);
  EXPECT_EQ(slots[2], client->primaryFaceMaterial);

  StagesController::StageStarted.Raise(0, Stage());
  EXPECT_TRUE(face->gameObject().ActiveSelf());

  Request();
  // The old face is only marked at this point. No frame has passed since the request, which is why
  // its pointer can still be read.
  EXPECT_TRUE(face->gameObject().IsBeingDestroyed());
  EXPECT_NE(faces.CurrentFace(), face);
}

TEST_F(ClientsTest, AMomentAfterTheStageEndsTheFaceMakesWayForTheClientInTheChair) {
  auto& faces = AddToScene<FacesController>("Faces");
  for (const bool success : {true, false}) {
    Request();
    StagesController::StageStarted.Raise(0, Stage());
    engine::GameObject& face = faces.CurrentFace()->gameObject();
    StagesController::StageFinished.Raise(0, success, false);
    // The wait is rounded down to whole frames and ends at least 0.05 s before the face leaves.
    // The second wait, 6 frames or about 0.094 s, then carries the time past that moment.
    Frames(static_cast<int>((FacesController::kFaceLeavesAfterFinish - 0.05f) / testing_support::kFrame));
    EXPECT_TRUE(face.ActiveSelf()) << "the teeth sink in close-up first, success " << success;
    Frames(static_cast<int>(0.1f / testing_support::kFrame));
    EXPECT_FALSE(face.ActiveSelf()) << "success " << success;
  }
  // A start before the moment is up keeps the face.
  Request();
  StagesController::StageStarted.Raise(0, Stage());
  StagesController::StageFinished.Raise(0, true, false);
  StagesController::StageStarted.Raise(0, Stage());
  // 128 frames are 2 s. The second start must call off the hiding that the finish had set going.
  Frames(128);
  EXPECT_TRUE(faces.CurrentFace()->gameObject().ActiveSelf());
}

TEST_F(ClientsTest, ShapingLowersTheFaceMovementForTheRestOfTheStage) {
  auto& faces = AddToScene<FacesController>("Faces");
  Stage().stress = 0.5f;
  Request();
  // The first argument is the kind now being worked on and the second the one before it. Plaque
  // leaves the stage's stress of 0.5 alone, while ShapeChange lowers it to 0.15.
  TeethController::CleaningStageChanged.Raise(Plaque, None, 2);
  EXPECT_FLOAT_EQ(faces.CurrentFace()->jawStressMover->MaxStressLevel(), 0.5f);
  TeethController::CleaningStageChanged.Raise(ShapeChange, Plaque, 1);
  EXPECT_FLOAT_EQ(faces.CurrentFace()->jawStressMover->MaxStressLevel(), 0.5f * 0.3f);
  TeethController::CleaningStageChanged.Raise(None, ShapeChange, 0);
  // Leaving ShapeChange neither restores the level nor lowers it a second time: it stays at 0.15,
  // checked here on the neck.
  EXPECT_FLOAT_EQ(faces.CurrentFace()->neckStressMover->MaxStressLevel(), 0.5f * 0.3f);
}

struct ReplacementCase {
  bool isMainMenu;
  const char* leavingTrigger;
  int framesStillSeated;  // frames after the request during which the old body is still there
};

TEST_F(ClientsTest, OldBodyLeavesAtOnceInTheMainMenuAndAfterAMomentOtherwise) {
  const ReplacementCase cases[] = {{true, "Sad", 0}, {false, "Out", 9}};  // 0.15 s is 9.6 frames
  for (const ReplacementCase& c : cases) {
    // A new runtime per case, so bodies left from the previous mode cannot add to the child
    // counts.
    MakeRuntime();
    auto& spawner = AddToScene<ClientsSpawner>("Clients");
    spawner.isMainMenu = c.isMainMenu;
    Request();
    engine::GameObject* old = spawner.SpawnedClient();
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetComponent<ClientAnimationController>()->IsInMainMenu(), c.isMainMenu);
    Frames(1);

    Request();
    engine::GameObject* seated = spawner.SpawnedClient();
    EXPECT_NE(seated, old);
    EXPECT_TRUE(Reacted(*old, c.leavingTrigger));
    EXPECT_FALSE(Reacted(*seated, c.leavingTrigger)) << "the new body did not hear its own request";
    // In play, 9 frames are 0.141 s, just under the 0.15 s, and the 2 frames below bring it to
    // 0.172 s. In the main menu no frame runs, yet both bodies are still counted, because the old
    // one goes only as frames pass.
    Frames(c.framesStillSeated);
    EXPECT_EQ(spawner.transform().ChildCount(), 2u) << (c.isMainMenu ? "main menu" : "in play");
    Frames(2);
    EXPECT_EQ(spawner.transform().ChildCount(), 1u) << (c.isMainMenu ? "main menu" : "in play");
  }
}

TEST_F(ClientsTest, ClientWithoutABodyBorrowsOneFromThePool) {
  auto& spawner = AddToScene<ClientsSpawner>("Clients");
  auto& faces = AddToScene<FacesController>("Faces");
  client->view.clear();
  Request();
  EXPECT_EQ(spawner.SpawnedClient()->Name(), "BodyB");
  EXPECT_EQ(faces.CurrentFace()->MeshRenderer()->SharedMaterials()[2], client->primaryFaceMaterial)
      << "the face and its materials stay the stage client's own";
}

TEST_F(ClientsTest, BodyGrowsOutOfTheWayInPlayAndReturnsAtTheEnd) {
  auto& spawner = AddToScene<ClientsSpawner>("Clients");
  Request();
  EXPECT_EQ(spawner.transform().LocalScale(), engine::Vector3(1));
  StagesController::StageStarted.Raise(0, Stage());
  Frames(1);
  // Each frame covers 3 times the frame time of the distance left to the target. From 1 to 10 that
  // distance is 9, so the first frame adds 27/64 and gives about 1.42.
  EXPECT_FLOAT_EQ(spawner.transform().LocalScale().x, 1 + 9 * 3 * testing_support::kFrame);
  // About 3.1 s. The distance left shrinks by 3/64 per frame, so it approaches 10 gradually and
  // the check needs a tolerance.
  Frames(200);
  EXPECT_NEAR(spawner.transform().LocalScale().x, 10, 0.01f);

  StagesController::StageFinished.Raise(0, false, false);
  // The finish only sets a new target; the scale has to be 10 until a frame runs, with no jump
  // back to 1.
  EXPECT_EQ(spawner.transform().LocalScale(), engine::Vector3(10));
  Frames(200);
  EXPECT_NEAR(spawner.transform().LocalScale().y, 1, 0.01f);
}

struct ReactionCase {
  bool success, skipped;
  const char* trigger;
};

TEST_F(ClientsTest, BodyReactsThreeSecondsAfterTheEnd) {
  // Success alone picks the reaction: a skipped stage that counts as a success still ends in
  // Happy.
  const ReactionCase cases[] = {{true, false, "Happy"}, {true, true, "Happy"}, {false, false, "Sad"}};
  for (const ReactionCase& c : cases) {
    MakeRuntime();
    auto& spawner = AddToScene<ClientsSpawner>("Clients");
    spawner.isMainMenu = false;
    Request();
    engine::GameObject& body = *spawner.SpawnedClient();
    Frames(1);
    StagesController::StageFinished.Raise(0, c.success, c.skipped);
    // 188 frames are 2.94 s and the 6 further ones make 3.03 s, so the reaction must fall between
    // the two checks.
    Frames(188);  // under three seconds
    EXPECT_FALSE(Reacted(body, c.trigger)) << c.trigger;
    Frames(6);
    EXPECT_TRUE(Reacted(body, c.trigger)) << c.trigger;
  }
}

TEST_F(ClientsTest, FacesInstallerPicksTheStillFacesByFeature) {
  FacesInstaller installer;
  installer.featuresConfig = std::make_shared<FeaturesListConfig>(FeaturesListConfig{{{"no_face_movement", true}}});
  installer.config = std::make_shared<FacesConfig>();
  installer.configNoMovement = std::make_shared<FacesConfig>();
  engine::Container container;
  installer.InstallBindings(container);
  // Both configs are default-built and hold the same values, so only the address shows which one
  // was bound.
  EXPECT_EQ(&container.Resolve<FacesConfig>(), installer.configNoMovement.get());

  Store().SetInt("no_face_movement", 0);  // a tester's override wins over the list
  // The feature is read when the bindings are installed, so the override takes effect only through
  // a second install, which replaces the earlier binding in the same container.
  installer.InstallBindings(container);
  EXPECT_EQ(&container.Resolve<FacesConfig>(), installer.config.get());
}

}  // namespace
}  // namespace game
