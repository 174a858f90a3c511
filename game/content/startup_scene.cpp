/*
 * Launching registers the main scene, then a start-up scene whose builder puts up the splash, the
 * event system, the services object and the loader that is told the main scene's name. The feature
 * list made by the main scene's registration is handed on to the services, and the SDK object is
 * shared between the scene builder and the caller. The splash pictures are drawn from distance
 * functions, which are negative inside a shape. Callers then step the runtime frame by frame until
 * the main scene is the active one.
 */
#include "game/content/startup_scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/text.h"
#include "game/base/config_reader.h"
#include "game/content/main_scene.h"
#include "game/services/ab_test.h"
#include "game/services/loader.h"
#include "game/services/qo_wrapper.h"
#include "game/services/sdk/local_sdk.h"
#include "game/services/services_object.h"
#include "game/ui/physical_button_controller.h"

namespace game::content {

namespace sdf = engine::ui::sdf;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Color kPeach = Color::Hex("#ffd9c7");
const Color kLavender = Color::Hex("#d9d2ff");
const Color kBubble = Color::Hex("#ffffff4d");
const Color kBerry = Color::Hex("#e0588a");
const Color kPlum = Color::Hex("#8a6a9a");
const Color kToothWhite = Color::Hex("#fffdf8");
const Color kSparkle = Color::Hex("#ffd23f");
const Color kDots[] = {Color::Hex("#ff8fb1"), Color::Hex("#7fd6bd"), Color::Hex("#ffc857")};

// The loading indicator: three dots that hop one after the other, on real time, so it keeps
// moving whatever the game's time scale.
class SplashLoadingDots : public engine::Component {
 public:
  std::vector<engine::ui::RectTransform*> dots;
  // The height of a dot at rest. The dots are placed at it too, so the first update does not make
  // them jump.
  float baseY = 0;

  void Update() override {
    _clock += engine::Time::UnscaledDeltaTime();
    // Each dot runs the same sine, 0.8 radians behind the one before, which at 6 radians a second
    // is about 0.13 s. A full cycle takes about 1.05 s.
    for (std::size_t i = 0; i < dots.size(); ++i) {
      const float phase = _clock * kHopSpeed - static_cast<float>(i) * kHopLag;
      // The negative half of the sine is cut to zero, so a dot rests for half of each cycle. At
      // clock 0 the second and third dots have phases -0.8 and -1.6 and wait on the ground.
      const float hop = std::max(0.0f, std::sin(phase));
      // Only the height is animated; x is read back so the dots keep the spacing they were built
      // with.
      const Vector2 at = dots[i]->AnchoredPosition();
      dots[i]->SetAnchoredPosition({at.x, baseY + kHopHeight * hop});
    }
  }

