// The emoji bubbles: which face each moment asks for, the quiet time between bubbles, the side
// they go to, the bubble's grow, stay and shrink, and the painted faces of the shipped config.
#include "game/content/emoji_bubbles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/client/emoji_ui_widget.h"
#include "game/client/emojis_controller.h"
#include "game/config/emojis_config.h"
#include "game/issues/shaping/sharpening_fragment.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/tools/tool_mover.h"

namespace game {
namespace {

using enum ToothIssueDefinition;

// Sets the name and nothing else, since the tests tell faces apart by name.
EmojiSprite Named(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

class EmojiBubblesTest : public ::testing::Test {
 protected:
  EmojiBubblesTest() {
    // With one sprite in each pool the random draw has a single outcome, so a test can expect an
    // exact name.
    _config->happyEmojies = {Named("happy")};
    _config->scaredEmojies = {Named("scared")};
    _config->angryEmojies = {Named("angry")};
    _config->goldenGrillsStartEmoji = Named("grill");
    _config->decayStartEmoji = Named("decay");
    _config->plaqueStartEmoji = Named("plaque");
    // Bound before Controller() adds the component, so that the config is there when the component
    // is created.
    _runtime.container().BindInstance(_config);
    // Both sides write to one list, so a test sees the order across sides too; the prefix tells
    // which event was raised.
    _subscriptions += EmojisController::RequesteEmojiOnLeft.Subscribe(
        [this](const engine::Sprite& s) { shown.push_back("left:" + s.name); });
    _subscriptions += EmojisController::RequesteEmojiOnRight.Subscribe(
        [this](const engine::Sprite& s) { shown.push_back("right:" + s.name); });
  }

  EmojisController& Controller() { return _runtime.CreateObject("Emojis").AddComponent<EmojisController>(); }
  // Frames of at most 0.05 s: a frame is never longer than the runtime allows.
  void Play(float seconds) {
    // The small threshold ignores what float subtraction leaves over, which would otherwise run as
    // one more tiny frame. Play(0.12f) steps 0.05, 0.05 and 0.02.
    for (; seconds > 1e-6f; seconds -= 0.05f) _runtime.Step(std::min(seconds, 0.05f));
  }
  // Past the quiet time after a bubble.
  void Quiet() { Play(_config->minimumTimeDelayBetweenEmojis + 0.01f); }
  static void Stage(ToothIssueDefinition kind) { TeethController::CleaningStageChanged.Raise(kind, None, 1); }

  // Shared with the runtime's container, so a test can change pools and faces through it even
  // after the controller exists.
  std::shared_ptr<EmojisConfig> _config = std::make_shared<EmojisConfig>();
  engine::Runtime _runtime;
  // Keeps the constructor's two handlers subscribed; they capture the fixture, while the events
  // are static.
  engine::Subscriptions _subscriptions;
  std::vector<std::string> shown;
};

TEST_F(EmojiBubblesTest, EachMomentAsksForItsFace) {
  Controller();
  const struct {
    ToothIssueDefinition kind;
    const char* face;
  } kStarts[] = {{Plaque, "plaque"}, {Decay, "decay"},   {GoldenGrill, "grill"}, {Engravings, "grill"},
                 {Caries, "scared"}, {Braces, "scared"}, {ShapeChange, "scared"}};
  for (const auto& start : kStarts) {
    Stage(start.kind);
    // Without this wait the next request would fall into the quiet time of this bubble and be
    // dropped.
    Quiet();
  }
  // These two kinds add no entry to the expected list. The wait after each keeps an unwanted face
  // from hiding the next one.
  for (ToothIssueDefinition nothing : {None, Destruction}) {
    Stage(nothing);
    Quiet();
  }
  // Either flag alone brings a happy face and neither brings an angry one, so the three raises
  // give happy, happy, angry.
  StagesController::StageFinished.Raise(0, true, false);
  Quiet();
  StagesController::StageFinished.Raise(0, false, true);
  Quiet();
  StagesController::StageFinished.Raise(0, false, false);
  Quiet();
  // Raised back to back with no quiet time between them; the expected list holds one angry face
  // for the pair.
  SharpeningFragment::Removed.Raise(true);
  SharpeningFragment::Removed.Raise(false);
  EXPECT_EQ(shown, (std::vector<std::string>{"left:plaque", "left:decay", "left:grill", "left:grill", "left:scared",
                                             "left:scared", "left:scared", "left:happy", "left:happy", "left:angry",
                                             "left:angry"}));
}

TEST_F(EmojiBubblesTest, QuietTimeDropsRequestsAndAMissingFaceStartsNone) {
  Controller();
  Stage(Plaque);
  StagesController::StageFinished.Raise(0, true, false);
  // With the default delay of 5 s this lands 4.9 s after the plaque face, so the second stage end
  // is still too early.
  Play(_config->minimumTimeDelayBetweenEmojis - 0.1f);
  StagesController::StageFinished.Raise(0, true, false);
  EXPECT_EQ(shown, (std::vector<std::string>{"left:plaque"})) << "a stage end within the quiet time shows nothing";

  Quiet();
  // The controller already exists here, so the test depends on it looking at the shared config
  // when a request comes, not at an earlier copy.
  _config->decayStartEmoji = nullptr;
  _config->scaredEmojies.clear();
  Stage(Decay);
  Stage(Caries);
  Stage(Plaque);
  EXPECT_EQ(shown.back(), "left:plaque") << "an empty pool or no face drops the request without a quiet time";
}

TEST_F(EmojiBubblesTest, BubbleGoesToTheToolsHalf) {
  Controller();
  ToolMover::ToolNormalizedPositionChanged.Raise(0.8f, 0.5f);
  Stage(Plaque);
  Quiet();
  // Exactly 0.5 counts as the left half. Tests that raise no position at all see the left side as
  // well.
  ToolMover::ToolNormalizedPositionChanged.Raise(0.5f, 0.5f);
  Stage(Decay);
  EXPECT_EQ(shown, (std::vector<std::string>{"right:plaque", "left:decay"}));
}

TEST_F(EmojiBubblesTest, PoolsDrawUniformlyFromTheSharedGenerator) {
  _config->angryEmojies = {Named("a"), Named("b"), Named("c")};
  Controller();
  // The same seed is played twice: first to record twelve draws, then for the controller to make
  // them itself. This holds only while a request takes exactly one draw and the frames in between
  // take none; an extra draw would shift the rest of the sequence.
  engine::Random::InitState(7);
  std::vector<int> expected;
  for (int i = 0; i < 12; ++i) expected.push_back(engine::Random::Range(0, 3));
  engine::Random::InitState(7);
  shown.clear();
  for (int i = 0; i < 12; ++i) {
    SharpeningFragment::Removed.Raise(false);
    Quiet();
  }
  ASSERT_EQ(shown.size(), 12u);
  // The drawn number is the index into the pool, so a draw of 2 expects "left:c".
  for (int i = 0; i < 12; ++i) EXPECT_EQ(shown[i], std::string("left:") + "abc"[expected[i]]);
}

class EmojiWidgetTest : public EmojiBubblesTest {
 protected:
  // Authored before it wakes, as the content builds it.
  EmojiUIWidget& Widget(bool left) {
    EmojiUIWidget* widget = nullptr;
    _runtime.Build([&](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
      engine::GameObject& object = rt.CreateObject(left ? "Left" : "Right");
      object.AddComponent<engine::ui::Image>();
      widget = &object.AddComponent<EmojiUIWidget>();
      // Set inside the build callback, while the object is still asleep; after Build returns the
      // widget would already have woken without its side.
      widget->isLeft = left;
      return object;
    });
    return *widget;
  }
  static const engine::ui::Image& ImageOf(const EmojiUIWidget& widget) {
    return *widget.gameObject().GetComponent<engine::ui::Image>();
  }
  static float Scale(const EmojiUIWidget& widget) { return widget.gameObject().transform().LocalScale().x; }
};

TEST_F(EmojiWidgetTest, BubbleGrowsStaysAndShrinksOnItsOwnSideOnly) {
  auto& left = Widget(true);
  auto& right = Widget(false);
  const engine::ui::Image& image = ImageOf(left);
  EXPECT_EQ(Scale(left), 0) << "hidden until asked";

  // The request advances the bubble by the length of the latest frame, so this step decides the
  // first scale: 0.1 s of a 0.5 s growth gives 0.2.
  _runtime.Step(0.1f);
  EmojisController::RequesteEmojiOnLeft.Raise(*Named("grin"));
  ASSERT_NE(image.GetSprite(), nullptr);
  EXPECT_EQ(image.GetSprite()->name, "grin");
  EXPECT_NEAR(Scale(left), 0.2f, 1e-4) << "the first step comes with the request";
  // Steps add up from the 0.1 s already played: 0.25 s is half grown, 0.6 s and 3.5 s are full
  // size, 3.75 s is half shrunk, 3.95 s leaves 0.1 and 4.05 s is past the end. That is 0.5 s
  // growing, 3 s staying and 0.5 s shrinking.
  const struct {
    float step;
    float scale;
  } kCurve[] = {{0.15f, 0.5f}, {0.35f, 1}, {2.9f, 1}, {0.25f, 0.5f}, {0.2f, 0.1f}, {0.1f, 0}};
  for (const auto& point : kCurve) {
    Play(point.step);
    EXPECT_NEAR(Scale(left), point.scale, 1e-3);
  }
  EXPECT_FALSE(left.Showing()) << "4 s with the defaults";
  EXPECT_EQ(Scale(right), 0);
}

TEST_F(EmojiWidgetTest, NewBubbleWhileShowingStartsOver) {
  auto& widget = Widget(true);
  _runtime.Step(0.25f);
  EmojisController::RequesteEmojiOnLeft.Raise(*Named("first"));
  Play(3.5f);
  EXPECT_LT(Scale(widget), 1) << "shrinking";
  _runtime.Step(0.25f);
  EmojisController::RequesteEmojiOnLeft.Raise(*Named("second"));
  // The latest frame was 0.25 s, half of the growth, so a restarted bubble stands at 0.5.
  EXPECT_NEAR(Scale(widget), 0.5f, 1e-4) << "growing again from the start";
  // This brings the second bubble to 3.75 s of its 4 s. Counted from the first request the time
  // would be long over.
  Play(3.5f);
  EXPECT_TRUE(widget.Showing()) << "a full bubble's time from the second request";
}

TEST(EmojiBubbleArt, ShippedFacesArePaintedAndNoneStaysUnset) {
  EmojisConfig config;
  config.happyEmojiFaces = {EmojiFace::Grin, EmojiFace::None, EmojiFace::Hearts};
  config.plaqueStartFace = EmojiFace::Sparkle;
  content::PaintEmojiBubbles(config);
  ASSERT_EQ(config.happyEmojies.size(), 2u) << "None paints no face";
  EXPECT_NE(config.happyEmojies[0]->image, config.happyEmojies[1]->image);
  ASSERT_NE(config.plaqueStartEmoji, nullptr);
  EXPECT_EQ(config.decayStartEmoji, nullptr);
  // Kept to compare with the second call, which must hand back the same image instead of painting
  // another.
  const auto painted = config.plaqueStartEmoji->image;
  content::PaintEmojiBubbles(config);
  EXPECT_EQ(config.plaqueStartEmoji->image, painted) << "painted once per process";
}

}  // namespace
}  // namespace game
