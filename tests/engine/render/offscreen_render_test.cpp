// Frames drawn for real on the offscreen target (GLES 3 on Mesa with no display) and read back:
// known objects must show their colours where they stand.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// Pure blue, so a sample that misses a red, green or yellow object reads as sky at once.
const Color kSky{0, 0, 1, 1};

class OffscreenFrame : public testing::Test {
 protected:
  // One platform serves the whole suite, opened before any fixture object exists. The raw static
  // pointer owns it from release() until TearDownTestSuite deletes it.
  static void SetUpTestSuite() {
    platform = CreatePlatform(Backend::Offscreen).release();
    PlatformOptions options;
    // The pixel coordinates in the tests, such as (87, 157) and the overlay's corners, depend on
    // this size.
    options.windowWidth = 90;
    options.windowHeight = 160;
    // Failing to open is not a test failure: the pointer goes back to null, and SetUp takes that
    // as the signal to skip.
    if (!platform->Open(options)) {
      delete platform;
      platform = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete platform;
    platform = nullptr;
  }
  // A skip here keeps the test body from running, so camera is not used while still null. The
  // camera keeps its default place at the origin looking along +z, which is why the tests put
  // objects at positive z.
  void SetUp() override {
    if (!platform) GTEST_SKIP() << "no OpenGL ES 3 context on the offscreen driver (SDL_VIDEODRIVER=offscreen)";
    GameObject& eye = runtime.CreateObject("camera");
    camera = &eye.AddComponent<Camera>();
    camera->backgroundColor = kSky;
    camera->fieldOfView = 60;
  }

  // Draws one frame and reads it back.
  Image Draw(const DrawList2D* overlay = nullptr) {
    // The scene advances before it is drawn, so the picture shows the state after this step. Two
    // calls in one test are two successive frames.
    runtime.Step(1.0f / 60.0f);
    platform->Renderer().RenderFrame(platform->Target(), overlay);
    Image frame;
    EXPECT_TRUE(platform->Renderer().ReadPixels(frame));
    return frame;
  }
  // Pixel where a world point lands.
  static Color At(const Image& frame, const Camera& eye, const Vector3& world) {
    // The casts drop the fraction, giving the pixel that holds the point. Depth is ignored: the
    // colour read is that of whatever surface is in front at that pixel, even when the world point
    // lies inside a solid.
    const Vector3 screen = eye.WorldToScreenPoint(world);
    return frame.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  // Position is the box's centre, and sampling it reads the front face. The material is unlit so
  // that the colour given here is the colour expected back, with no light in the scene.
  MeshRenderer& AddBox(const Vector3& position, const Color& color, float size = 1) {
    GameObject& object = runtime.CreateObject("box");
    object.transform().SetPosition(position);
    return object.AddComponent<MeshRenderer>(meshes::Box({size, size, size}), MakeUnlitMaterial("box", color));
  }

  // Static because the suite-level functions run without a fixture object. The runtime below is
  // per test, so each test begins with only its camera.
  static Platform* platform;
  Runtime runtime;
  Camera* camera = nullptr;
};
Platform* OffscreenFrame::platform = nullptr;

// Alpha is not compared. The default tolerance of 0.03 is about 7 steps of an 8-bit channel,
// enough for rounding on the way through the target.
void ExpectColor(const Color& actual, const Color& expected, float tolerance = 0.03f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST_F(OffscreenFrame, ObjectShowsItsColourWhereItStandsOverTheClearColour) {
  AddBox({0, 0, 5}, {1, 0, 0, 1});
  // Off centre on both axes, so drawing that disagreed with WorldToScreenPoint in either one would
  // miss this box.
  AddBox({1, 2, 8}, {0, 1, 0, 1}, 0.8f);
  const Image frame = Draw();
  ASSERT_EQ(frame.width, 90);
  ASSERT_EQ(frame.height, 160);
  ExpectColor(At(frame, *camera, {0, 0, 5}), {1, 0, 0});
  ExpectColor(At(frame, *camera, {1, 2, 8}), {0, 1, 0});
  ExpectColor(frame.GetPixel(2, 2), kSky);
  ExpectColor(frame.GetPixel(87, 157), kSky);
}

// The large box's front face is at z = 8 - 1.5 = 6.5 and the small one's at 4 - 0.25 = 3.75, so
// the same pixel is covered by both and must show the nearer.
TEST_F(OffscreenFrame, NearerSurfacesHideFartherOnes) {
  AddBox({0, 0, 8}, {0, 1, 0, 1}, 3);
  AddBox({0, 0, 4}, {1, 0, 0, 1}, 0.5f);  // added later but in front
  ExpectColor(At(Draw(), *camera, {0, 0, 4}), {1, 0, 0});
}

TEST_F(OffscreenFrame, ManyIdenticalMeshesAreOneDrawAndKeepTheirOwnColours) {
  auto mesh = meshes::Box({0.3f, 0.3f, 0.3f});
  auto look = MakeUnlitMaterial("fragment", Color::White());
  std::vector<std::pair<Vector3, Color>> placed;
  for (int i = 0; i < 30; ++i) {
    // Five columns and six rows, 0.6 apart with boxes 0.3 wide, so no box covers another's centre.
    // The integer division i / 5 picks the row: i = 7 gives column 2, row 1, at (0, -0.9, 6).
    const Vector3 at{static_cast<float>(i % 5) * 0.6f - 1.2f, static_cast<float>(i / 5) * 0.6f - 1.5f, 6};
    const Color color{static_cast<float>(i % 3) / 2, static_cast<float>(i % 5) / 4, 0.5f, 1};
    GameObject& object = runtime.CreateObject("fragment");
    object.transform().SetPosition(at);
    // All thirty share one mesh and one material, yet a colour set through GetMaterial must stay
    // with its own renderer. For i = 7 it is (0.5, 0.5, 0.5), for i = 29 it is (1, 1, 0.5).
    object.AddComponent<MeshRenderer>(mesh, look).GetMaterial()->SetColor(color);
    placed.emplace_back(at, color);
  }
  const Image frame = Draw();
  // Differing colours must not split the batch: one draw call carries all thirty instances.
  EXPECT_EQ(platform->Renderer().Stats().drawCalls, 1u);
  EXPECT_EQ(platform->Renderer().Stats().instances, 30u);
  for (std::size_t i : {0u, 7u, 29u}) ExpectColor(At(frame, *camera, placed[i].first), placed[i].second);
}

TEST_F(OffscreenFrame, KeyLightBrightensTheSideItFallsOn) {
  GameObject& ball = runtime.CreateObject("ball");
  ball.transform().SetPosition({0, 0, 5});
  ball.AddComponent<MeshRenderer>(meshes::Sphere(1.2f, 32, 24), MakeLitMaterial("clay", {0.6f, 0.6f, 0.6f, 1}, 0, 0));
  GameObject& key = runtime.CreateObject("key");
  key.transform().SetEulerAngles({0, 90, 0});  // travels along +x: lights the left side
  key.AddComponent<Light>().color = Color::White();
  const Image frame = Draw();
  // The two points mirror each other across the view axis, so distance and angle to the camera
  // match and only the light can make them differ.
  const Color lit = At(frame, *camera, {-0.9f, 0, 4.4f}), shaded = At(frame, *camera, {0.9f, 0, 4.4f});
  EXPECT_GT(lit.r, shaded.r + 0.2f);
}

TEST_F(OffscreenFrame, EmissionLightsADarkSurface) {
  auto& renderer = runtime.CreateObject("tooth").AddComponent<MeshRenderer>(
      meshes::Sphere(1, 24, 16), MakeLitMaterial("enamel", Color::Black(), 0, 0));
  renderer.transform().SetPosition({0, 0, 5});
  // The nearest point of a unit sphere centred at z = 5. This first frame is the baseline for the
  // same pixel after the change.
  const Color before = At(Draw(), *camera, {0, 0, 4});
  // The base colour stays black, so the brightness in the second frame has to come from emission.
  // It also shows that a material changed between frames is picked up by the next one.
  renderer.GetMaterial()->SetColor(Material::kEmissionColor, Color::White());
  const Color after = At(Draw(), *camera, {0, 0, 4});
  EXPECT_LT(before.g, 0.5f);
  EXPECT_GT(after.g, 0.95f);
}

TEST_F(OffscreenFrame, MetalTintsItsHighlightAndIsDrawnApartFromThePlainSurfaceBesideIt) {
  auto ball = meshes::Sphere(0.7f, 32, 24);
  const Color yellow{1, 0.8f, 0.2f, 1};
  auto plain = MakeLitMaterial("plain", yellow, 0.9f, 1);
  auto metal = MakeLitMaterial("metal", yellow, 0.9f, 1);
  metal->SetFloat(Material::kMetallic, 1);
  // Both balls share mesh, colour and the remaining material numbers; the metallic value is the
  // only difference between the two looks.
  for (const auto& [x, material] : {std::pair{-0.8f, plain}, std::pair{0.8f, metal}}) {
    GameObject& object = runtime.CreateObject(material->name);
    object.transform().SetPosition({x, 0, 5});
    object.AddComponent<MeshRenderer>(ball, material);
  }
  GameObject& key = runtime.CreateObject("key");
  key.transform().SetEulerAngles({30, 0, 0});  // from above and behind the camera
  key.AddComponent<Light>().color = Color::White();
  const Image frame = Draw();
  EXPECT_EQ(platform->Renderer().Stats().drawCalls, 2u) << "one mesh, two looks";
  // The highlight sits where the surface faces halfway between the light and the eye.
  const auto shine = [&](float x) {
    // A pitch of 30 degrees sends the light along (0, -0.5, 0.866), so (0, 0.5, -0.866) points
    // back to it. The eye is at the origin, so -centre points to the eye. For x = -0.8 the result
    // is about (-0.74, 0.18, 4.33), slightly above the ball's middle.
    const Vector3 centre{x, 0, 5};
    const Vector3 half = glm::normalize(Vector3(0, 0.5f, -0.866f) + glm::normalize(-centre));
    return At(frame, *camera, centre + half * 0.7f);
  };
  const Color plainShine = shine(-0.8f), metalShine = shine(0.8f);
  // The yellow has only 0.2 blue, so a blue value this high can only come from the highlight
  // itself.
  EXPECT_GT(plainShine.b, 0.75f) << "a plain highlight is the light's white";
  EXPECT_GT(metalShine.r, 0.8f);
  EXPECT_LT(metalShine.b, metalShine.r - 0.4f) << "a metal highlight takes the metal's colour";
}

TEST_F(OffscreenFrame, IridescenceShiftsTheHueFromTheMiddleToTheEdge) {
  auto ball = meshes::Sphere(0.7f, 32, 24);
  auto plain = MakeLitMaterial("plain", Color::White(), 0, 0);
  auto shimmer = MakeLitMaterial("shimmer", Color::White(), 0, 0);
  shimmer->SetFloat(Material::kIridescence, 1);
  for (const auto& [x, material] : {std::pair{-0.8f, plain}, std::pair{0.8f, shimmer}}) {
    GameObject& object = runtime.CreateObject(material->name);
    object.transform().SetPosition({x, 0, 5});
    object.AddComponent<MeshRenderer>(ball, material);
  }
  const Image frame = Draw();
  // How far apart two pixels' hues are, brightness set aside.
  const auto hueGap = [](Color a, Color b) {
    // Dividing by the channel sum cancels brightness: greys 0.2 and 0.8 give a gap of 0, while
    // pure red against pure green gives 2. A black pixel would give NaN and fail either comparison
    // below.
    const float sa = a.r + a.g + a.b, sb = b.r + b.g + b.b;
    return std::abs(a.r / sa - b.r / sb) + std::abs(a.g / sa - b.g / sb) + std::abs(a.b / sa - b.b / sb);
  };
  // The plain ball is the control: it shows that shading alone does not move the hue between these
  // two points. The edge point lies 0.6 to the left and 0.35 in front of the centre, close to the
  // 0.7 radius.
  for (const auto& [x, shifts] : {std::pair{-0.8f, false}, std::pair{0.8f, true}}) {
    const Color middle = At(frame, *camera, {x, 0, 4.3f}), edge = At(frame, *camera, {x - 0.6f, 0, 4.65f});
    if (shifts)
      EXPECT_GT(hueGap(middle, edge), 0.15f);
    else
      EXPECT_LT(hueGap(middle, edge), 0.05f);
  }
}

TEST_F(OffscreenFrame, TransparentSurfacesBlendOverWhatIsBehind) {
  AddBox({0, 0, 8}, {1, 0, 0, 1}, 3);
  GameObject& glass = runtime.CreateObject("glass");
  glass.transform().SetPosition({0, 0, 4});
  glass.AddComponent<MeshRenderer>(meshes::Quad(), MakeUnlitMaterial("glass", {0, 0, 1, 0.5f}));
  // Half blue over the red box gives (0.5, 0, 0.5). Blending with the blue sky instead would give
  // (0, 0, 1), so this also proves that the box was drawn first.
  ExpectColor(At(Draw(), *camera, {0, 0, 4}), {0.5f, 0, 0.5f}, 0.04f);
}

TEST_F(OffscreenFrame, SpritesAndParticlesAppearInTheWorld) {
  auto picture = std::make_shared<Image>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, {1, 1, 0, 1});
  auto& sprite = runtime.CreateObject("sprite").AddComponent<SpriteRenderer>();
  sprite.sprite.image = picture;
  // Eight pixels at eight per unit make the picture one world unit wide.
  sprite.sprite.pixelsPerUnit = 8;
  sprite.transform().SetPosition({-0.8f, 0, 4});

  auto& sparkle = runtime.CreateObject("sparkle").AddComponent<ParticleSystem>();
  sparkle.transform().SetPosition({0.8f, 0, 4});
  // No radius and no speed keep all three particles on the sampled point, and a life of 5 seconds
  // far outlasts the single step in Draw.
  sparkle.shapeRadius = 0;
  sparkle.startSpeed = {0, 0};
  sparkle.startSize = {0.8f, 0.8f};
  sparkle.startLifetime = {5, 5};
  sparkle.SetStartColor({1, 1, 1, 1});
  sparkle.Emit(3);

  const Image frame = Draw();
  ExpectColor(At(frame, *camera, {-0.8f, 0, 4}), {1, 1, 0});
  const Color glow = At(frame, *camera, {0.8f, 0, 4});
  // Red is checked because the sky has none.
  EXPECT_GT(glow.r, 0.8f) << "the soft disc's bright centre covers the blue sky";
}

TEST_F(OffscreenFrame, OverlayDrawsOnTopInViewportPixelsAndHonoursItsClip) {
  AddBox({0, 0, 3}, {1, 0, 0, 1}, 4);  // fills the view
  DrawList2D overlay;
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Overlay pixels and GetPixel both count y upward from the bottom, so this quad fills the lower
  // left quarter of the 90 by 160 view.
  const Vector2 lowerLeft[4] = {{0, 0}, {45, 0}, {45, 80}, {0, 80}};
  overlay.AddQuad(nullptr, lowerLeft, uvs, {0, 1, 0, 1});
  const Vector2 top[4] = {{0, 120}, {90, 120}, {90, 160}, {0, 160}};
  overlay.AddQuad(nullptr, top, uvs, {1, 1, 1, 1}, {0, 0, 30, 160});  // only its left third shows
  const Image frame = Draw(&overlay);
  ExpectColor(frame.GetPixel(10, 10), {0, 1, 0});
  // Just right of the quad, where the red box must still show.
  ExpectColor(frame.GetPixel(70, 10), {1, 0, 0});
  ExpectColor(frame.GetPixel(10, 150), {1, 1, 1});
  ExpectColor(frame.GetPixel(60, 150), {1, 0, 0});
}

TEST_F(OffscreenFrame, OneSidedSurfacesShowOnlyTheirFront) {
  auto mesh = meshes::Quad();  // faces -z, toward this camera
  auto oneSided = MakeUnlitMaterial("front only", {1, 0, 0, 1});
  auto twoSided = MakeUnlitMaterial("both", {0, 1, 0, 1});
  twoSided->doubleSided = true;
  struct Case {
    Vector3 at;
    float yaw;
    std::shared_ptr<Material> material;
    Color seen;
  } cases[] = {
      {{-1, 0, 5}, 0, oneSided, {1, 0, 0, 1}},
      {{0, 0, 5}, 180, oneSided, kSky},
      {{1, 0, 5}, 180, twoSided, {0, 1, 0, 1}},
  };
  // Turning a card about its own centre leaves that centre in place, so c.at is the right point to
  // sample whatever the yaw.
  for (const Case& c : cases) {
    GameObject& object = runtime.CreateObject("card");
    object.transform().SetPosition(c.at);
    object.transform().SetEulerAngles({0, c.yaw, 0});
    object.AddComponent<MeshRenderer>(mesh, c.material);
  }
  const Image frame = Draw();
  for (const Case& c : cases) ExpectColor(At(frame, *camera, c.at), c.seen);
}

TEST_F(OffscreenFrame, DisabledRenderersAndObjectsAreNotDrawn) {
  // Two separate switches are tested: one box has its renderer disabled, the other its whole
  // object deactivated.
  MeshRenderer& hidden = AddBox({0, 0, 5}, {1, 0, 0, 1});
  MeshRenderer& inactive = AddBox({1, 0, 5}, {1, 0, 0, 1});
  hidden.SetEnabled(false);
  inactive.gameObject().SetActive(false);
  const Image frame = Draw();
  ExpectColor(At(frame, *camera, {0, 0, 5}), kSky);
  ExpectColor(At(frame, *camera, {1, 0, 5}), kSky);
}

}  // namespace
}  // namespace engine
