/*
 * Works in two phases. Registration reads the configuration assets into installers, registers the
 * templates, checks that the names in the assets resolve, and stores the scene with a build
 * function. That function runs later, when the scene is built, and creates the objects in a fixed
 * order: the skin listener first, screens before the widgets that fill their slots, all of this
 * file's canvases before the tap sounds, and the stage flow last. Builders that resolve a config
 * from the container depend on the installers having bound it by then.
 */
#include "game/content/main_scene.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/function.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/haptics_controller.h"
#include "game/audio/music_controller.h"
#include "game/audio/sfx_button.h"
#include "game/audio/sfx_controller.h"
#include "game/base/config_reader.h"
#include "game/client/camera_controller.h"
#include "game/client/clients_spawner.h"
#include "game/client/emojis_controller.h"
#include "game/client/faces_controller.h"
#include "game/client/stress_controller.h"
#include "game/config/ads_config.h"
#include "game/config/audio_config.h"
#include "game/config/braces_config.h"
#include "game/config/camera_config.h"
#include "game/config/client_config.h"
#include "game/config/dead_tooth_config.h"
#include "game/config/decay_config.h"
#include "game/config/emojis_config.h"
#include "game/config/engraving_config.h"
#include "game/config/faces_config.h"
#include "game/config/features_list_installer.h"
#include "game/config/gold_config.h"
#include "game/config/golden_grills_config.h"
#include "game/config/haptics_config.h"
#include "game/config/hole_config.h"
#include "game/config/sharpening_config.h"
#include "game/config/skins_config.h"
#include "game/config/stage_config.h"
#include "game/config/stress_config.h"
#include "game/config/studio_upgrades_config.h"
#include "game/config/teeth_config.h"
#include "game/config/tools_config.h"
#include "game/content/client_content.h"
#include "game/content/emoji_bubbles.h"
#include "game/content/engraving_content.h"
#include "game/content/screens.h"
#include "game/content/service_screens.h"
#include "game/content/shop_screen.h"
#include "game/content/skins_content.h"
#include "game/content/sounds.h"
#include "game/content/stress_widgets.h"
#include "game/content/studio_decorations.h"
#include "game/content/task_row.h"
#include "game/content/teeth_content.h"
#include "game/content/tools_content.h"
#include "game/content/tutorial_hand_content.h"
#include "game/debug/debug_screens.h"
#include "game/debug/scriptable_inspector.h"
#include "game/economy/gold_controller.h"
#include "game/issues/engraving/engrave_controller.h"
#include "game/issues/shaping/sharpening_blinking_material_controller.h"
#include "game/issues/skin_choice.h"
#include "game/services/ads_controller.h"
#include "game/services/analytics_controller.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace meshes = engine::meshes;

