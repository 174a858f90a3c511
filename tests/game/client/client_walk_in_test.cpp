// Each new client walks in from the side and sits down: it starts away from the chair, moves
// there without a jump, ends exactly in the seated pose, and a client replaced on its way leaves
// without disturbing the next one. The first client of a launch in the main menu is already seated.
#include "game/client/client_walk_in.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/client/clients_spawner.h"
#include "game/content/client_content.h"
#include "game/stages/stage_loop_fixture.h"

namespace game {
namespace {

using testing_support::kFrame;

class ClientWalkInTest : public testing_support::StageLoopTest {
 protected:
  ClientWalkInTest() { Reset(true); }

  void Reset(bool isMainMenu) {
    MakeRuntime();
    content::RegisterClientTemplates(*runtime);
    client->view = content::BodyTemplateNames().front();
    spawner = &AddToScene<ClientsSpawner>("Clients");
    spawner->isMainMenu = isMainMenu;
    // A body seated at once, where every walk must end.
    engine::GameObject& reference = runtime->Instantiate(client->view);
    reference.GetComponent<ClientWalkIn>()->Seat();
    seated = Pose(reference);
    seat = Client(reference).Position();
  }

  void Request() { StagesController::RequestStageSpawn.Raise(0, *(*stages)[0]); }
  static engine::Transform& Client(engine::GameObject& body) { return *body.transform().Find("Client"); }
  // The client's pose within its chair: every node's local position and rotation (the body's own
  // idle breathing moves the chair with it and is left out).
  struct Joint {
    engine::Vector3 position;
    engine::Quaternion rotation;
    bool operator==(const Joint&) const = default;
  };
  static void AddPose(const engine::Transform& node, std::vector<Joint>& pose) {
    pose.push_back({node.LocalPosition(), node.LocalRotation()});
    for (const engine::Transform* child : node.Children()) AddPose(*child, pose);
  }
  static std::vector<Joint> Pose(engine::GameObject& body) {
    std::vector<Joint> pose;
    AddPose(Client(body), pose);
    return pose;
  }
  engine::GameObject& Body() { return *spawner->SpawnedClient(); }
  ClientWalkIn& WalkIn() { return *Body().GetComponent<ClientWalkIn>(); }

  // Steps the walk frame by frame: it moves without a jump, faces the way it goes while walking,
  // and is still on its way shortly before the walk time is up.
  void WalkToTheChair() {
    engine::Transform& walker = Client(Body());
    EXPECT_GT(engine::Distance(walker.Position(), seat), 3) << "starts off to the side";
    engine::Vector3 last = walker.Position();
    const int frames = static_cast<int>(std::ceil(ClientWalkIn::kDuration / kFrame));
    for (int frame = 1; frame <= frames - 4; ++frame) {
      Frames(1);
      ASSERT_TRUE(WalkIn().Walking()) << frame;
      EXPECT_LT(engine::Distance(walker.Position(), last), 0.2f) << "no jump at frame " << frame;
      last = walker.Position();
      if (frame * kFrame < ClientWalkIn::kWalkTime * 0.8f) {
        EXPECT_GT(walker.TransformDirection({0, 0, -1}).x, 0.9f) << "faces the chair at frame " << frame;
        EXPECT_GT(walker.Position().y, seat.y + 0.2f) << "standing at frame " << frame;
      }
    }
    Frames(4);
    EXPECT_FALSE(WalkIn().Walking());
    EXPECT_EQ(Pose(Body()), seated) << "ends exactly in the seated pose";
  }

  ClientsSpawner* spawner = nullptr;
  std::vector<Joint> seated;
  engine::Vector3 seat{0};
};

TEST_F(ClientWalkInTest, TheLaunchOpensSeatedAndEveryLaterClientWalksToTheChair) {
  Request();
  EXPECT_FALSE(WalkIn().Walking());
  EXPECT_EQ(Pose(Body()), seated) << "the first client of a launch is already seated";
  Frames(2);
  Request();
  WalkToTheChair();
  Frames(60);
  EXPECT_EQ(Pose(Body()), seated) << "and stays seated";
}

TEST_F(ClientWalkInTest, AClientReplacedOnItsWayLeavesAndTheNextWalksInWhole) {
  for (const bool isMainMenu : {true, false}) {
    Reset(isMainMenu);
    Request();
    Frames(1);
    Request();
    Frames(static_cast<int>(ClientWalkIn::kWalkTime / 2 / kFrame));
    engine::GameObject* leaving = &Body();
    ASSERT_TRUE(WalkIn().Walking()) << isMainMenu;
    Request();
    EXPECT_NE(&Body(), leaving);
    WalkToTheChair();
    EXPECT_EQ(spawner->transform().ChildCount(), 1u) << isMainMenu;
  }
}

}  // namespace
}  // namespace game