 private:
  static constexpr float kHopSpeed = 6.0f;
  static constexpr float kHopLag = 0.8f;
  static constexpr float kHopHeight = 36.0f;
  float _clock = 0;
};

// A splash picture under the parent, with raycasts turned off so that it does not catch pointer
// input.
engine::ui::Image& AddImage(GameObject& parent, const char* name, std::shared_ptr<engine::Sprite> sprite,
                            Vector2 position, Vector2 size) {
  GameObject& object = engine::ui::CreateElement(parent.runtime(), name, parent);
  engine::ui::PlaceElement(object, position, size);
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(std::move(sprite));
  image.SetRaycastTarget(false);
  return image;
}

engine::ui::Text& AddText(GameObject& parent, const char* name, const char* text, Vector2 position, float size,
                          const Color& color) {
  GameObject& object = engine::ui::CreateElement(parent.runtime(), name, parent);
  // The box is 1.4 times the font size high, so size 200 gets 280 units, and the text is centred
  // in it.
  engine::ui::PlaceElement(object, position, {1000, size * 1.4f});
  auto& label = object.AddComponent<engine::ui::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  return label;
}

// Peach at the bottom fading into lavender at the top.
std::shared_ptr<engine::Sprite> BackdropSprite() {
  // Four columns are enough, since the colour changes only with height and the picture is
  // stretched over the canvas.
  return engine::ui::SpriteOf(engine::ui::BakedImage("SplashBackdrop", [] {
    constexpr int kHeight = 256;
    auto image = engine::ui::BlankImage(4, kHeight, kPeach, "SplashBackdrop");
    // A headless run skips the gradient and keeps the blank image.
    if (engine::Application::IsHeadless()) return image;
    for (int y = 0; y < kHeight; ++y) {
      // Dividing by 255 rather than 256 makes t exactly 0 on the first row and 1 on the last, so
      // both end colours are reached.
      const float t = static_cast<float>(y) / (kHeight - 1);
      const Color c{kPeach.r + (kLavender.r - kPeach.r) * t, kPeach.g + (kLavender.g - kPeach.g) * t,
                    kPeach.b + (kLavender.b - kPeach.b) * t, 1};
      for (int x = 0; x < 4; ++x) image->SetPixel(x, y, c);
    }
    return image;
  }));
}

// A cartoon molar: a rounded crown on two roots, a berry outline and a sparkle.
std::shared_ptr<engine::Sprite> ToothSprite() {
  return engine::ui::SpriteOf(engine::ui::BakedImage("SplashTooth", [] {
    constexpr int kSize = 360;
    auto image = engine::ui::BlankImage(kSize, kSize, kToothWhite, "SplashTooth");
    // Joins the crown and both roots, then cuts a circle out of the top edge. The crown ends at y
    // 300 and the circle reaches down to 289, which leaves a dip 11 pixels deep.
    const auto tooth = [](const Vector2& p) {
      const float crown = sdf::RoundedBox(p, {180, 215}, {120, 85}, 75);
      const float left = sdf::Segment(p, {118, 160}, {104, 62}, 40);
      const float right = sdf::Segment(p, {242, 160}, {256, 62}, 40);
      const float notch = sdf::Circle(p, {180, 315}, 26);
      return sdf::Subtract(sdf::Union(crown, sdf::Union(left, right)), notch);
    };
    // Taking 12 off the distance grows the tooth by 12 pixels all round. It is painted first, so
    // the white tooth that follows leaves only that berry rim showing.
    engine::ui::PaintShape(
        *image, [&](const Vector2& p) { return tooth(p) - 12; }, kBerry);
    engine::ui::PaintShape(*image, tooth, kToothWhite);
    engine::ui::PaintShape(
        *image,
        [](const Vector2& p) {
          return sdf::RoundedBox(p, {130, 240}, {14, 34}, 14);
        },
        Color::Hex("#ffe6ef"));
    engine::ui::PaintShape(
        *image,
        [](const Vector2& p) {
          return sdf::Star(p, {300, 310}, 44, 16, 4);
        },
        kSparkle);
    return image;
  }));
}

void BuildSplash(engine::Runtime& runtime) {
  GameObject& canvas = engine::ui::CreateCanvas(runtime, "StartupCanvas", 0);
  GameObject& backdrop = engine::ui::CreateElement(runtime, "SplashBackdrop", canvas);
  backdrop.GetComponent<engine::ui::RectTransform>()->Stretch();
  backdrop.AddComponent<engine::ui::Image>().SetSprite(BackdropSprite());
  const struct {
    Vector2 at;
    float size;
  } bubbles[] = {{{-380, 700}, 260}, {{400, 520}, 180}, {{-300, -640}, 200}, {{360, -780}, 300}, {{0, 880}, 120}};
  // The bubbles share one 256-pixel circle, scaled to each size. They come before the logo and the
  // text so that they stay behind them.
  for (const auto& bubble : bubbles)
    AddImage(canvas, "SplashBubble", engine::ui::CircleSprite(256, kBubble), bubble.at, {bubble.size, bubble.size});

  AddImage(canvas, "SplashLogoTooth", ToothSprite(), {0, 330}, {360, 360});
  // The logo's letters stand on a berry shadow, as a sticker would.
  AddText(canvas, "SplashLogoShadow", "Smile", {8, -12}, 200, kBerry);
  AddText(canvas, "SplashLogo", "Smile", {0, 0}, 200, Color::White());
  AddText(canvas, "SplashLogoShadow", "Studio", {6, -200}, 150, kBerry);
  AddText(canvas, "SplashLogoStudio", "Studio", {0, -190}, 150, Color::White());
  AddText(canvas, "SplashLoadingLabel", "Loading", {0, -640}, 52, kPlum);

  auto& dots = canvas.AddComponent<SplashLoadingDots>();
  dots.baseY = -540;
  // Puts the dots at x -90, 0 and 90. The order they are pushed in sets the order they hop in, and
  // the count must stay within kDots.
  for (int i = 0; i < 3; ++i)
    dots.dots.push_back(&AddImage(canvas, "SplashLoadingDot", engine::ui::CircleSprite(96, kDots[i]),
                                  {static_cast<float>(i - 1) * 90, dots.baseY}, {56, 56})
                             .rectTransform());
}

// The services object, the back key and the SDK's canvas survive the scene change, so a second
// build of this scene (none is planned) would find them in place.
void BuildStartupScene(engine::Runtime& runtime, const std::shared_ptr<LocalSdk>& sdk, FeaturesListConfig* features) {
  BuildSplash(runtime);
  runtime.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
  // When the services are already there, neither they nor the back key are made again, so no
  // second copy piles up beside the surviving one.
  if (QoWrapper::Existing() == nullptr) {
    auto abData = std::make_shared<ABTestData>();
    abData->testName = kAbTestName;
    abData->validResponsesList = {{"default", false, ABTestGroup::Control}, {"devTest", false, ABTestGroup::GroupAll}};
    BuildServicesObject(runtime, {sdk, features, abData, true});
    // The back key goes to the SDK first, then to the game's screens, from the first frame on.
    GameObject& back = runtime.CreateObject("BackKey");
    back.AddComponent<PhysicalButtonController>();
    engine::DontDestroyOnLoad(back);
  }
  runtime.CreateObject("Loader").AddComponent<Loader>().MainSceneName = kMainScene;
}

}  // namespace

