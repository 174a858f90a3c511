// Shared set-up of the stage loop's tests: a settings store in a fresh temp folder, a runtime
// with a stage list, teeth, faces and clients bound, small templates (a teeth set with chosen ids,
// a face with two jaw pivots, a body with an animator) and a journal of the loop's channels.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/client/client_view.h"
#include "game/client/face.h"
#include "game/client/jaw_stress_mover.h"
#include "game/client/neck_stress_mover.h"
#include "game/config/client_config.h"
#include "game/config/faces_config.h"
#include "game/config/stage_config.h"
#include "game/config/teeth_config.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth.h"
#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"
#include "tests/support/scratch_folder.h"

namespace game::testing_support {

// Sixty-four frames add up to exactly one second, while repeated sums of 1/60 would round and
// could put a timer one frame off.
inline constexpr float kFrame = 1.0f / 64;  // exact in binary, so timers land on their marks

// The 28 ids of a full mouth: 11-17, 21-27 on top, 31-37, 41-47 below.
inline std::vector<int> AllToothIds() {
  std::vector<int> ids;
  // The tens digit is the half-jaw and the units digit the place in it, so half 3 and position 5
  // give 35.
  for (int half : {1, 2, 3, 4})
    for (int position = 1; position <= 7; ++position) ids.push_back(half * 10 + position);
  return ids;
}

// A teeth set: four quadrants, one tooth per id under the quadrant of its half-jaw, each tooth
// with a view per issue kind named "View<k>".
inline engine::GameObject& BuildTestTeeth(engine::Runtime& runtime, engine::Transform* parent,
                                          const std::vector<int>& ids) {
  engine::GameObject& root = runtime.CreateObject("Teeth", parent);
  auto& teeth = root.AddComponent<Teeth>();
  engine::Transform* quadrants[4];
  // The order follows the tens digit of the tooth ids: index 0 takes the 11-17 row, index 3 the
  // 41-47 row. Changing it would hang teeth under the wrong quadrant.
  const char* names[4] = {"TopRight", "TopLeft", "BotLeft", "BotRight"};
  for (int q = 0; q < 4; ++q) quadrants[q] = &runtime.CreateObject(names[q], &root.transform()).transform();
  teeth.topRight = quadrants[0];
  teeth.topLeft = quadrants[1];
  teeth.botLeft = quadrants[2];
  teeth.botRight = quadrants[3];
  for (const int id : ids) {
    // Tooth 35 goes to quadrants[35 / 10 - 1], which is index 2, BotLeft. The ids passed in must
    // lie between 10 and 49, as anything else would index outside the four quadrants.
    engine::GameObject& object = runtime.CreateObject("Tooth" + std::to_string(id), quadrants[id / 10 - 1]);
    // The units digit spaces the teeth along x within their quadrant: tooth 35 sits at 0.5.
    object.transform().SetLocalPosition({0.1f * static_cast<float>(id % 10), 0, 0});
    auto& tooth = object.AddComponent<Tooth>();
    tooth.toothId = id;
    // Views are pushed in the order of k, so the index in issueObjects equals the number in the
    // view's name.
    for (int k = 0; k < kToothIssueKindCount; ++k)
      tooth.issueObjects.push_back(&runtime.CreateObject("View" + std::to_string(k), &object.transform()));
  }
  return root;
}

inline engine::GameObject& BuildTestFace(engine::Runtime& runtime, engine::Transform* parent) {
  engine::GameObject& root = runtime.CreateObject("Face", parent);
  auto& face = root.AddComponent<Face>();
  face.topTeethPivot = &runtime.CreateObject("TopJaw", &root.transform()).transform();
  face.botTeethPivot = &runtime.CreateObject("BotJaw", &root.transform()).transform();
  // The mover sits on the bottom jaw's pivot itself, the same transform that carries the lower
  // teeth.
  face.jawStressMover = &face.botTeethPivot->gameObject().AddComponent<JawStressMover>();
  face.neckStressMover = &runtime.CreateObject("Neck", &root.transform()).AddComponent<NeckStressMover>();
  engine::GameObject& mesh = runtime.CreateObject("FaceMesh", &root.transform());
  mesh.AddComponent<engine::SkinnedMeshRenderer>().SetSharedMaterials(
      {engine::MakeLitMaterial("Skin", {1, 0.8f, 0.7f})});
  return root;
}

inline engine::GameObject& BuildTestBody(engine::Runtime& runtime, engine::Transform* parent, const std::string& name) {
  engine::GameObject& root = runtime.CreateObject(name, parent);
  root.AddComponent<ClientView>();
  auto& animator = root.AddComponent<engine::Animator>();
  // The pose functions are empty, so the clips can be played by name without moving anything. The
  // comparison goes through std::string because == on two char pointers would compare addresses,
  // not text.
  for (const char* clip : {"Idle", "Out", "Sad", "Happy"})
    animator.AddClip({clip, 0.5f, std::string(clip) == "Idle", true, [](const engine::AnimationPose&) {}});
  animator.SetDefaultClip("Idle");
  // Added last, when the animator on the same object already has its clips and its default.
  root.AddComponent<ClientAnimationController>();
  return root;
}

// Raises of the loop's channels, as readable lines ("StageFinished 4 1 0").
class ChannelJournal {
 public:
  // The channels are static, so the journal hears every runtime the test creates, including the
  // one after a relaunch. The handlers capture this, so a journal must stay where it was built.
  ChannelJournal() {
    _subs += StagesController::RequestStageSpawn.Subscribe([this](int id, const StageConfig& c) {
      Note("RequestStageSpawn " + std::to_string(id) + " " + c.pacientName);
    });
    _subs += StagesController::StageStarted.Subscribe(
        [this](int id, const StageConfig&) { Note("StageStarted " + std::to_string(id)); });
    _subs += StagesController::StageFinished.Subscribe([this](int id, bool success, bool skipped) {
      // std::to_string turns the flags into 1 or 0: "StageFinished 4 1 0" is stage 4, successful
      // and not skipped.
      Note("StageFinished " + std::to_string(id) + " " + std::to_string(success) + " " + std::to_string(skipped));
    });
    _subs += TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition previous, int count) {
          Note(std::string("CleaningStageChanged ") + IssueName(current) + " " + IssueName(previous) + " " +
               std::to_string(count));
        });
    _subs += TeethController::AllTeethFixed.Subscribe([this] { Note("AllTeethFixed"); });
    _subs += TeethController::DefinedLevelIssues.Subscribe([this](const std::vector<ToothIssueDefinition>& kinds) {
      // The kinds follow in the order raised; an empty list leaves the bare channel name.
      std::string line = "DefinedLevelIssues";
      for (const auto kind : kinds) line += std::string(" ") + IssueName(kind);
      Note(line);
    });
    _subs += StagesController::StageStartupAnimation.Subscribe([this](float value) { startup.push_back(value); });
  }

  std::vector<std::string> lines;
  std::vector<float> startup;  // every StageStartupAnimation value
  // The lines of the stage flow's own channels only.
  std::vector<std::string> StageLines() const {
    // Keeps the recorded order and drops the lines of the teeth channels, so a test can compare
    // the stage flow without listing every cleaning change.
    std::vector<std::string> out;
    for (const std::string& line : lines)
      if (line.starts_with("RequestStageSpawn") || line.starts_with("StageStarted") ||
          line.starts_with("StageFinished"))
        out.push_back(line);
    return out;
  }  // every StageStartupAnimation value
  void Clear() {
    lines.clear();
    startup.clear();
  }

 private:
  void Note(std::string line) { lines.push_back(std::move(line)); }
  // Declared after the two vectors, so it is destroyed before them and no handler can write into a
  // vector that is gone.
  engine::Subscriptions _subs;
};

