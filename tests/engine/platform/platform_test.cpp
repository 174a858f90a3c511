#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "tests/support/scratch_folder.h"

namespace engine {
namespace {

// The viewport takes the largest 9:16 area that fits and splits the rest evenly. For 1920x1080 the
// width is 1080 * 9 / 16 = 607.5, rounded to 608, which leaves (1920 - 608) / 2 = 656 on the left.
// For 540x1200 the height is 540 * 16 / 9 = 960, which leaves 120 below.
TEST(Letterbox, KeepsThePortraitShapeCentredInAnyDrawable) {
  struct Case {
    int width, height;
    FrameTarget expected;
  };
  const Case cases[] = {
      {540, 960, {540, 960, 0, 0, 540, 960}},
      {1920, 1080, {1920, 1080, 656, 0, 608, 1080}},  // wide: bars left and right
      {540, 1200, {540, 1200, 0, 120, 540, 960}},     // tall: bars above and below
  };
  for (const Case& c : cases) {
    const FrameTarget t = Letterbox(c.width, c.height, 9.0f / 16.0f);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(t.viewportX, c.expected.viewportX);
    EXPECT_EQ(t.viewportY, c.expected.viewportY);
    EXPECT_EQ(t.viewportWidth, c.expected.viewportWidth);
    EXPECT_EQ(t.viewportHeight, c.expected.viewportHeight);
  }
}

// Window points count down from the top in window units; viewport points count up from the
// viewport's bottom-left in drawable pixels. In the hi-DPI case (270, 480) doubles to (540, 960),
// and the flip gives 1920 - 960 = 960. At 1000x960 the viewport is 540 wide and starts at x = 230,
// so a point in the left bar comes out as -230: it is not clamped to the viewport.
TEST(WindowToViewport, FlipsYScalesForHighDensityAndRemovesTheBars) {
  struct Case {
    const char* what;
    Vector2 window, windowSize, drawableSize, expected;
  };
  const Case cases[] = {
      {"top-left corner", {0, 0}, {540, 960}, {540, 960}, {0, 960}},
      {"bottom-left corner", {0, 960}, {540, 960}, {540, 960}, {0, 0}},
      {"hi-DPI centre", {270, 480}, {540, 960}, {1080, 1920}, {540, 960}},
      {"wide window, viewport's bottom-left", {230, 960}, {1000, 960}, {1000, 960}, {0, 0}},
      {"wide window, a point in the left bar", {0, 0}, {1000, 960}, {1000, 960}, {-230, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FrameTarget target =
        Letterbox(static_cast<int>(c.drawableSize.x), static_cast<int>(c.drawableSize.y), 9.0f / 16.0f);
    const Vector2 at = WindowToViewport(c.window, c.windowSize, c.drawableSize, target);
    EXPECT_NEAR(at.x, c.expected.x, 0.5f);
    EXPECT_NEAR(at.y, c.expected.y, 0.5f);
  }
}

// Swaps the URL opener for one that only records, so no test here launches a browser.
class ApplicationServices : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The opener captured `this`, and the fixture dies after each test, so it must not stay
    // registered.
    Application::SetUrlOpener({});
    // A quit request outlives the loop that obeyed it; left set, it would reach the next test that
    // runs a loop.
    Application::ClearQuitRequest();
    Application::SetFocused(true);
    Log::SetEcho(true);
  }
  std::vector<std::string> opened;
};

// The scheme is matched without regard to case, something must follow `://`, and a space or line
// break anywhere rejects the address. The opener accepts whatever it is given, so a false result
// can only come from the filter in front of it.
TEST_F(ApplicationServices, OnlyHttpAndHttpsAddressesOpen) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--new-window", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Emptied for each case, so the count below is 0 or 1 for this address alone.
    opened.clear();
    LogCapture log;
    EXPECT_EQ(Application::OpenURL(c.url), c.opens);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    if (!c.opens) {
      EXPECT_TRUE(log.Contains("only http and https addresses open"));
    }
  }
}

// Starts focused, as TearDown leaves it, so the first call is a real change. The repeated false
// raises nothing, which is why three calls are heard as two events.
TEST_F(ApplicationServices, FocusChangesAreRaisedOncePerChange) {
  std::vector<bool> heard;
  Subscription listening = Application::FocusChanged.Subscribe([&](bool focused) { heard.push_back(focused); });
  Application::SetFocused(false);
  Application::SetFocused(false);
  Application::SetFocused(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Application::IsFocused());
}

