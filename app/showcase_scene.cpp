/*
 * Builds the demo scene entirely in code and gives it to the runtime as a build function. That
 * function seeds the random generator, then adds the backdrop, camera, stage, hero, ring, sparkles
 * and star, and the interface last, because the play button needs the animator on the tooth. After
 * that the scene runs by itself: small components derive spin, opacity and ring fill from time,
 * and a click on the button sets the "Happy" trigger on that animator.
 */
#include "app/showcase_scene.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/text.h"

namespace showcase {

using namespace engine;

namespace {

// ---- small behaviours of the scene

class Spinner : public Component {
 public:
  explicit Spinner(float degreesPerSecond) : _speed(degreesPerSecond) {}
  // Scaled by the frame's time, so the speed holds at any frame rate: at 18 degrees per second a
  // full turn takes 20 seconds.
  void Update() override { transform().Rotate({0, _speed * Time::DeltaTime(), 0}); }

 private:
  float _speed;
};

// Breathes a canvas group's opacity between two values.
class GroupPulse : public Component {
 public:
  void Update() override {
    auto* group = gameObject().GetComponent<ui::CanvasGroup>();
    // Moves the sine from -1..1 into 0..1, so the opacity below stays between 0.78 and 1. At 1.6
    // radians per second one breath takes about 3.9 seconds.
    const float wave = std::sin(static_cast<float>(Time::SinceStart()) * 1.6f) * 0.5f + 0.5f;
    group->SetAlpha(mathf::LerpUnclamped(0.78f, 1.0f, wave));
  }
};

// Runs a radial image round and round, like a progress ring.
class RadialSweep : public Component {
 public:
  void Update() override {
    // Needs an Image on the same object, set to a filled type, for the amount to show.
    auto* image = gameObject().GetComponent<ui::Image>();
    // Starts at 0.35 and gains a quarter each second, so a full round takes 4 seconds; after 2.6
    // seconds it reaches 1 and wraps to 0.
    image->SetFillAmount(mathf::Repeat(0.35f + static_cast<float>(Time::SinceStart()) * 0.25f, 1.0f));
  }
};

// Makes the hero hop whenever the button on the same object is clicked.
class HopOnClick : public Component {
 public:
  // Keeps the address only, so the animator has to live as long as clicks can arrive.
  explicit HopOnClick(Animator& hero) : _hero(&hero) {}
  void Awake() override {
    // The button is looked up once, here, so it must already be on the object when Awake runs;
    // AddInterface adds it before this component.
    _subscriptions +=
        gameObject().GetComponent<ui::Button>()->onClick.Subscribe([this] { _hero->SetTrigger("Happy"); });
  }