// Holds what outlives a runtime (configs, journal, settings folder) apart from the runtime itself,
// so a test can throw the runtime away and build another over the same data. A test adjusts the
// configs or toothIds, adds components with AddToScene, advances with Frames and reads the
// journal.
class StageLoopTest : public ::testing::Test {
 protected:
  StageLoopTest()
      : _dir(::testing_support::ScratchFolder("smile-stage")),
        _store(std::make_unique<engine::SettingsStore>(Cleared(_dir))),
        _binding(std::make_unique<BoundStore>(*_store)) {
    engine::Log::SetEcho(false);
    // A fixed seed makes random choices come out the same on each run.
    engine::Random::InitState(1234);
    client->face = "TestFace";
    client->view = "BodyA";
    client->primaryFaceMaterial = engine::MakeLitMaterial("Primary", {1, 0, 0});
    client->secondaryFaceMaterial = engine::MakeLitMaterial("Secondary", {0, 1, 0});
    // This client is only in the shared list, while the stages name the other one. Their different
    // bodies let a test tell which of the two was used.
    pooled->face = "TestFace";
    pooled->view = "BodyB";
    for (int i = 0; i < 3; ++i) AddStage("Stage" + std::to_string(i));
    clients->push_back(pooled);
    MakeRuntime();
  }
  ~StageLoopTest() override {
    // The order matters: members are destroyed in reverse of their declaration, which would end
    // the binding and the store before the runtime. Resetting the runtime first lets the scene
    // shut down while its settings are still bound.
    runtime.reset();
    _binding.reset();
    _store.reset();
    std::filesystem::remove_all(_dir);
    engine::Log::SetEcho(true);
  }