namespace {

// The mouth's centre, where the jaws and the tools turn: the world origin.
const Vector3 kMouthCentre{0, 0, 0};
// The tools and the body's spawner sit 2 units behind it, along the camera's view.
const Vector3 kBehindMouth{0, 0, 2};

// The debug windows open only in development builds. The page is always a release build and
// takes no flag that makes it one, so it leaves them, and the inspector's view of every asset, out.
#ifdef __EMSCRIPTEN__
constexpr bool kDebugWindowsBuiltIn = false;
#else
constexpr bool kDebugWindowsBuiltIn = true;
#endif

// Reads an installer asset; the inspector lists it, with the assets it binds, by its own reader.
template <typename T>
std::shared_ptr<T> Installer(AssetLoader& loader, ScriptableInspectorConfig& inspected) {
  // T must name its asset in kAsset and be constructible from what the loader returns for it. The
  // inspector's entry is made from this same installer, not from a second read of the asset.
  auto installer = std::make_shared<T>(loader.Load<T>(T::kAsset));
  if (kDebugWindowsBuiltIn) inspected.configs.push_back(Inspect(T::kAsset, installer));
  return installer;
}

// The key light's yaw of 18 and the rim light's of 200 are 182 degrees apart, so the rim light
// shines back toward the camera and catches the edges the key light leaves dark. The key light
// keeps the role a new Light starts with.
void AddLights(engine::Runtime& runtime) {
  GameObject& key = runtime.CreateObject("Key Light");
  key.transform().SetEulerAngles({32, 18, 0});
  auto& keyLight = key.AddComponent<engine::Light>();
  keyLight.color = Color::Hex("#fff4e8");
  keyLight.intensity = 1.05f;
  GameObject& rim = runtime.CreateObject("Rim Light");
  rim.transform().SetEulerAngles({18, 200, 0});
  auto& rimLight = rim.AddComponent<engine::Light>();
  rimLight.role = engine::LightRole::Rim;
  rimLight.color = Color::Hex("#d8e8ff");
  rimLight.intensity = 0.8f;
}

// The pieces hang under one Studio object left at the origin. Direct children are placed in world
// space; the pane and the leaves are placed relative to the window and the plant.
void AddStudio(engine::Runtime& runtime) {
  GameObject& studio = runtime.CreateObject("Studio");
  // A tall pastel wall fading from lavender to peach, a mint floor and a few friendly props.
  auto wallMesh = meshes::Plane(40, 30, true);
  // One colour for each corner of the plane, two peach and then two lavender; the fade comes from
  // blending between them.
  wallMesh->colors = {Color::Hex("#ffe0d2"), Color::Hex("#ffe0d2"), Color::Hex("#dcd6ff"), Color::Hex("#dcd6ff")};
  // The colours were written straight into the mesh, so it has to be told that its data changed.
  wallMesh->MarkChanged();
  GameObject& wall = runtime.CreateObject("Wall", &studio.transform());
  wall.transform().SetPosition({0, 3, 14});
  // Unlit and white, so the scene's lights do not shade the backdrop and the corner colours show
  // as they are.
  wall.AddComponent<engine::MeshRenderer>(wallMesh, engine::MakeUnlitMaterial("Wall", Color::White()));

  GameObject& floor = runtime.CreateObject("Floor", &studio.transform());
  floor.transform().SetPosition({0, -2.05f, 4});
  floor.AddComponent<engine::MeshRenderer>(meshes::Plane(40, 24),
                                           engine::MakeLitMaterial("Floor", Color::Hex("#7fd6bd"), 0.15f, 0.05f));

  const auto frame = engine::MakeLitMaterial("Frame", Color::Hex("#ffffff"), 0.6f, 0.4f);
  const auto sky = engine::MakeUnlitMaterial("Window", Color::Hex("#a9dcff"));
  GameObject& window = runtime.CreateObject("Window", &studio.transform());
  window.transform().SetPosition({-2.6f, 1.6f, 13.8f});
  window.AddComponent<engine::MeshRenderer>(meshes::RoundedBox({3.2f, 2.4f, 0.2f}, 0.25f), frame);
  GameObject& pane = runtime.CreateObject("Pane", &window.transform());
  // The frame is 0.2 deep, so its front face is at -0.1; the pane at -0.12 sits just in front of
  // it and is not swallowed. Its 2.8 by 2.0 leaves a border of 0.2 inside the 3.2 by 2.4 frame.
  pane.transform().SetLocalPosition({0, 0, -0.12f});
  pane.transform().SetLocalScale({2.8f, 2.0f, 1});
  pane.AddComponent<engine::MeshRenderer>(meshes::Quad(), sky);

  const auto pot = engine::MakeLitMaterial("Pot", Color::Hex("#ff9f7a"), 0.4f, 0.3f);
  const auto leaves = engine::MakeLitMaterial("Leaves", Color::Hex("#63c98b"), 0.4f, 0.3f);
  GameObject& plant = runtime.CreateObject("Plant", &studio.transform());
  // The pot's outline starts 0.45 below its origin, and -1.6 - 0.45 = -2.05 is the floor's height,
  // so the pot stands on the floor. Moving either one means moving the other.
  plant.transform().SetPosition({2.9f, -1.6f, 6});
  // The outline is pairs of radius and height, from the bottom up. It begins and ends at radius 0,
  // which closes the base and the top.
  plant.AddComponent<engine::MeshRenderer>(
      meshes::Lathe({{0, -0.45f}, {0.38f, -0.45f}, {0.48f, 0.35f}, {0.52f, 0.45f}, {0, 0.45f}}, 28), pot);
  // The lowest leaf centre is 0.7 and a leaf's radius is 0.38, so the foliage reaches down to
  // 0.32, below the rim at 0.45, and leaves no gap above the pot.
  const Vector3 leafSpots[] = {{0, 0.9f, 0}, {-0.35f, 0.7f, 0.1f}, {0.35f, 0.75f, -0.05f}, {0.05f, 1.25f, 0.05f}};
  for (const Vector3& spot : leafSpots) {
    GameObject& leaf = runtime.CreateObject("Leaf", &plant.transform());
    leaf.transform().SetLocalPosition(spot);
    leaf.AddComponent<engine::MeshRenderer>(meshes::Sphere(0.38f, 20, 14), leaves);
  }

  const auto lamp = engine::MakeLitMaterial("Lamp", Color::Hex("#fff6d8"), 0.8f, 0.7f);
  // The emission makes the lamp look lit; it has no Light component and so adds no light to the
  // scene.
  lamp->SetColor(engine::Material::kEmissionColor, Color::Hex("#6b6040"));
  GameObject& light = runtime.CreateObject("Lamp", &studio.transform());
  light.transform().SetPosition({0, 3.4f, 1});
  light.AddComponent<engine::MeshRenderer>(meshes::Capsule(0.35f, 1.6f), lamp).transform().SetEulerAngles({0, 0, 90});
}

// The rig stands at the mouth's centre with the camera as its child, so turning the rig swings the
// camera around the mouth at a constant distance.
void AddCameraRig(engine::Runtime& runtime) {
  GameObject& rig = runtime.CreateObject("CameraRig");
  rig.transform().SetPosition(kMouthCentre);
  GameObject& camera = runtime.CreateObject("Main Camera", &rig.transform());
  camera.transform().SetLocalPosition({0, 0.3f, -5.4f});
  // Called after the position is set, since the direction depends on it. The target lies in front
  // of the mouth: a drop of 0.3 over 3.1 units tilts the view down about 5.5 degrees, against
  // about 3.2 if it aimed at the centre itself.
  camera.transform().LookAt(kMouthCentre + Vector3(0, 0, -2.3f));
  auto& view = camera.AddComponent<engine::Camera>();
  view.fieldOfView = 56;
  view.backgroundColor = Color::Hex("#f6e3ec");
  rig.AddComponent<CameraController>();
}

// The canvas drawn over the mouth while a stage is played: the tool's activation circle, the
// bubbles, the teaching hand and the engraving's buttons.
void AddGameplayCanvas(engine::Runtime& runtime) {
  runtime.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
  GameObject& canvas = engine::ui::CreateCanvas(runtime, "GameplayCanvas", 0);
  BuildActivationCircle(runtime, canvas);
  // Takes its config from the container, so the canvas can be built only after the emojis
  // installer has bound it.
  PaintEmojiBubbles(runtime.container().Resolve<EmojisConfig>());
  BuildEmojiBubbles(runtime, canvas);
  BuildTutorialHand(runtime, canvas);
  BuildEngravingButtons(runtime, canvas);
}

// The elements called `name` under `root`, hidden ones too.
std::vector<GameObject*> ElementsNamed(const GameObject& root, std::string_view name) {
  // Returns each match, not just the first, and an empty list when there is none, so the callers'
  // loops then do nothing. Hidden elements count because a screen may be closed while the scene is
  // built.
  std::vector<GameObject*> found;
  for (engine::ui::RectTransform* element : root.GetComponentsInChildren<engine::ui::RectTransform>(true))
    if (element->gameObject().Name() == name) found.push_back(&element->gameObject());
  return found;
}

// The screens keep room for what the rest of the game shows on them: the stress widget and the
// task row on the gameplay screen (so they fade with it and never show over the menus), the studio
// upgrade bar on the main menu and the stage-finished card, the skin badge on the shop button.
void FillScreenSlots(engine::Runtime& runtime, const GameObject& screens) {
  // The names here are the only link to the screens' layout. Renaming an element there without
  // changing it here leaves its slot empty and raises no error.
  for (GameObject* gameplay : ElementsNamed(screens, "GameplayWindow")) {
    PaintStressEmojis(runtime.container().Resolve<StressConfig>());
    BuildStressWidgets(runtime, *gameplay);
  }
  for (GameObject* slot : ElementsNamed(screens, "TaskRowSlot")) {
    BuildTaskRow(*slot);
    BuildTaskBar(*slot);
  }
  for (GameObject* slot : ElementsNamed(screens, "UpgradeBarSlot")) BuildStudioUpgradeBar(*slot);
  for (GameObject* shop : ElementsNamed(screens, "OpenShopButton")) AttachSkinReadyBadge(runtime, *shop);
}

// Every button on a canvas taps; the ones that close a window tap the negative sound.
void AddTapSounds(engine::Runtime& runtime) {
  // Works on the buttons that exist at the time of the call, so it has to follow the code that
  // creates them.
  for (const engine::ui::Canvas* canvas : runtime.FindObjectsOfType<engine::ui::Canvas>())
    for (engine::ui::Button* button : canvas->gameObject().GetComponentsInChildren<engine::ui::Button>(true)) {
      // A button that already has its sound keeps its own settings. This also stops a button found
      // through two nested canvases from getting a second component.
      if (button->gameObject().GetComponent<SFXButton>() != nullptr) continue;
      auto& sound = button->gameObject().AddComponent<SFXButton>();
      // The choice goes by the end of the name: "ShopCloseButton" would be negative,
      // "OpenShopButton" is positive. Exactly one of the two flags is set.
      sound.isPositive = !button->gameObject().Name().ends_with("CloseButton");
      sound.isNegative = !sound.isPositive;
    }
}

void BuildScene(engine::Runtime& runtime) {
  // First, so the skins' first announcement finds it listening.
  runtime.CreateObject("Skin Choice").AddComponent<SkinChoice>();
  AddLights(runtime);
  AddStudio(runtime);
  AddCameraRig(runtime);

  GameObject& faces = runtime.CreateObject("Faces");
  faces.transform().SetPosition(kMouthCentre);
  faces.AddComponent<FacesController>();
  GameObject& teeth = runtime.CreateObject("Teeth Controller");
  teeth.transform().SetPosition(kMouthCentre);
  // The controller gets the template's name, which RegisterMainScene registers before the scene
  // can be built.
  teeth.AddComponent<TeethController>().teethPrefab = kTeethTemplate;
  GameObject& clients = runtime.CreateObject("Clients");
  clients.transform().SetPosition(kBehindMouth);
  clients.AddComponent<ClientsSpawner>().isMainMenu = true;

  runtime.CreateObject("Shaping Blink").AddComponent<SharpeningBlinkingMaterialController>();
  runtime.CreateObject("Stress").AddComponent<StressController>();
  runtime.CreateObject("Gold").AddComponent<GoldController>();
  runtime.CreateObject("Engravings").AddComponent<EngraveController>();
  runtime.CreateObject("Emojis").AddComponent<EmojisController>();
  runtime.CreateObject("Haptics").AddComponent<HapticFeedbackController>();
  GameObject& toolRig = runtime.CreateObject("Tool Rig");
  toolRig.transform().SetPosition(kBehindMouth);
  BuildTools(runtime, &toolRig.transform());
  AddGameplayCanvas(runtime);
  AddShop(runtime);
  AddStudioUpgrades(runtime);
  BuildServiceScreens(runtime);
  // AddScreens runs first, as the argument, and its root is then searched for the slots to fill.
  FillScreenSlots(runtime, AddScreens(runtime));
  // Placed before the tap sounds, so the debug windows' buttons get them too. Buttons made by the
  // caller's extra build function come later and do not.
  if (kDebugWindowsBuiltIn) BuildDebugScreens(runtime);
  AddTapSounds(runtime);
  runtime.CreateObject("SFX").AddComponent<SFXController>();
  runtime.CreateObject("Music").AddComponent<MusicController>();

  runtime.CreateObject("Analytics").AddComponent<AnalyticsController>();
  runtime.CreateObject("Ads").AddComponent<AdsController>();

  // Last, so every listener is in place when the first stage is requested on the first frame.
  runtime.CreateObject("Stages").AddComponent<StagesController>();
}

}  // namespace

