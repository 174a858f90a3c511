/*
 * Checks the plaque that the content builders produce, first on a single tooth built by hand and
 * then on the full teeth template. The geometry tests measure crumb positions along the crown's
 * own axes, so they follow the crown's values instead of repeating them. The cleaning tests arm
 * the plaque, remove it by tool contact or by direct peeling, and read the counters that the base
 * fixture keeps. The tooth and decay pointers start out null and have to be filled before the
 * fixture's helpers are used.
 */
#include "game/content/plaque_content.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/base/config_reader.h"
#include "game/client/face.h"
#include "game/content/teeth_content.h"
#include "game/plaque/plaque_fixture.h"
#include "game/teeth/teeth.h"

namespace game {
namespace {

using engine::Vector3;
using testing::PlaqueFixture;

class PlaqueContentFixture : public PlaqueFixture {
 protected:
  // The plaque changes the process-wide layer matrix; other suites expect the default one.
  void TearDown() override { engine::Layers::Reset(); }

  // Fills the base fixture's tooth and decay, which ArmPlaque and FragmentsOff dereference. The
  // issue is added only after the plaque hangs under the tooth, and the closing step gives the
  // plaque its first frame, in which it counts the fragments to peel.
  void BuildContentPlaque() {
    engine::GameObject& toothObject = _runtime.CreateObject("Tooth");
    tooth = &toothObject.AddComponent<Tooth>();
    engine::GameObject& view = _runtime.CreateObject("Plaque", &toothObject.transform());
    decay = &content::BuildPlaque(_runtime, view, crown);
    tooth->AddIssue(ToothIssueDefinition::Plaque, "");
    Step();
  }
  // The same crown goes into BuildPlaque and into the expected positions, so a change to its
  // default values moves both together.
  content::PlaqueCrown crown;
};

TEST_F(PlaqueContentFixture, TheCrustCoversTheVisibleFaceAndOnlyTheToolReachesIt) {
  BuildContentPlaque();
  // Fatal on purpose: with an empty front list the loops below would pass without checking
  // anything.
  ASSERT_GE(decay->frontDecayFragments.size(), 9u);
  EXPECT_GT(decay->allDecayFragments.size(), decay->frontDecayFragments.size()) << "back fragments too";
  EXPECT_EQ(decay->DecaysToPeel(), static_cast<int>(decay->frontDecayFragments.size()));

  for (DecayFragment* fragment : decay->frontDecayFragments) {
    const Vector3 p = fragment->GetTransformCached().Position();
    // The dot product is the crumb's distance from the crown's centre along the facing direction.
    // Half the depth is the plane of the visible face, so a crumb may lie on that plane or in
    // front of it.
    EXPECT_GE(glm::dot(p - crown.center, crown.facing), crown.size.z / 2) << "front fragments sit on the visible face";
    // For unit vectors, -0.99 allows a tilt of about 8 degrees from pointing straight into the
    // tooth.
    EXPECT_LT(glm::dot(fragment->GetTransformCached().Forward(), crown.facing), -0.99f)
        << "forward points into the tooth";
  }
  for (DecayFragment* fragment : decay->allDecayFragments)
    EXPECT_EQ(fragment->gameObject().Layer(), engine::Layers::kFragments);
  // With these pairs off, crumbs pass through each other and through default-layer objects, so
  // tool contact is what can reach them.
  EXPECT_FALSE(engine::Layers::Collides(engine::Layers::kFragments, engine::Layers::kFragments));
  EXPECT_FALSE(engine::Layers::Collides(engine::Layers::kFragments, engine::Layers::kDefault));
  EXPECT_TRUE(engine::Layers::Collides(engine::Layers::kFragments, engine::Layers::kTool));
}

TEST_F(PlaqueContentFixture, NoCrumbHidesInTheGumAndTheOnesThatNeverCountAreFinerDust) {
  BuildContentPlaque();
  // The gum line lies the exposed share of the crown's height below the biting edge; the crumbs of
  // the lowest row sit half a spacing above it, give or take their jitter.
  const float gumLine = crown.size.y / 2 - crown.size.y * crown.exposedShare;
  // Finds the smallest front crumb by its x scale. The start value is far above the scales
  // compared, so the first crumb replaces it.
  const float smallestCounted = [&] {
    float smallest = 1e9f;
    for (DecayFragment* fragment : decay->frontDecayFragments)
      smallest = std::min(smallest, fragment->transform().LocalScale().x);
    return smallest;
  }();
  for (DecayFragment* fragment : decay->allDecayFragments) {
    const Vector3 p = fragment->transform().Position();
    // The lowest row sits 0.5 of a spacing above the gum line. Asking for 0.3 leaves 0.2 of a
    // spacing for downward jitter.
    EXPECT_GT(glm::dot(p - crown.center, crown.up), gumLine + crown.fragmentSpacing * 0.3f);
    const bool counted = std::find(decay->frontDecayFragments.begin(), decay->frontDecayFragments.end(), fragment) !=
                         decay->frontDecayFragments.end();
    // Crumbs outside the front list are not part of the count to peel. Each has to stay under 80%
    // of the smallest counted one: if that has scale 0.05, the limit is 0.04.
    if (!counted) {
      EXPECT_LT(fragment->transform().LocalScale().x, smallestCounted * 0.8f);
    }
  }
}

TEST_F(PlaqueContentFixture, NoPatchOfTheShippedTuningsTakesTheWholeFront) {
  BuildContentPlaque();
  AssetLoader loader;
  const auto installer = loader.Load<DecayInstaller>(DecayInstaller::kAsset);
  // Control and health tunings each carry their own patch distance. Testing the larger one covers
  // the smaller, since a wider radius can only take in more crumbs.
  const float radius =
      std::max(installer.configControl->preshateredDistance, installer.configHealth->preshateredDistance);
  for (DecayFragment* picked : decay->frontDecayFragments) {
    const Vector3 centre = picked->GetTransformCached().Position();
    // The picked crumb counts itself, being at distance zero, so a patch never has fewer than one
    // member.
    const auto inPatch = std::count_if(
        decay->frontDecayFragments.begin(), decay->frontDecayFragments.end(),
        [&](DecayFragment* f) { return engine::Distance(f->GetTransformCached().Position(), centre) <= radius; });
    // Multiplying avoids the rounding of an integer division. With 9 front crumbs a patch of 3
    // passes (9 <= 9) and a patch of 4 fails (12 > 9).
    EXPECT_LE(inPatch * 3, static_cast<long>(decay->frontDecayFragments.size()))
        << "a patch takes at most a third of the front";
  }
}

TEST_F(PlaqueContentFixture, HoldingTheToolOverTheFaceScrubsTheToothClean) {
  BuildContentPlaque();
  ArmPlaque();
  // The spots below lie 0.1 apart, so the point farthest from its nearest spots is about 0.071
  // away. A radius of 0.075 leaves no gap between them, which the default 0.03 would.
  Tool().SetRadius(0.075f);
  const Vector3 face = crown.center + crown.facing * (crown.size.z / 2 + 0.02f);
  int stops = 0;
  for (float x : {-0.1f, 0.0f, 0.1f})
    for (float y : {-0.1f, 0.0f, 0.1f}) {
      // Leaves only the inner loop. The outer loop still runs on, but each later column breaks
      // here at once, so no further stop is counted.
      if (plaquesRemoved > 0) break;
      TouchAt(face + Vector3(x, y, 0));
      Step(60);  // 1.2 s on each spot
      ++stops;
    }
  EXPECT_EQ(plaquesRemoved, 1) << "after " << stops << " stops";
  EXPECT_EQ(plaqueIssuesFixed, 1);
  // Compares with the full list, so the crumbs that never counted must have come off as well.
  EXPECT_EQ(FragmentsOff(), static_cast<int>(decay->allDecayFragments.size()));
}

// Every tooth is built with a crust, but its fragments are laid only once it shows in the mouth:
// not while the teeth copy still waits at the scene root, and never for a tooth that never shows it.
TEST_F(PlaqueContentFixture, ACrustBecomesFragmentsOnlyOnceItShowsInTheMouthAndThenCountsAndClears) {
  content::RegisterTeethTemplate(_runtime);
  engine::GameObject& copy = _runtime.Instantiate(content::kTeethTemplate);
  // Looks a tooth up by id. The lambda returns a reference, so a fatal assertion cannot be used in
  // it; a missing id is recorded as a failure and the first tooth found stands in to let the test
  // go on.
  auto plaqueOf = [&](int id) -> Tooth& {
    for (Tooth* candidate : copy.GetComponentsInChildren<Tooth>(true))
      if (candidate->toothId == id) return *candidate;
    ADD_FAILURE() << "no tooth " << id;
    return *copy.GetComponentInChildren<Tooth>(true);
  };
  tooth = &plaqueOf(11);
  const auto view = static_cast<std::size_t>(ToInt(ToothIssueDefinition::Plaque));
  decay = tooth->issueObjects[view]->GetComponent<Decay>();
  // Tooth 12 gets no issue in this test. It is the control that shows mounting and showing the
  // face do not lay crumbs for every tooth.
  const Decay& neverShown = *plaqueOf(12).issueObjects[view]->GetComponent<Decay>();
  tooth->AddIssue(ToothIssueDefinition::Plaque, "");
  EXPECT_TRUE(decay->allDecayFragments.empty()) << "shown at the scene root, before the teeth are mounted";

  engine::GameObject& faceObject = _runtime.CreateObject("Face");
  Face& face = faceObject.AddComponent<Face>();
  face.topTeethPivot = &_runtime.CreateObject("TopPivot", &faceObject.transform()).transform();
  face.botTeethPivot = &_runtime.CreateObject("BotPivot", &faceObject.transform()).transform();
  faceObject.SetActive(false);  // a stage's face stays hidden until the stage starts
  copy.GetComponent<Teeth>()->SetUp(face);
  EXPECT_TRUE(decay->allDecayFragments.empty()) << "mounted under a face that is still hidden";

  // No frame runs between this call and the checks below, so the crumbs have to be laid during
  // activation itself.
  faceObject.SetActive(true);
  ASSERT_GE(decay->frontDecayFragments.size(), 9u);
  EXPECT_GT(decay->allDecayFragments.size(), decay->frontDecayFragments.size());
  EXPECT_TRUE(neverShown.allDecayFragments.empty());
  // The count to peel is taken in the plaque's first frame, so it is read only after a step.
  Step();
  EXPECT_EQ(decay->DecaysToPeel(), static_cast<int>(decay->frontDecayFragments.size()));
  ArmPlaque();
  // Peels the front crumbs directly, without tool or physics. The back ones are not touched here,
  // yet the last check expects them off too, so they have to go with the plaque.
  for (DecayFragment* fragment : decay->frontDecayFragments) fragment->PeelOff();
  EXPECT_EQ(plaquesRemoved, 1) << "the fragments laid late still count";
  EXPECT_EQ(plaqueIssuesFixed, 1);
  EXPECT_EQ(FragmentsOff(), static_cast<int>(decay->allDecayFragments.size()));
}

}  // namespace
}  // namespace game