// The asset loader here lives only for this call, so nothing that is registered may hold on to a
// reference to it.
LaunchedGame LaunchGame(engine::Runtime& runtime, LaunchOptions options) {
  AssetLoader loader;
  return LaunchGame(runtime, loader, std::move(options));
}

LaunchedGame LaunchGame(engine::Runtime& runtime, AssetLoader& loader, LaunchOptions options) {
  LaunchedGame game;
  // Comes first because a broken asset throws here, before the SDK is made or a scene loaded. Only
  // alsoBuildMain is moved out of the options; the other members are still read below.
  game.features = RegisterMainScene(runtime, loader, std::move(options.alsoBuildMain));
  const std::filesystem::path folder =
      options.dataFolder.empty() ? engine::Application::PersistentDataPath() : options.dataFolder;
  game.sdk = std::make_shared<LocalSdk>(options.sdk, folder);
  // The builder captures shared pointers, so the SDK and the feature list stay alive with the
  // registered scene even if the caller drops the returned struct. That is what keeps the raw
  // features pointer valid.
  runtime.RegisterScene(kStartupScene, {{}, [sdk = game.sdk, features = game.features](engine::Runtime& rt) {
                                          BuildStartupScene(rt, sdk, features.get());
                                        }});
  runtime.LoadScene(kStartupScene);
  return game;
}

bool StepUntilMainScene(engine::Runtime& runtime, float frameSeconds, long maxFrames,
                        const engine::Function<void()>& afterFrame) {
  // The scene is checked before each step, so nothing is stepped if the main scene is already
  // active or maxFrames is zero.
  for (long frame = 0; frame < maxFrames && runtime.ActiveScene() != kMainScene; ++frame) {
    runtime.Step(frameSeconds);
    if (afterFrame) afterFrame();
  }
  // Asked again after the loop, so a scene that arrives in the very last allowed frame still
  // counts as success.
  return runtime.ActiveScene() == kMainScene;
}

}  // namespace game::content