// No runtime is passed to `LoadScene`; constructing one is enough to make it current. The scene is
// built before the call returns, so `built` can be read without stepping a frame.
TEST_F(ApplicationServices, LoadSceneGoesToTheCurrentRuntime) {
  Runtime runtime;
  bool built = false;
  runtime.RegisterScene("Main", {{}, [&](Runtime&) { built = true; }});
  Application::LoadScene("Main");
  EXPECT_TRUE(built);
  EXPECT_EQ(runtime.ActiveScene(), "Main");
}

// Counts the frames it lived through and quits on the one it is told to.
class FrameCounter : public Component {
 public:
  // The count lives with the caller. It is raised before the comparison, so frames number from 1
  // and a `quitOn` of -1 never matches.
  FrameCounter(int& frames, int quitOn) : _frames(&frames), _quitOn(quitOn) {}
  void Update() override {
    if (++*_frames == _quitOn) Application::Quit();
  }

 private:
  int* _frames;
  int _quitOn;
};

TEST_F(ApplicationServices, HeadlessLoopRunsTheAskedFramesWithoutAnyGpu) {
  int frames = 0;
  RunOptions options;
  options.backend = Backend::Headless;
  options.frames = 7;
  const int code = RunApplication(
      options, [&](Runtime& runtime) { runtime.CreateObject("counter").AddComponent<FrameCounter>(frames, -1); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(frames, 7);
  // With no window size in the options, the headless platform reports the default portrait screen
  // of 540x960.
  EXPECT_EQ(Screen::Width(), 540);
  EXPECT_EQ(Screen::Height(), 960);
}

// Quit is called inside the third Update. That frame finishes and no fourth begins, although 100
// were asked for.
TEST_F(ApplicationServices, QuitEndsTheLoopAfterTheFrame) {
  int frames = 0;
  RunOptions options;
  options.backend = Backend::Headless;
  options.frames = 100;
  RunApplication(options, [&](Runtime& runtime) { runtime.CreateObject("c").AddComponent<FrameCounter>(frames, 3); });
  EXPECT_EQ(frames, 3);
}

// Time points are handed in, so ten minutes pass without any waiting. Pausing twice must equal
// pausing once. The step after a pause returns the target and also moves the reference point: the
// last step measures 16 ms from the resume at 600 s, not from before the pause.
TEST(FrameClock, StepsWallTimeButResumesFromAPauseWithOneTargetFrame) {
  using namespace std::chrono_literals;
  const FrameClock::Clock::time_point t0{};
  FrameClock clock;
  const float target = 1.0f / 60;  // the target frame rate is not set
  EXPECT_FLOAT_EQ(clock.Step(t0), target) << "the first frame";
  EXPECT_FLOAT_EQ(clock.Step(t0 + 20ms), 0.020f);
  clock.Pause();
  clock.Pause();
  EXPECT_FLOAT_EQ(clock.Step(t0 + 600s), target) << "ten minutes in the background are not played";
  EXPECT_FLOAT_EQ(clock.Step(t0 + 600s + 16ms), 0.016f);
}

// A window on the wall clock that a test minimises: it counts what the loop asks of it.
class StandInWindow final : public Platform {
 public:
  class CountingRenderer final : public RenderBackend {
   public:
    void RenderFrame(const FrameTarget&, const DrawList2D*) override { ++frames; }
    bool ReadPixels(Image&) override { return false; }
    const RenderStats& Stats() const override { return _stats; }
    const char* Name() const override { return "counting"; }
    int frames = 0;

   private:
    RenderStats _stats;
  };

  // The window is hidden during the pumps in [hiddenFrom, hiddenUntil) and closes after `pumps`.
  StandInWindow(int pumps, int hiddenFrom, int hiddenUntil)
      : _pumps(pumps), _hiddenFrom(hiddenFrom), _hiddenUntil(hiddenUntil) {}
  bool Open(const PlatformOptions&) override { return true; }
  const char* Name() const override { return "stand-in"; }
  // Counts before comparing: with 10 pumps the first ten return true and the eleventh ends the
  // loop.
  bool PumpEvents() override { return ++pumped <= _pumps; }
  // 90x160 is exactly 9:16, so the viewport has no bars.
  FrameTarget Target() override { return Letterbox(90, 160, 9.0f / 16.0f); }
  RenderBackend& Renderer() override { return renderer; }
  void Present() override { ++presented; }
  // Makes the loop take frame times from the wall clock, which is what the resume test needs.
  bool PacedByClock() const override { return true; }
  // Read after the pump has been counted, so `pumped` is the number of the current pump, starting
  // at 1.
  bool Visible() const override { return pumped < _hiddenFrom || pumped >= _hiddenUntil; }

  CountingRenderer renderer;
  int pumped = 0;
  int presented = 0;

 private:
  int _pumps, _hiddenFrom, _hiddenUntil;
};

// Records the frame time of every frame it lives through.
class FrameTimes : public Component {
 public:
  explicit FrameTimes(std::vector<float>& seconds) : _seconds(&seconds) {}
  // Unscaled, so a time scale cannot hide a jump in the frame time.
  void Update() override { _seconds->push_back(Time::UnscaledDeltaTime()); }

 private:
  std::vector<float>* _seconds;
};

// Of the ten pumps, 1 to 3 and 8 to 10 are visible, which gives six frames drawn, presented and
// stepped. `seconds[3]` is therefore pump 8, the first one after the window returns.
TEST_F(ApplicationServices, AMinimisedWindowIsNeitherDrawnNorPlayedAndResumesWithoutAJump) {
  const int fps = Time::TargetFrameRate();
  Time::SetTargetFrameRate(0);     // no pacing sleeps; frame times stay the wall clock's
  StandInWindow window(10, 4, 8);  // pumps 4 to 7 happen while minimised
  std::vector<float> seconds;
  const int code = RunApplication(
      window, {}, [&](Runtime& runtime) { runtime.CreateObject("times").AddComponent<FrameTimes>(seconds); });
  // Restored before the checks, because a failing ASSERT returns from the test at once.
  Time::SetTargetFrameRate(fps);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(window.renderer.frames, 6);
  EXPECT_EQ(window.presented, 6);
  ASSERT_EQ(seconds.size(), 6u) << "the world holds still while minimised";
  EXPECT_FLOAT_EQ(seconds[3], 1.0f / 60) << "the first frame back counts one frame, not the time away";
}

// Headless has no pixels to read, so asking for a screenshot turns the exit code to 1, logs the
// reason and leaves no file behind.
TEST_F(ApplicationServices, HeadlessScreenshotFailsLoudly) {
  LogCapture log;
  RunOptions options;
  options.backend = Backend::Headless;
  options.frames = 2;
  options.screenshotPath = (::testing_support::ScratchFolder("smile-headless-shot") / "shot.png").string();
  EXPECT_EQ(RunApplication(options, [](Runtime&) {}), 1);
  EXPECT_TRUE(log.Contains("has no picture to save"));
  EXPECT_FALSE(std::filesystem::exists(options.screenshotPath));
}

TEST_F(ApplicationServices, OffscreenRunWritesTheLastFrameAsPng) {
  const auto folder = ::testing_support::ScratchFolder("smile-offscreen-shot");
  RunOptions options;
  options.backend = Backend::Offscreen;
  options.frames = 3;
  // 72x128 is 9:16 as well, so the picture has no bars and its corners belong to the viewport.
  options.platform.windowWidth = 72;
  options.platform.windowHeight = 128;
  options.screenshotPath = (folder / "frame.png").string();
  int overlayCalls = 0;
  options.fillOverlay = [&](Runtime&, DrawList2D& overlay) {
    ++overlayCalls;
    // Overlay coordinates start at the bottom-left with y up, so this square covers the lower left
    // of the picture.
    const Vector2 corners[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, uvs[4] = {};
    overlay.AddQuad(nullptr, corners, uvs, {0, 1, 0, 1});
  };
  const int code = RunApplication(options, [](Runtime& runtime) {
    GameObject& eye = runtime.CreateObject("camera");
    eye.AddComponent<Camera>().backgroundColor = {1, 0, 0, 1};
  });
  // Skips only if the run failed and wrote nothing; a failure that still left a file goes on to
  // fail the check below.
  if (code != 0 && !std::filesystem::exists(options.screenshotPath)) GTEST_SKIP() << "no offscreen GL context here";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(overlayCalls, 3);
  int width = 0, height = 0, channels = 0;
  // Four channels are forced whatever the file holds, which is why the offsets below multiply by
  // 4.
  stbi_uc* pixels = stbi_load(options.screenshotPath.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 72);
  EXPECT_EQ(height, 128);
  // The file is top row first: the overlay's green square sits in its bottom-left corner.
  const stbi_uc* bottomLeft = pixels + ((height - 5) * width + 5) * 4;
  // Five pixels in from the corner keeps clear of edges. Row 5 is far above the green square, so
  // it must show the camera's red background.
  const stbi_uc* topLeft = pixels + (5 * width + 5) * 4;
  EXPECT_GT(bottomLeft[1], 240);
  EXPECT_LT(bottomLeft[0], 15);
  EXPECT_GT(topLeft[0], 240);
  EXPECT_LT(topLeft[1], 15);
  stbi_image_free(pixels);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