// Nothing is created in the scene here; the objects appear when the registered scene is built. The
// order of the steps matters: assets are read and templates registered before the references are
// checked, and the scene is registered only after that check.
std::shared_ptr<FeaturesListConfig> RegisterMainScene(engine::Runtime& runtime, AssetLoader& loader,
                                                      engine::Function<void(engine::Runtime&)> alsoBuild) {
  RegisterSounds();  // before the sound configs, which name the clips
  auto inspector = std::make_shared<ScriptableInspectorInstaller>();
  // A reference into the inspector's own config, filled as each installer below is read. The
  // inspector joins the installer list at the end, which keeps that config alive with the scene.
  ScriptableInspectorConfig& inspected = *inspector->config;
  // These two are read ahead of the list because they are needed again below: the features' config
  // is returned, and the engraving's config answers the reference check. The order in which
  // installers bind is still that of the list.
  auto features = Installer<FeaturesListInstaller>(loader, inspected);
  auto engraving = Installer<EngravingInstaller>(loader, inspected);
  // The feature list comes first: the installers after it choose their assets by its flags.
  std::vector<std::shared_ptr<engine::Installer>> installers = {
      features,
      Installer<StagesInstaller>(loader, inspected),
      Installer<TeethInstaller>(loader, inspected),
      Installer<ClientsInstaller>(loader, inspected),
      Installer<FacesInstaller>(loader, inspected),
      Installer<ToolsInstaller>(loader, inspected),
      Installer<CameraInstaller>(loader, inspected),
      Installer<DecayInstaller>(loader, inspected),
      Installer<HoleInstaller>(loader, inspected),
      Installer<SharpeningInstaller>(loader, inspected),
      Installer<BracesInstaller>(loader, inspected),
      Installer<DeadToothInstaller>(loader, inspected),
      Installer<GoldenGrillsInstaller>(loader, inspected),
      engraving,
      Installer<StressInstaller>(loader, inspected),
      Installer<AdsInstaller>(loader, inspected),
      Installer<GoldInstaller>(loader, inspected),
      Installer<SFXInstaller>(loader, inspected),
      Installer<MusicInstaller>(loader, inspected),
      Installer<EmojisInstaller>(loader, inspected),
      Installer<HapticFeedbackInstaller>(loader, inspected),
      Installer<SkinsInstaller>(loader, inspected),
      Installer<StudioUpgradesInstaller>(loader, inspected),
      inspector,
  };
  // Templates have to be registered before the check below, which asks the runtime for them by
  // name.
  RegisterTeethTemplate(runtime);
  RegisterClientTemplates(runtime);
  RegisterToolTemplates(runtime);
  RegisterEngravingTemplates(runtime);
  RegisterGemTemplates(runtime);
  const std::vector<std::string> faces = FaceTemplateNames();
  // The kind decides where a name is looked up. With no kind it must be a registered template; an
  // engraving pattern must have a view in the engraving config; a face must be in the list of face
  // names. Any other kind counts as unresolved, so a new kind of reference needs its own branch
  // here. The check borrows local variables and is valid only while this function runs.
  loader.VerifyReferences([&runtime, &faces, &engraving](const std::string& name, std::string_view kind) {
    if (kind.empty()) return runtime.HasTemplate(name);
    if (kind == kEngravingPatternKind) return engraving->config->GetView(name) != nullptr;
    return kind == kFaceTemplate && std::find(faces.begin(), faces.end(), name) != faces.end();
  });
  // Moving the list leaves features usable, because it is a separate shared pointer to the same
  // installer; the config returned below is therefore the one the scene binds. The extra build
  // function is moved into the scene's own, which keeps it for every later build, and is skipped
  // when the caller gave none.
  runtime.RegisterScene(kMainScene, {std::move(installers), [alsoBuild = std::move(alsoBuild)](engine::Runtime& rt) {
                                       BuildScene(rt);
                                       if (alsoBuild) alsoBuild(rt);
                                     }});
  return features->config;
}

}  // namespace game::content
