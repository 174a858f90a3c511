// Where a finger goes to press a named button: among several copies it picks the one a finger at
// its centre would really press, a button slid off the screen counts as hidden, and a button under
// the touch shield is reported shielded, which the bot never taps.
#include "game/automation/screen_taps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/ui_fixture.h"
#include "game/ui/touch_block.h"

namespace game {
namespace {

using Verdict = ButtonTap::Verdict;

class ScreenTapsTest : public engine::ui::testing_support::UiTest {
 protected:
  // A button whose lower-left corner is at `position`, counting its clicks.
  engine::ui::Button& AddButton(const std::string& name, engine::Vector2 position, engine::Vector2 size = {300, 150}) {
    engine::GameObject& object = Box(name, position, size);
    object.AddComponent<engine::ui::Image>();
    auto& button = object.AddComponent<engine::ui::Button>();
    _subscriptions += button.onClick.Subscribe([this, &button] { clicked.push_back(&button); });
    return button;
  }

  std::vector<const engine::ui::Button*> clicked;

 private:
  engine::Subscriptions _subscriptions;
};

TEST_F(ScreenTapsTest, OfTwoCopiesTheFingerGoesToTheOneItWouldPressNotTheCoveredOneOnTop) {
  engine::ui::Button& clear = AddButton("Claim", {100, 100});
  AddButton("Claim", {100, 1000});
  ImageBox("Cover", {0, 900}, {1080, 400});

  const ButtonTap tap = CheckButtonTap(runtime, "Claim");
  ASSERT_EQ(tap.verdict, Verdict::Presses) << tap.refusal;
  EXPECT_EQ(tap.point, engine::Vector2(250, 175)) << "the uncovered copy's centre";
  Tap(tap.point);
  EXPECT_EQ(clicked, std::vector<const engine::ui::Button*>{&clear});

  clear.gameObject().SetActive(false);
  EXPECT_EQ(CheckButtonTap(runtime, "Claim").refusal, "the button \"Claim\" is covered by \"Cover\"")
      << "with only the covered copy left, the cover is named";
}

TEST_F(ScreenTapsTest, AButtonWhoseCentreIsOffTheScreenIsHiddenWhilePartlyOutIsStillPressable) {
  AddButton("Out", {1000, 600}, {200, 150});     // centre at x 1100, past the right edge
  AddButton("HalfOut", {900, 200}, {300, 150});  // centre at x 1050

  const ButtonTap out = CheckButtonTap(runtime, "Out");
  EXPECT_EQ(out.verdict, Verdict::Refused);
  EXPECT_EQ(out.refusal, "the button \"Out\" is hidden");
  EXPECT_FALSE(TappablePoint(runtime, "Out"));
  EXPECT_EQ(TappablePoint(runtime, "HalfOut"), engine::Vector2(1050, 275));
}

TEST_F(ScreenTapsTest, UnderTheTouchShieldATapIsShieldedAndTheBotFindsNothingToPress) {
  AddButton("Continue", {100, 100});
  engine::GameObject& shield = Box("TouchBlock", {0, 0}, {1080, 1920});
  shield.AddComponent<engine::ui::Image>().SetColor(engine::Color::Clear());
  shield.AddComponent<TouchBlock>().Toggle(true);

  const ButtonTap tap = CheckButtonTap(runtime, "Continue");
  EXPECT_EQ(tap.verdict, Verdict::Shielded);
  EXPECT_EQ(tap.point, engine::Vector2(250, 175)) << "a finger there lands on the shield";
  EXPECT_FALSE(TappablePoint(runtime, "Continue"));

  shield.GetComponent<TouchBlock>()->Toggle(false);
  EXPECT_EQ(TappablePoint(runtime, "Continue"), engine::Vector2(250, 175));
}

}  // namespace
}  // namespace game