 private:
  Animator* _hero;
};

// ---- 3D content

std::shared_ptr<Mesh> ToothShape() {
  // A rounded crown on a short neck, turned about y, with four soft cusps pushed up on top.
  constexpr int kSegments = 48;
  // Each pair is a radius and a height, from the foot up to the top. The first and last radius are
  // 0, which closes the shape at both ends.
  std::vector<Vector2> profile = {{0.0f, -0.55f}, {0.32f, -0.52f}, {0.42f, -0.35f}, {0.44f, -0.05f},
                                  {0.58f, 0.25f}, {0.66f, 0.55f},  {0.64f, 0.8f},   {0.55f, 0.98f},
                                  {0.38f, 1.06f}, {0.18f, 1.0f},   {0.0f, 0.94f}};
  auto mesh = meshes::Lathe(profile, kSegments);
  for (Vector3& p : mesh->positions) {
    const float radial = std::sqrt(p.x * p.x + p.z * p.z);
    // Weight of the lift by height: 0 at 0.7 and 1 at 1.0, so the cusps rise out of the crown
    // gradually.
    const float onTop = mathf::InverseLerp(0.7f, 1.0f, p.y);
    // The cosine of four times the angle peaks at 0, 90, 180 and 270 degrees, which makes the four
    // cusps. The radius factor fades the lift towards the axis, where the ring's vertices meet and
    // must stay together. At height 1.0 and radius 0.18 the lift is 0.14 * 1 * 0.4 = 0.056 at
    // angle 0, and 0 at 45 degrees.
    p.y += onTop * 0.14f * (0.5f + 0.5f * std::cos(4 * std::atan2(p.z, p.x))) * mathf::Clamp01(radial / 0.45f);
  }
  // The lift moved the vertices, so the normals must be worked out again, and before the seam is
  // averaged below.
  mesh->RecalculateNormals();
  // The seam's two copies of each ring vertex share one normal, so no crease shows.
  for (std::size_t ring = 0; ring < profile.size(); ++ring) {
    // A ring has 49 vertices for 48 segments, as the first is repeated where the turn closes: ring
    // 2 runs from 98 to 146. This relies on the lathe storing its vertices ring by ring.
    const std::size_t first = ring * (kSegments + 1), last = first + kSegments;
    const Vector3 shared = Normalized(mesh->normals[first] + mesh->normals[last]);
    mesh->normals[first] = mesh->normals[last] = shared;
  }
  mesh->MarkChanged();
  return mesh;
}

void AddBackdrop(Runtime& runtime) {
  // A tall unlit card behind everything, fading from lavender at the top to peach at the bottom.
  auto mesh = meshes::Plane(26, 34, true);
  // One colour for each corner, in the plane's vertex order: the bottom pair first, then the top
  // pair.
  mesh->colors = {Color::Hex("#ffd9c7"), Color::Hex("#ffd9c7"), Color::Hex("#d9d2ff"), Color::Hex("#d9d2ff")};
  mesh->MarkChanged();
  GameObject& backdrop = runtime.CreateObject("Backdrop");
  backdrop.transform().SetPosition({0, 2, 9});
  backdrop.AddComponent<MeshRenderer>(mesh, MakeUnlitMaterial("Backdrop", Color::White()));
}

void AddStage(Runtime& runtime) {
  GameObject& pedestal = runtime.CreateObject("Pedestal");
  pedestal.transform().SetPosition({0, -1.05f, 0});
  // The profile's top is at 0.08, so with the object at -1.05 the standing surface lies at -0.97.
  auto mesh = meshes::Lathe({{0, -0.3f}, {1.5f, -0.3f}, {1.62f, -0.2f}, {1.62f, 0.0f}, {1.5f, 0.08f}, {0, 0.08f}}, 56);
  pedestal.AddComponent<MeshRenderer>(mesh, MakeLitMaterial("Pedestal", Color::Hex("#a8e6cf"), 0.25f, 0.2f));
}

// Gums and tooth are siblings under the hero, and the animator sits on the tooth alone, so a hop
// leaves the gums where they are.
void AddHero(Runtime& runtime) {
  GameObject& hero = runtime.CreateObject("Hero");
  hero.transform().SetPosition({0, -0.55f, 0});
  GameObject& gums = runtime.CreateObject("Gums", &hero.transform());
  gums.transform().SetLocalPosition({0, -0.05f, 0});
  gums.AddComponent<MeshRenderer>(meshes::Torus(0.62f, 0.26f, 48, 20),
                                  MakeLitMaterial("Gums", Color::Hex("#ff8fa8"), 0.15f, 0.15f));
  GameObject& tooth = runtime.CreateObject("Tooth", &hero.transform());
  tooth.transform().SetLocalPosition({0, 0.05f, 0});
  tooth.transform().SetLocalScale({1.1f, 1.1f, 1.1f});
  auto enamel = MakeLitMaterial("Enamel", Color::Hex("#fffaf0"), 0.85f, 0.9f);
  tooth.AddComponent<MeshRenderer>(ToothShape(), enamel);
  // Idle sway; "Happy" hops.
  auto& animator = tooth.AddComponent<Animator>();
  // The sine covers one whole turn per pass, so the sway of 4 degrees either way ends where it
  // began, while the turn about y follows the clip's time at 20 degrees per second.
  animator.AddClip({"Idle", 4, true, true, [](const AnimationPose& pose) {
                      const float a = pose.normalizedTime * 2 * mathf::Pi;
                      pose.transform.SetLocalRotation(pose.restRotation * Euler(std::sin(a) * 4, pose.time * 20, 0));
                    }});
  // Half a sine wave: 0 at both ends and 1 in the middle, so at 0.3 seconds the tooth is 0.35 up
  // and 1.08 times its rest size. Working from the rest pose keeps repeated hops from adding up.
  animator.AddClip({"Happy", 0.6f, false, true, [](const AnimationPose& pose) {
                      const float hop = std::sin(pose.normalizedTime * mathf::Pi);
                      pose.transform.SetLocalPosition(pose.restPosition + Vector3(0, hop * 0.35f, 0));
                      pose.transform.SetLocalScale(pose.restScale * (1 + 0.08f * hop));
                    }});
  animator.SetDefaultClip("Idle");
}

void AddFragmentRing(Runtime& runtime, int count) {
  GameObject& ring = runtime.CreateObject("FragmentRing");
  ring.transform().SetPosition({0, -0.2f, 0});
  // The spinner sits on the parent, so one rotation carries all the fragments round.
  ring.AddComponent<Spinner>(18.0f);
  auto mesh = meshes::RoundedBox({0.12f, 0.12f, 0.12f}, 0.035f, 2);
  auto look = MakeLitMaterial("Fragment", Color::White(), 0.6f, 0.5f);
  const Color palette[] = {Color::Hex("#ffd166"), Color::Hex("#ff9ecb"), Color::Hex("#8fd3ff"), Color::Hex("#b8f2a6"),
                           Color::Hex("#c7a6ff")};
  for (int i = 0; i < count; ++i) {
    // Spreads the fragments evenly: with 260 of them, number 65 sits at a quarter turn. A count of
    // 0 skips the loop, so the division is never reached.
    const float angle = static_cast<float>(i) / static_cast<float>(count) * 2 * mathf::Pi;
    const float radius = 1.3f + Random::Range(-0.12f, 0.12f);
    GameObject& fragment = runtime.CreateObject("Fragment", &ring.transform());
    // The height is a random scatter of up to 0.25 plus three waves of 0.12 around the ring, so it
    // stays within 0.37 of the ring's centre.
    fragment.transform().SetLocalPosition({std::cos(angle) * radius,
                                           Random::Range(-0.25f, 0.25f) + std::sin(angle * 3) * 0.12f,
                                           std::sin(angle) * radius});
    fragment.transform().SetLocalRotation(Random::Rotation());
    fragment.transform().SetLocalScale(Vector3(Random::Range(0.6f, 1.1f)));
    auto& renderer = fragment.AddComponent<MeshRenderer>(mesh, look);
    // Own colours, still one instanced draw: the look is the same.
    renderer.GetMaterial()->SetColor(palette[i % 5]);
  }
}

void AddSparkles(Runtime& runtime) {
  GameObject& sparkles = runtime.CreateObject("Sparkles");
  sparkles.transform().SetPosition({0, 0.75f, 0});
  auto& system = sparkles.AddComponent<ParticleSystem>();
  system.looping = true;
  system.duration = 1.2f;
  system.rateOverTime = 6;
  system.bursts = {{0, 40}};
  system.startSpeed = {1.4f, 2.6f};
  system.startLifetime = {0.7f, 1.2f};
  system.startSize = {0.06f, 0.14f};
  system.SetStartColor(Color::Hex("#ffd23f"), Color::Hex("#ff5fa2"));
  system.gravityModifier = 0.25f;
  system.drag = 1.2f;
  system.sizeOverLifetime = {1.0f, 0.2f, 1.0f};
  system.colorOverLifetime = {Color::White(), Color(1, 1, 1, 0)};
  system.material = MakeUnlitMaterial("Sparkle", Color::White());
  // The colour over lifetime ends at alpha 0, which shows as a fade only when the material blends.
  system.material->renderMode = RenderMode::Transparent;
  // Started last, once all settings above are in place.
  system.Play();
}

void AddStarSprite(Runtime& runtime) {
  auto image = ui::BlankImage(128, 128, Color::Hex("#ffd35c"), "Star");
  ui::PaintShape(
      *image,
      [](const Vector2& p) {
        return ui::sdf::Star(p, {64, 64}, 60, 27, 5);
      },
      Color::Hex("#ffd35c"));
  // Painted second so the pale highlight lies on top of the star, up to one side of its centre.
  ui::PaintShape(
      *image,
      [](const Vector2& p) {
        return ui::sdf::Circle(p, {52, 76}, 9);
      },
      Color(1, 1, 1, 0.8f));
  GameObject& star = runtime.CreateObject("Star");
  star.transform().SetPosition({1.05f, 1.45f, -0.6f});
  auto& sprite = star.AddComponent<SpriteRenderer>();
  sprite.sprite.image = image;
  // At 200 pixels per unit the 128-pixel image is 0.64 units wide in the world.
  sprite.sprite.pixelsPerUnit = 200;
  sprite.faceCamera = true;
}

void AddCameraAndLights(Runtime& runtime) {
  GameObject& eye = runtime.CreateObject("Main Camera");
  eye.transform().SetPosition({0, 2.3f, -8.6f});
  // The direction depends on where the camera stands, so the position is set first.
  eye.transform().LookAt({0, 0.1f, 0});
  auto& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 38;
  camera.backgroundColor = Color::Hex("#f7dfe9");
  camera.isMain = true;

  GameObject& key = runtime.CreateObject("Key Light");
  key.transform().SetRotation(Euler(38, 28, 0));
  auto& keyLight = key.AddComponent<Light>();
  keyLight.color = Color::Hex("#fff1e0");
  keyLight.intensity = 0.68f;

  GameObject& rim = runtime.CreateObject("Rim Light");
  // Its yaw is 172 degrees away from the key light's, so it shines from nearly the opposite side
  // and catches the edges.
  rim.transform().SetRotation(Euler(20, 200, 0));
  auto& rimLight = rim.AddComponent<Light>();
  rimLight.role = LightRole::Rim;
  rimLight.color = Color::Hex("#e6f0ff");
  rimLight.intensity = 0.9f;
}

// ---- user interface

ui::Text& AddLabel(Runtime& runtime, GameObject& parent, const std::string& text, float size, const Color& color,
                   const Vector2& position, const Vector2& box) {
  // The text also serves as the object's name, so a label can be found by what it first says.
  GameObject& object = ui::CreateElement(runtime, text, parent);
  auto& label = object.AddComponent<ui::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(ui::TextAnchor::MiddleCenter);
  auto* rect = object.GetComponent<ui::RectTransform>();
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(box);
  return label;
}

void AddInterface(Runtime& runtime, Animator& heroAnimator) {
  GameObject& canvas = ui::CreateCanvas(runtime, "Canvas");
  runtime.CreateObject("EventSystem").AddComponent<ui::EventSystem>();

  GameObject& title = ui::CreateElement(runtime, "Title", canvas);
  auto* titleRect = title.GetComponent<ui::RectTransform>();
  // Both anchors are the canvas's top centre, so the offset of -210 counts down from the top edge
  // whatever the canvas height.
  titleRect->SetAnchors({0.5f, 1}, {0.5f, 1});
  titleRect->SetAnchoredPosition({0, -210});
  AddLabel(runtime, title, "Smile Studio", 118, Color::Hex("#5b3a78"), {0, 0}, {1000, 160});
  AddLabel(runtime, title, "engine showcase", 54, Color::Hex("#9a6fb8"), {0, -110}, {1000, 80});

  // The bottom panel fades as a group: button, ring and labels together.
  GameObject& panel = ui::CreateElement(runtime, "Panel", canvas);
  auto* panelRect = panel.GetComponent<ui::RectTransform>();
  // Anchored to the bottom centre, so the panel keeps its distance from the lower edge.
  panelRect->SetAnchors({0.5f, 0}, {0.5f, 0});
  panelRect->SetAnchoredPosition({0, 330});
  panelRect->SetSizeDelta({940, 420});
  auto& panelImage = panel.AddComponent<ui::Image>();
  panelImage.SetSprite(ui::RoundedRectSprite(128, 128, 44, Color(1, 1, 1, 0.92f)));
  // Slicing keeps the rounded corners in shape when the 128-pixel sprite is stretched to 940 by
  // 420.
  panelImage.SetType(ui::ImageType::Sliced);
  panel.AddComponent<ui::CanvasGroup>();
  panel.AddComponent<GroupPulse>();

  GameObject& ringBack = ui::CreateElement(runtime, "RingBack", panel);
  auto* ringRect = ringBack.GetComponent<ui::RectTransform>();
  ringRect->SetAnchoredPosition({-290, 20});
  ringRect->SetSizeDelta({250, 250});
  ringBack.AddComponent<ui::Image>().SetSprite(ui::RingSprite(256, 30, Color::Hex("#f1e4f7")));
  // Stretched over its parent with a sprite of the same size and thickness, so the pale ring shows
  // wherever this one is not filled.
  GameObject& ring = ui::CreateElement(runtime, "Ring", ringBack);
  ring.GetComponent<ui::RectTransform>()->Stretch();
  auto& fill = ring.AddComponent<ui::Image>();
  fill.SetSprite(ui::RingSprite(256, 30, Color::Hex("#ff7eb6")));
  fill.SetType(ui::ImageType::Filled);
  fill.SetFillMethod(ui::FillMethod::Radial360);
  fill.SetFillOrigin(ui::FillOrigin::Top);
  ring.AddComponent<RadialSweep>();
  GameObject& coin = ui::CreateElement(runtime, "Coin", ringBack);
  coin.GetComponent<ui::RectTransform>()->SetSizeDelta({120, 120});
  coin.AddComponent<ui::Image>().SetSprite(ui::IconSprite(ui::Icon::Coin, 128, Color::Hex("#ffc93c")));

  GameObject& button = ui::CreateElement(runtime, "PlayButton", panel);
  auto* buttonRect = button.GetComponent<ui::RectTransform>();
  buttonRect->SetAnchoredPosition({150, 45});
  buttonRect->SetSizeDelta({460, 170});
  auto& buttonImage = button.AddComponent<ui::Image>();
  buttonImage.SetSprite(ui::RoundedRectSprite(128, 128, 56, Color::Hex("#7ed957")));
  buttonImage.SetType(ui::ImageType::Sliced);
  auto& play = button.AddComponent<ui::Button>();
  play.SetTargetGraphic(&buttonImage);
  AddLabel(runtime, button, "PLAY", 80, Color::White(), {0, 0}, {440, 150});
  button.AddComponent<HopOnClick>(heroAnimator);

  AddLabel(runtime, panel, "tap to make it hop", 46, Color::Hex("#8a7a99"), {150, -100}, {520, 70});
}

void Build(Runtime& runtime) {
  // A fixed seed gives the same fragment layout on every run, as long as the random calls keep
  // their number and order.
  Random::InitState(7);
  AddBackdrop(runtime);
  AddCameraAndLights(runtime);
  AddStage(runtime);
  AddHero(runtime);
  AddFragmentRing(runtime, 260);
  AddSparkles(runtime);
  AddStarSprite(runtime);
  // Finds the object by the name AddHero gave it; renaming it there breaks this lookup, whose
  // result is used at once.
  GameObject* tooth = runtime.Find("Tooth");
  AddInterface(runtime, *tooth->GetComponent<Animator>());
}

}  // namespace

void LoadShowcase(Runtime& runtime) {
  // Registered first, because loading refers to the scene by this name.
  runtime.RegisterScene(kSceneName, {{}, Build});
  runtime.LoadScene(kSceneName);
}

}  // namespace showcase
