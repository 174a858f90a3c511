/*
 * Tests plaque fragments from first contact to final clear-off, plus the colours they take at a
 * stage start. Tests build rows or rings of fragments and arm the tooth where needed, then either
 * wear a fragment down with the tool or call PeelOff directly to skip the wearing. Only front
 * fragments count toward finishing the plaque, yet finishing knocks off back ones too. The
 * fixture's counters add up over a whole test, so loops that build several plaques reset them
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/particle_system.h"
#include "game/config/client_config.h"
#include "game/config/stage_config.h"
#include "game/issues/plaque/decay_particle_system_color_controller.h"
#include "game/plaque/plaque_fixture.h"
#include "game/stages/stages_controller.h"

namespace game {
namespace {

using testing::PlaqueFixture;
using Issue = ToothIssueDefinition;

TEST_F(PlaqueFixture, AFragmentWearsOnlyWhileTouchedAndComesOffOnceItsHealthIsUsedUp) {
  BuildPlaque(Row(1));
  DecayFragment& fragment = FrontFragment(0);
  ArmPlaque();
  ASSERT_FLOAT_EQ(fragment.CurrentHealthPoints(), 1);

  TouchAt(fragment.GetTransformCached().Position());
  Step(30);  // 0.6 s of contact
  EXPECT_FALSE(fragment.IsPeeledOff());
  EXPECT_LT(fragment.CurrentHealthPoints(), 0.45f);
  EXPECT_GT(engine::Angle(fragment.GetTransformCached().LocalRotation(), engine::Identity()), 0.1f)
      << "a worn fragment is jittered";

  Release();
  // Read after the release but before any step, so the ten frames that follow are the only chance
  // for wear without contact.
  const float health = fragment.CurrentHealthPoints();
  Step(10);
  EXPECT_FLOAT_EQ(fragment.CurrentHealthPoints(), health) << "no contact, no wear";

  TouchAt(fragment.GetTransformCached().Position());
  // Health is 1 and contact uses about 1 a second. 0.6 + 0.3 = 0.9 s leaves the fragment on, and
  // the next 0.3 s makes 1.2 s and takes it off. Wear from the first touch must therefore be kept
  // across the release.
  Step(15);
  EXPECT_FALSE(fragment.IsPeeledOff()) << "0.3 s more is not yet the full second";
  Step(15);
  EXPECT_TRUE(fragment.IsPeeledOff()) << "the second touch uses up the rest";
  EXPECT_EQ(fragmentsRemoved, 1);
}

TEST_F(PlaqueFixture, ContactDoesNothingUntilItsOwnToothIsReadyForPlaque) {
  BuildPlaque(Row(1));
  engine::GameObject& otherObject = _runtime.CreateObject("Other tooth");
  Tooth& other = otherObject.AddComponent<Tooth>();
  other.AddIssue(Issue::Plaque, "");

  struct Case {
    const char* what;
    Tooth* readyTooth;
    Issue readyIssue;
  };
  const Case cases[] = {{"never armed", nullptr, Issue::Plaque},
                        {"another tooth is ready", &other, Issue::Plaque},
                        {"its tooth is ready for another kind", tooth, Issue::Caries}};
  DecayFragment& fragment = FrontFragment(0);
  // The tool stays on the fragment through all the cases, so readiness is the only thing missing.
  TouchAt(fragment.GetTransformCached().Position());
  for (const Case& c : cases) {
    // Raises the signal directly, which lets a case name a kind of issue the tooth was not given.
    // The first case raises nothing.
    if (c.readyTooth != nullptr) Tooth::ReadyToClean.Raise(*c.readyTooth, c.readyIssue);
    // 75 steps are 1.5 s, longer than the one second of contact that would take off an armed
    // fragment.
    Step(75);
    EXPECT_FALSE(fragment.CanBePeeled()) << c.what;
    EXPECT_FALSE(fragment.IsPeeledOff()) << c.what;
    EXPECT_NEAR(engine::Angle(fragment.GetTransformCached().LocalRotation(), engine::Identity()), 0, 1e-4f) << c.what;
  }

  // A tooth that no longer carries Plaque is not armed either.
  tooth->AddIssue(Issue::Caries, "");
  // Caries was added first, so the tooth still carries an issue when Plaque is fixed, and the
  // refusal below is about Plaque alone.
  tooth->MarkIssueAsFixed(Issue::Plaque);
  Tooth::ReadyToClean.Raise(*tooth, Issue::Plaque);
  EXPECT_FALSE(fragment.CanBePeeled());
}

TEST_F(PlaqueFixture, TheSetShareFinishesThePlaqueOnceAndKnocksOffEverythingLeft) {
  struct Case {
    int front;
    int back;
    float share;
    int needed;  // front fragments knocked off one by one before the plaque finishes
  };
  // needed is the share of the front fragments rounded up to a whole one: 0.9 of 10 is 9, 0.9 of 7
  // is 6.3 and so 7, 0.5 of 4 is 2. In the 7 case nothing is left over to fly off.
  const Case cases[] = {{10, 3, 0.9f, 9}, {7, 0, 0.9f, 7}, {4, 2, 0.5f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.front << " front fragments, share " << c.share);
    config->requiredProcentageClean = c.share;
    fragmentsRemoved = plaquesRemoved = plaqueIssuesFixed = 0;
    BuildPlaque(Row(c.front), Row(c.back, 0, 0.5f));
    ArmPlaque();

    // Back fragments never count.
    for (std::size_t i = static_cast<std::size_t>(c.front); i < decay->allDecayFragments.size(); ++i)
      decay->allDecayFragments[i]->PeelOff();
    EXPECT_EQ(decay->DecaysPeeled(), 0);

    // Stops one short of needed. For the first case that is 8 front fragments, and with the 3 back
    // ones 11 are off while the plaque is still unfinished.
    for (int i = 0; i + 1 < c.needed; ++i) FrontFragment(static_cast<std::size_t>(i)).PeelOff();
    EXPECT_EQ(plaquesRemoved, 0);
    EXPECT_EQ(FragmentsOff(), c.back + c.needed - 1);

    FrontFragment(static_cast<std::size_t>(c.needed - 1)).PeelOff();
    EXPECT_EQ(FragmentsOff(), c.front + c.back) << "the rest fly off at once";
    EXPECT_EQ(fragmentsRemoved, c.front + c.back) << "one Removed per knock-off, the final ones included";
    EXPECT_EQ(plaquesRemoved, 1);
    EXPECT_EQ(plaqueIssuesFixed, 1);
    EXPECT_TRUE(decay->IsCleaned());

    // Peels every fragment a second time. Neither the Removed count nor the plaque's own
    // announcement may rise again.
    for (DecayFragment* fragment : decay->allDecayFragments) fragment->PeelOff();
    EXPECT_EQ(fragmentsRemoved, c.front + c.back) << "each fragment comes off once";
    EXPECT_EQ(plaquesRemoved, 1);
  }
}

TEST_F(PlaqueFixture, APreshatterHidesAPatchThatCountsNeitherWay) {
  // Ten front fragments on a ring 0.1 across: neighbours are 0.062 apart, the next ones 0.118.
  std::vector<engine::Vector3> ring;
  for (int i = 0; i < 10; ++i) {
    const float angle = 2 * engine::mathf::Pi * static_cast<float>(i) / 10;
    ring.push_back({0.1f * std::cos(angle), 0.1f * std::sin(angle), 0});
  }
  struct Case {
    const char* what;
    float probability;
    float distance;
    int hidden;
  };
  // Radius 0.09 lies between the 0.062 to a neighbour and the 0.118 to the next one, so a patch is
  // the picked fragment plus one on each side, three in all. Radius 10 would reach all ten and
  // leave nothing to clean, so no patch is made.
  const Case cases[] = {{"no patch", 0, 0.09f, 0},
                        {"a patch of radius 0 takes the picked fragment only", 1, 0, 1},
                        {"a patch takes the picked fragment and its neighbours", 1, 0.09f, 3},
                        {"a patch that would take every front fragment is not made", 1, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    config->preshateredProbabilty = c.probability;
    config->preshateredDistance = c.distance;
    fragmentsRemoved = plaquesRemoved = 0;
    // The single back fragment, at z 5, must stay on: the counts below would be one too high if a
    // patch hid it.
    BuildPlaque(ring, {{0, 0, 5}});
    EXPECT_EQ(FragmentsOff(), c.hidden);
    EXPECT_EQ(fragmentsRemoved, 0) << "hiding is not a knock-off";
    // Hidden fragments leave the total as well as the peeled count. With three hidden, 7 remain to
    // peel and 0 are peeled.
    EXPECT_EQ(decay->DecaysToPeel(), 10 - c.hidden);
    EXPECT_EQ(decay->DecaysPeeled(), 0);
    for (DecayFragment* fragment : decay->frontDecayFragments) {
      if (!fragment->IsPeeledOff()) continue;
      engine::GameObject& object = fragment->gameObject();
      EXPECT_FALSE(object.GetComponent<engine::MeshRenderer>()->Enabled());
      EXPECT_FALSE(object.GetComponent<engine::SphereCollider>()->Enabled());
      EXPECT_FALSE(object.GetComponent<engine::Rigidbody>()->UseGravity()) << "a hidden fragment does not fall";
    }
  }

  // With three hidden, all seven left must come off: 6 of 7 is below 0.9.
  config->preshateredProbabilty = 1;
  config->preshateredDistance = 0.09f;
  plaquesRemoved = 0;
  BuildPlaque(ring);
  ArmPlaque();
  // Which fragments the patch hides depends on a random pick, so the remaining ones are gathered
  // by state and not by index.
  std::vector<DecayFragment*> on;
  for (DecayFragment* fragment : decay->frontDecayFragments)
    if (!fragment->IsPeeledOff()) on.push_back(fragment);
  ASSERT_EQ(on.size(), 7u);
  for (std::size_t i = 0; i < 6; ++i) on[i]->PeelOff();
  EXPECT_EQ(plaquesRemoved, 0);
  on[6]->PeelOff();
  EXPECT_EQ(plaquesRemoved, 1);
}

TEST_F(PlaqueFixture, AFallenFragmentIsParkedBelowMinusTwentyAndStaysOff) {
  BuildPlaque(Row(1), Row(1, 0, 0.5f));
  ArmPlaque();
  // Index 1 is the back fragment, since the single front one takes index 0. Knocking it off does
  // not finish the plaque, so its fall can be watched alone.
  DecayFragment& back = *decay->allDecayFragments[1];
  back.PeelOff();
  auto& body = *back.gameObject().GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_TRUE(body.UseGravity());

  int steps = 0;
  // The limit of 500 steps, ten seconds, turns a fragment that is never parked into a failed
  // assertion instead of an endless loop.
  while (!body.IsKinematic() && steps < 500) {
    Step();
    ++steps;
  }
  ASSERT_TRUE(body.IsKinematic()) << "parked";
  const engine::Vector3 parkedAt = back.GetTransformCached().Position();
  EXPECT_LT(parkedAt.y, DecayFragment::kParkingHeight);
  // The fragment is parked where it is found, not moved to the line, so it may overshoot by one
  // step's fall. At 0.02 s a step, one unit allows for speeds up to 50 units a second.
  EXPECT_GT(parkedAt.y, DecayFragment::kParkingHeight - 1) << "parked on the frame it passed the line";
  Step(20);
  EXPECT_EQ(back.GetTransformCached().Position(), parkedAt) << "it stays where it is";
  EXPECT_FALSE(body.UseGravity());
  EXPECT_EQ(body.Velocity(), engine::vec3::zero);
  EXPECT_TRUE(back.IsPeeledOff());

  // Clears the back fragment's own knock-off. The single front fragment then finishes the plaque,
  // and a second count would mean the parked one had been knocked off again.
  fragmentsRemoved = 0;
  FrontFragment(0).PeelOff();
  EXPECT_EQ(plaquesRemoved, 1);
  EXPECT_EQ(fragmentsRemoved, 1) << "the clear-off leaves the parked fragment alone";
}

TEST_F(PlaqueFixture, EachStageStartColoursThePlaqueAndItsDebris) {
  const auto clientColour = engine::MakeLitMaterial("Client", engine::Color(0.2f, 0.8f, 0.4f, 1));
  const auto fallback = config->plaqueMaterials.front();
  BuildPlaque(Row(3), Row(1, 0, 0.5f));
  // The debris stands apart from the tooth, so its colour has to come from the announcement and
  // not from its place in the scene.
  engine::GameObject& debris = _runtime.CreateObject("Debris");
  auto& particles = debris.AddComponent<engine::ParticleSystem>();
  debris.AddComponent<DecayParticleSystemColorController>();

  std::shared_ptr<engine::Material> announced;
  // Declared after announced, so the subscription is destroyed before the variable its handler
  // writes to.
  engine::Subscriptions listening;
  listening += Decay::PlaqueMaterialSelected.Subscribe(
      [&](const std::shared_ptr<engine::Material>& material) { announced = material; });

  struct Case {
    const char* what;
    bool coloredPlaque;
    bool withClient;
    bool clientHasColours;
    std::shared_ptr<engine::Material> expected;
  };
  // The client's colour comes first, so the fallback in the second case has to replace a colour
  // already on the fragments.
  const Case cases[] = {{"the client's colour", true, true, true, clientColour},
                        {"a client without colours falls back", true, true, false, fallback},
                        {"the feature off falls back", false, true, true, fallback},
                        {"no client falls back", true, false, false, fallback}};
  for (const Case& c : cases) {
    features->featuresList = {{"colored_plaque", c.coloredPlaque}};
    StageConfig stage;
    if (c.withClient) {
      stage.client = std::make_shared<ClientConfig>();
      if (c.clientHasColours) stage.client->plaqueMaterials = {clientColour};
    }
    StagesController::StageStarted.Raise(2, stage);
    // Compares pointers: listeners and fragments must share the very material that was chosen, not
    // one of equal colour.
    EXPECT_EQ(announced, c.expected) << c.what;
    for (DecayFragment* fragment : decay->allDecayFragments)
      EXPECT_EQ(fragment->gameObject().GetComponent<engine::MeshRenderer>()->SharedMaterial(), c.expected) << c.what;
  }

  // The last case ended on the fallback, so that is the colour the debris must have now. Its
  // second start colour is 0.9 of the first in every channel, alpha included.
  const engine::Color colour = fallback->color();
  EXPECT_EQ(particles.startColor.a, colour);
  EXPECT_EQ(particles.startColor.b, engine::Color(colour.r * 0.9f, colour.g * 0.9f, colour.b * 0.9f, colour.a * 0.9f));
}

}  // namespace
}  // namespace game