  StageConfig& AddStage(const std::string& name) {
    auto stage = std::make_shared<StageConfig>();
    stage->pacientName = name;
    stage->client = client;
    stages->push_back(stage);
    // The list owns the stage through a shared pointer, so this reference stays valid when later
    // stages make the vector grow.
    return *stage;
  }

  // A new runtime with every config bound and the test templates registered.
  void MakeRuntime() {
    // Destroys the old scene before the next is built; assigning directly would construct the new
    // runtime while the old one was still alive.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    auto& container = runtime->container();
    container.BindInstance(stages);
    container.BindInstance(teethConfig);
    container.BindInstance(facesConfig);
    container.BindInstance(clients);
    // toothIds is read when the template is built, not here, so a test may still change the ids
    // until the teeth are created.
    runtime->RegisterTemplate("Teeth", [this](engine::Runtime& rt, engine::Transform* parent) -> engine::GameObject& {
      return BuildTestTeeth(rt, parent, toothIds);
    });
    runtime->RegisterTemplate("TestFace", BuildTestFace);
    for (const char* body : {"BodyA", "BodyB"})
      runtime->RegisterTemplate(body, [body](engine::Runtime& rt, engine::Transform* parent) -> engine::GameObject& {
        return BuildTestBody(rt, parent, body);
      });
  }

  // Reopens the store from its file, as the next launch of the game does.
  void Relaunch() {
    runtime.reset();
    _binding.reset();
    // Opens the folder without Cleared, unlike the constructor, so that what the previous launch
    // saved is found again.
    _store = std::make_unique<engine::SettingsStore>(_dir);
    _binding = std::make_unique<BoundStore>(*_store);
    MakeRuntime();
  }

  engine::SettingsStore& Store() { return *_store; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime->Step(kFrame);
  }
  template <typename T>
  T& AddToScene(const std::string& name) {
    return runtime->CreateObject(name).AddComponent<T>();
  }

  std::shared_ptr<ClientConfig> client = std::make_shared<ClientConfig>();
  std::shared_ptr<ClientConfig> pooled = std::make_shared<ClientConfig>();
  std::shared_ptr<StageList> stages = std::make_shared<StageList>();
  std::shared_ptr<TeethConfig> teethConfig = std::make_shared<TeethConfig>();
  std::shared_ptr<FacesConfig> facesConfig = std::make_shared<FacesConfig>();
  std::shared_ptr<ClientList> clients = std::make_shared<ClientList>();
  std::vector<int> toothIds = AllToothIds();
  std::unique_ptr<engine::Runtime> runtime;
  ChannelJournal journal;

 private:
  // Empties the folder before the store opens it, so leftovers of an earlier run cannot pass for
  // saved progress. It returns its argument to fit inside the initialiser list, where _dir is
  // already set because it is declared before _store.
  static const std::filesystem::path& Cleared(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    return dir;
  }
  std::filesystem::path _dir;
  std::unique_ptr<engine::SettingsStore> _store;
  // The binding cannot move, so it lives inside a holder that is built in place.
  struct BoundStore {
    // Bind's result initialises the member directly, with no move, and make_unique then builds the
    // holder at its final address.
    explicit BoundStore(engine::SettingsStore& store) : binding(engine::SettingsStore::Bind(store)) {}
    engine::SettingsStore::Binding binding;
  };
  std::unique_ptr<BoundStore> _binding;
};

}  // namespace game::testing_support
