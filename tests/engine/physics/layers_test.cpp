/*
 * Checks the layer table's name lookup, mask building and collision matrix through static calls.
 * That state outlives a test, so the fixture resets it before and after each one, and no case
 * depends on another's changes.
 */
#include "engine/physics/layers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class LayersTest : public ::testing::Test {
 protected:
  void SetUp() override { Layers::Reset(); }
  void TearDown() override { Layers::Reset(); }
};

TEST_F(LayersTest, TheGamesLayersHaveTheirNames) {
  for (const char* name : {"Default", "Tool", "Fragments", "Engraving", "Canvas_Engraving"}) {
    const int layer = Layers::NameToLayer(name);
    ASSERT_GE(layer, 0) << name;
    EXPECT_EQ(Layers::LayerToName(layer), name);
  }
  // Lookup needs the exact spelling: a space in place of the underscore gives -1, as the empty
  // name does.
  EXPECT_EQ(Layers::NameToLayer("Canvas Engraving"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  EXPECT_EQ(Layers::LayerToName(40), "");
}

TEST_F(LayersTest, MasksCombineNamedLayersAndSkipUnknownOnes) {
  EXPECT_EQ(Layers::Mask({"Tool"}), 1u << Layers::kTool);
  EXPECT_EQ(Layers::Mask({"Engraving", "Canvas_Engraving", "Nope"}),
            (1u << Layers::kEngraving) | (1u << Layers::kCanvasEngraving));
  EXPECT_EQ(Layers::Mask({}), 0u);
}

TEST_F(LayersTest, DefineAddsANameOnlyWhereOneIsFree) {
  EXPECT_TRUE(Layers::Define(20, "Gums"));
  EXPECT_EQ(Layers::NameToLayer("Gums"), 20);
  // Slot 21 is refused because the name already belongs to slot 20, while 32 is refused as a slot
  // number.
  EXPECT_FALSE(Layers::Define(21, "Gums"));
  EXPECT_FALSE(Layers::Define(32, "Far"));
}

TEST_F(LayersTest, TheMatrixIsSymmetricAndResets) {
  EXPECT_TRUE(Layers::Collides(Layers::kFragments, Layers::kFragments));
  // One call with the pair in one order must clear both orders, and leave Tool against Tool alone.
  Layers::SetCollision(Layers::kFragments, Layers::kTool, false);
  EXPECT_FALSE(Layers::Collides(Layers::kTool, Layers::kFragments));
  EXPECT_FALSE(Layers::Collides(Layers::kFragments, Layers::kTool));
  EXPECT_TRUE(Layers::Collides(Layers::kTool, Layers::kTool));
  Layers::Reset();
  EXPECT_TRUE(Layers::Collides(Layers::kTool, Layers::kFragments));
  EXPECT_EQ(Layers::NameToLayer("Gums"), -1);
}

}  // namespace
}  // namespace engine
