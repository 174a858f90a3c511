/*
 * Runs a particle emitter that is itself a canvas graphic: Burst adds particles, Frame ages and
 * moves them, and drawing gives one quad for each that is alive. The emitter's ranges are pinned
 * to single values, so that times and speeds can be worked out exactly although directions and
 * colours are random. Settings are made before Burst, and the particles are then read back through
 * Particles or counted in the draw list.
 */
#include "engine/ui/canvas_particles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing_support::kFrame;
using testing_support::UiTest;

class CanvasParticlesTest : public UiTest {
 protected:
  CanvasParticles& Emitter() {
    GameObject& object = Box("Burst", {500, 900}, {10, 10});
    auto& particles = object.AddComponent<CanvasParticles>();
    // Equal ends leave nothing to chance: each particle lives one second and starts at 100 units a
    // second.
    particles.lifetime = {1, 1};
    particles.speed = {100, 100};
    return particles;
  }
  // Counts the quads of the whole frame at four vertices each, so the emitter has to be the sole
  // graphic in the test.
  std::size_t DrawnQuads() {
    DrawList2D list;
    DrawCanvases(runtime, list);
    return list.vertices.size() / 4;
  }
};

TEST_F(CanvasParticlesTest, ABurstFliesForItsLifetimeThenIsGone) {
  CanvasParticles& particles = Emitter();
  particles.Burst(0);
  particles.Burst(-3);
  EXPECT_EQ(particles.AliveCount(), 0) << "no count, no particles";
  particles.Burst(12);
  EXPECT_EQ(particles.AliveCount(), 12);
  EXPECT_EQ(DrawnQuads(), 12u) << "one quad each";
  for (int i = 0; i < 54; ++i) Frame();  // 0.9 s
  EXPECT_EQ(particles.AliveCount(), 12);
  // 54 + 7 = 61 frames, one more than the second needs, so rounding in the summed frame times
  // cannot leave a particle alive.
  for (int i = 0; i < 7; ++i) Frame();
  EXPECT_EQ(particles.AliveCount(), 0);
  EXPECT_EQ(DrawnQuads(), 0u);
  EXPECT_FALSE(particles.RaycastTarget()) << "a celebration never swallows a tap";
}

TEST_F(CanvasParticlesTest, ParticlesLeaveInsideTheConeAndGravityBendsThemDown) {
  CanvasParticles& particles = Emitter();
  // The spread is the full width of the cone: 60 degrees around 90 means 30 to each side, from 60
  // to 120.
  particles.direction = 90;
  particles.spread = 60;
  particles.gravity = 0;
  particles.Burst(40);
  for (const auto& particle : particles.Particles()) {
    const float degrees = std::atan2(particle.velocity.y, particle.velocity.x) / mathf::Deg2Rad;
    EXPECT_GE(degrees, 60 - 1e-3f);
    EXPECT_LE(degrees, 120 + 1e-3f);
    EXPECT_NEAR(glm::length(particle.velocity), 100, 1e-3f);
  }
  // Removes the forty particles above, so that index 0 below is the single new one.
  particles.Clear();
  particles.gravity = 600;
  particles.spread = 0;
  particles.Burst(1);
  for (int i = 0; i < 30; ++i) Frame();  // half a second
  const auto& particle = particles.Particles().at(0);
  // Half a second of gravity takes 300 from the upward 100, leaving about -200.
  EXPECT_NEAR(particle.velocity.y, 100 - 600 * 30 * kFrame, 1e-2f);
  EXPECT_LT(particle.velocity.y, 0) << "falling by now";
  EXPECT_NEAR(particle.position.x, 0, 1e-3f) << "straight up and down";
}

TEST_F(CanvasParticlesTest, BurstsTakeNothingFromTheSharedGeneratorAndUseOnlyTheirColours) {
  CanvasParticles& particles = Emitter();
  particles.colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  // The same seed is set twice: once to learn the next number, once with a burst before drawing
  // it. A burst that used the shared generator would shift the sequence.
  Random::InitState(5);
  const std::uint32_t expected = Random::NextUInt();
  Random::InitState(5);
  particles.Burst(30);
  EXPECT_EQ(Random::NextUInt(), expected);
  int red = 0;
  for (const auto& particle : particles.Particles()) {
    ASSERT_TRUE(particle.color == particles.colors[0] || particle.color == particles.colors[1]);
    // The comparison adds 1 for red and 0 for blue.
    red += particle.color == particles.colors[0];
  }
  EXPECT_GT(red, 0);
  EXPECT_LT(red, 30) << "both colours appear";
}

}  // namespace
}  // namespace engine::ui
