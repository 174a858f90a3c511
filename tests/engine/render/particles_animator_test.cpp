/*
 * Tests the particle system and the animator by moving their clocks by hand and checking counts,
 * colours and positions. The particle tests call Simulate in fixed 60 Hz steps after a fixed
 * random seed, and the animator tests call Advance with chosen times; only the last test lets
 * Runtime::Step drive the component. Both fixtures hold a fresh runtime that owns the object under
 * test, and keep plain pointers into it. Particle tests set their fields before Play or Emit,
 * because bursts at time zero go out inside Play itself.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class Particles : public testing::Test {
 protected:
  // The seed makes random draws repeat from run to run. With the rate at zero, particles come only
  // from what a test asks for, and a life of exactly one second makes their death predictable.
  void SetUp() override {
    Random::InitState(11);
    system = &runtime.CreateObject("sparkle").AddComponent<ParticleSystem>();
    system->rateOverTime = 0;
    system->startLifetime = {1, 1};
  }
  void Run(float seconds) {
    // The small margin absorbs rounding in the summed time: 0.4 seconds is 24 steps, and without
    // it a sum just under 0.4 would add a 25th.
    for (float t = 0; t < seconds - 1e-4f; t += kStep) system->Simulate(kStep);
  }
  Runtime runtime;
  ParticleSystem* system = nullptr;
};

TEST_F(Particles, BurstsGoOutOnPlayAndAtTheirTime) {
  // The first 12 appear in Play before any time passes. The other 5 are due at 0.5, between the
  // checks at 0.4 and 0.6, and nothing has reached its one-second life by then.
  system->bursts = {{0, 12}, {0.5f, 5}};
  system->Play();
  EXPECT_EQ(system->ParticleCount(), 12u);
  Run(0.4f);
  EXPECT_EQ(system->ParticleCount(), 12u);
  Run(0.2f);
  EXPECT_EQ(system->ParticleCount(), 17u);
}

TEST_F(Particles, RateEmitsPerSecondAndStopsAtTheEndOfAPlay) {
  system->rateOverTime = 20;
  system->duration = 1;
  // Longer than the run, so the count equals the number emitted: 20 per second for a one-second
  // play gives 20, where emission through all 1.5 seconds would give 30.
  system->startLifetime = {5, 5};
  system->Play();
  Run(1.5f);
  EXPECT_NEAR(static_cast<float>(system->ParticleCount()), 20, 1);
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(system->IsPlaying()) << "living particles keep it playing";
}

TEST_F(Particles, LoopingRepeatsBurstsEveryDuration) {
  system->looping = true;
  system->duration = 0.5f;
  system->bursts = {{0, 3}};
  // None may die during the run, so four plays of three particles add up to 12.
  system->startLifetime = {10, 10};
  system->Play();
  Run(1.6f);  // plays at 0, 0.5, 1.0, 1.5
  EXPECT_EQ(system->ParticleCount(), 12u);
  EXPECT_TRUE(system->IsEmitting());
}

TEST_F(Particles, PlayWhileEmittingDoesNotRestartAndStopLetsParticlesDie) {
  system->bursts = {{0, 4}};
  system->duration = 2;
  system->Play();
  // The second call falls inside the two-second play and must not send the burst again, which
  // would make 8.
  system->Play();
  EXPECT_EQ(system->ParticleCount(), 4u);
  // A plain Stop ends emission only. The particles live on at 0.5 seconds and are gone at 1.1,
  // past their one-second life.
  system->Stop();
  EXPECT_FALSE(system->IsEmitting());
  Run(0.5f);
  EXPECT_EQ(system->ParticleCount(), 4u);
  Run(0.6f);
  EXPECT_EQ(system->ParticleCount(), 0u);
  EXPECT_FALSE(system->IsPlaying());
  system->Play();
  EXPECT_EQ(system->ParticleCount(), 4u) << "a finished system plays again";
  // With true, the living particles are removed at once instead of being left to age.
  system->Stop(true);
  EXPECT_EQ(system->ParticleCount(), 0u);
}

TEST_F(Particles, StartColourIsABlendBetweenTheTwoColours) {
  // Each channel differs between the two colours, so the blend point found from red can be checked
  // against the others. Red 0.95 gives t = 0.5, which calls for green 0.76 and alpha 0.95.
  const Color a{1, 0.8f, 0.2f, 1}, b{0.9f, 0.72f, 0.18f, 0.9f};
  system->SetStartColor(a, b);
  system->Emit(200);
  // Started at the opposite ends so that the first particle replaces them.
  float lowest = 1, highest = 0;
  for (const Particle& p : system->Particles()) {
    // Every channel sits at the same point between the two colours.
    const float t = (a.r - p.color.r) / (a.r - b.r);
    EXPECT_NEAR(p.color.g, a.g + (b.g - a.g) * t, 1e-4f);
    EXPECT_NEAR(p.color.a, a.a + (b.a - a.a) * t, 1e-4f);
    lowest = std::min(lowest, t);
    highest = std::max(highest, t);
  }
  EXPECT_GE(lowest, 0);
  EXPECT_LE(highest, 1);
  EXPECT_GT(highest - lowest, 0.8f) << "the draws spread over the whole blend";
}

TEST_F(Particles, GravitySizeAndColourOverLife) {
  system->gravityModifier = 1;
  system->startSpeed = {0, 0};
  system->startSize = {2, 2};
  system->sizeOverLifetime = {1, 0};
  system->colorOverLifetime = {Color::White(), Color(1, 1, 1, 0)};
  system->Emit(1);
  // Half of the one-second life, so size and alpha should be halfway along their ranges: 2 * 0.5 =
  // 1 and 0.5.
  Run(0.5f);
  const Particle& p = system->Particles().front();
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 0.05f);
  // Free fall gives -9.81 * 0.25 / 2, about -1.23; the looser bound leaves room for the error of
  // stepping.
  EXPECT_LT(p.position.y, -1.0f);
  EXPECT_NEAR(system->CurrentSize(p), 1.0f, 0.05f);
  EXPECT_NEAR(system->CurrentColor(p).a, 0.5f, 0.03f);
}

TEST_F(Particles, NeverMoreThanTheCap) {
  system->maxParticles = 10;
  system->Emit(25);
  EXPECT_EQ(system->ParticleCount(), 10u);
}

TEST_F(Particles, LocalSpaceParticlesFollowTheObject) {
  system->worldSpace = false;
  system->startSpeed = {0, 0};
  system->shapeRadius = 0;
  system->Emit(1);
  // Moved after the particle was emitted. It sits at the local origin without speed, so its world
  // x must be the object's new x.
  system->transform().SetPosition({3, 0, 0});
  EXPECT_NEAR(system->WorldPosition(system->Particles().front()).x, 3, 1e-4f);
}

// ---- animator

class Animation : public testing::Test {
 protected:
  // The rest position is (0, 1, 0), and every pose is written as an offset from it, so a clip
  // leaves nothing behind for the next. The second flag decides what follows a one-shot clip:
  // Happy has it set and gives way to Idle, Out has it clear and holds its last pose.
  void SetUp() override {
    object = &runtime.CreateObject("client");
    object->transform().SetLocalPosition({0, 1, 0});
    animator = &object->AddComponent<Animator>();
    // Idle leans right; Happy lifts; Walk slides forward.
    animator->AddClip({"Idle", 1, true, true, [](const AnimationPose& p) {
                         p.transform.SetLocalPosition(p.restPosition + Vector3(0.1f, 0, 0));
                       }});
    animator->AddClip({"Happy", 0.5f, false, true, [](const AnimationPose& p) {
                         p.transform.SetLocalPosition(p.restPosition + Vector3(0, p.normalizedTime, 0));
                       }});
    animator->AddClip({"Walk", 1, true, true, [](const AnimationPose& p) {
                         p.transform.SetLocalPosition(p.restPosition + Vector3(0, 0, p.time));
                       }});
    animator->AddClip({"Out", 0.5f, false, false, [](const AnimationPose& p) {
                         p.transform.SetLocalPosition(p.restPosition + Vector3(-5 * p.normalizedTime, 0, 0));
                       }});
    animator->SetDefaultClip("Idle");
    animator->BindBool("Walking", "Walk");
  }
  Vector3 Position() const { return object->transform().LocalPosition(); }
  Runtime runtime;
  GameObject* object = nullptr;
  Animator* animator = nullptr;
};

TEST_F(Animation, TriggerPlaysItsClipOnceThenTheDefaultResumesFromRest) {
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentClip(), "Idle");
  EXPECT_NEAR(Position().x, 0.1f, 1e-5f);
  animator->SetTrigger("Happy");
  // The trigger is used up when its clip starts, and the whole 0.25 counts towards it: half of a
  // 0.5 clip, so y = 1 + 0.5.
  animator->Advance(0.25f);
  EXPECT_EQ(animator->CurrentClip(), "Happy");
  EXPECT_FALSE(animator->IsTriggerSet("Happy"));
  EXPECT_NEAR(Position().x, 0.0f, 1e-5f) << "the idle lean is gone: clips start from rest";
  EXPECT_NEAR(Position().y, 1.5f, 1e-5f);
  // The total of 0.55 passes the clip's end, so the default is current again.
  animator->Advance(0.3f);
  EXPECT_EQ(animator->CurrentClip(), "Idle");
  animator->Advance(0.01f);
  EXPECT_NEAR(Position().y, 1.0f, 1e-5f);
}

TEST_F(Animation, TriggerWithoutAClipStaysSet) {
  // No clip has this name, so nothing uses the trigger up and Idle plays on until ResetTrigger
  // clears it.
  animator->SetTrigger("Sad");
  animator->Advance(0.1f);
  EXPECT_TRUE(animator->IsTriggerSet("Sad"));
  EXPECT_EQ(animator->CurrentClip(), "Idle");
  animator->ResetTrigger("Sad");
  EXPECT_FALSE(animator->IsTriggerSet("Sad"));
}

TEST_F(Animation, BooleanLoopsItsClipWhileTrue) {
  // The clip is reached through the Walking to Walk binding made in SetUp, and its z offset equals
  // the time played.
  animator->SetBool("Walking", true);
  animator->Advance(0.4f);
  EXPECT_EQ(animator->CurrentClip(), "Walk");
  EXPECT_NEAR(Position().z, 0.4f, 1e-5f);
  animator->SetBool("Walking", false);
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentClip(), "Idle");
  EXPECT_NEAR(Position().z, 0.0f, 1e-5f);
}

TEST_F(Animation, OneShotThatKeepsItsPoseStaysWhereItEnded) {
  animator->SetTrigger("Out");
  animator->Advance(0.3f);
  // The time reaches 0.6 of a 0.5 clip, so the pose must stop at normalized time 1, which is x =
  // -5. Idle would have put x at 0.1.
  animator->Advance(0.3f);
  EXPECT_NEAR(Position().x, -5.0f, 1e-4f);
  animator->Advance(1.0f);
  EXPECT_NEAR(Position().x, -5.0f, 1e-4f);
}

TEST_F(Animation, RunsWithTheFrames) {
  animator->SetTrigger("Happy");
  runtime.Step(kStep);
  EXPECT_EQ(animator->CurrentClip(), "Happy");
}

}  // namespace
}  // namespace engine
