// The runtime owns every scene object and drives them one frame at a time. A backend calls
// Step(frameSeconds): headless as fast as it can, the desktop paced to the target frame rate.
// One frame: input latch -> fixed steps (FixedUpdate, modules' physics step and contacts) ->
// Update -> timed sequences -> LateUpdate -> end-of-frame destroys and scene change.
// Deterministic given the same input, frame times and random seed.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/function.h"
#include "engine/di/container.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace detail {
// A started timed sequence, linked into its owner's list.
struct RunningRoutine {
  CoroutineId id = 0;
  Component* owner = nullptr;
  RoutineHandle leaf;  // the innermost sequence being waited on
  bool dead = false;   // stopped or finished; the record goes at the next safe point
  RunningRoutine* previousOfOwner = nullptr;
  RunningRoutine* nextOfOwner = nullptr;
};
}  // namespace detail

// A part of the engine that hooks into the frame (the physics world, the renderer's bookkeeping).
class RuntimeModule {
 public:
  virtual ~RuntimeModule() = default;
  // After every FixedUpdate pass, once per fixed step.
  virtual void FixedStep(float /*seconds*/) {}
  // After the end-of-frame destroys.
  virtual void EndOfFrame() {}
};

// Builds a template's objects under parent and returns the root. Components added while it runs
// wake only after the whole tree is built, so fields set by the builder are in place for Awake.
using TemplateBuilder = Function<GameObject&(Runtime& runtime, Transform* parent)>;

struct SceneDefinition {
  std::vector<std::shared_ptr<Installer>> installers;  // run before any of the scene's objects exist
  Function<void(Runtime& runtime)> build;
};

class Runtime {
 public:
  // Becomes the current runtime (the one the static helpers below use).
  Runtime();
  // Destroys every object (OnDisable, OnDestroy) and stops being current.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // frames
  void Step(float frameSeconds);
  // Fixed steps per frame are capped, so a long stall does not snowball (as a phone engine does).
  static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
  // The scaled game time one frame's fixed steps may simulate (100 steps): under a huge time scale
  // the physics drops the rest instead of freezing the frame.
  static constexpr double kMaxFixedSecondsPerFrame = 2.0;

  // objects
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Destroys at the end of this frame, or after delaySeconds of game time.
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component);
  // Destroys now, running OnDisable and OnDestroy before it returns.
  void DestroyImmediate(GameObject& object);
  void DontDestroyOnLoad(GameObject& object);
  std::size_t ObjectCount() const;
  GameObject* Find(const std::string& name) const;  // first active root-or-child object with that name
  template <typename T>
  T* FindObjectOfType() const {
    for (const auto& object : _objects)
      if (object && object->ActiveInHierarchy())
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> result;
    AppendObjectsOfType(result);
    return result;
  }
  // The same onto the end of a list the caller keeps.
  template <typename T>
  void AppendObjectsOfType(std::vector<T*>& out) const {
    for (const auto& object : _objects)
      if (object && object->ActiveInHierarchy()) object->AppendComponents(out);
  }

  // templates
  void RegisterTemplate(const std::string& name, TemplateBuilder builder);
  bool HasTemplate(const std::string& name) const;
  // Builds the named template under parent; aborts with the name when it is not registered.
  GameObject& Instantiate(const std::string& templateName, Transform* parent = nullptr);
  // Builds objects with a builder of the caller's, with the same deferred wake as a template.
  GameObject& Build(const TemplateBuilder& builder, Transform* parent = nullptr);

  // scenes
  void RegisterScene(const std::string& name, SceneDefinition definition);
  // Outside a frame the scene loads now; inside one it loads at the end of the frame.
  void LoadScene(const std::string& name);
  const std::string& ActiveScene() const { return _activeScene; }

  // services
  Container& container() { return _container; }
  template <typename T, typename... Args>
  T& AddModule(Args&&... args) {
    auto module = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *module;
    _modules.push_back(std::move(module));
    _moduleIds.push_back(detail::ClassId<T>());
    _moduleThrowers.push_back(&detail::ThrowAsOwnClass<T, RuntimeModule>);
    return ref;
  }
  // Asked for every collider and body that switches on: the module's own class is one compare.
  template <typename T>
  T* GetModule() const {
    for (std::size_t i = 0; i < _modules.size(); ++i)
      if (_moduleIds[i] == detail::ClassId<T>()) return static_cast<T*>(_modules[i].get());
    for (std::size_t i = 0; i < _modules.size(); ++i)
      if (detail::IsA<T>(_moduleIds[i], _moduleThrowers[i], *_modules[i])) return static_cast<T*>(_modules[i].get());
    return nullptr;
  }

  bool InFrame() const { return _inFrame; }
  std::size_t RunningCoroutines() const;

 private:
  friend class GameObject;
  friend class Component;

  using RunningRoutine = detail::RunningRoutine;
  struct DelayedDestroy {
    GameObject* object;
    double at;
  };

  // lifecycle plumbing
  void Register(Component& component);
  void Wake(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void QueueStart(Component& component);
  void RunPendingStarts();
  // Moves the pending list onto the end of _batches (kept, shared by nested passes); returns where
  // the batch begins.
  std::size_t TakeBatch(std::vector<Component*>& pending);
  void RunPass(std::vector<Component*>& list, void (Component::*hook)());

  // destroy plumbing
  void MarkForDestroy(GameObject& object);
  void DestroyMarked();
  void TearDown(GameObject& object);
  void FreeSubtree(GameObject& root);
  void FinalizeComponent(Component& component);

  // coroutines
  CoroutineId StartCoroutine(Component& owner, Routine routine);
  void KeepCoroutineRoom(Component& owner);
  // Makes records (and room in the lists) until `count` sequences can run at once.
  void GrowRoutineStore(std::size_t count);
  void StopCoroutine(CoroutineId id);
  void StopCoroutinesOf(const Component& owner);
  void StopCoroutinesOf(const GameObject& object);
  void ResumeCoroutines();
  void Advance(RunningRoutine& routine);
  static bool Ready(const detail::Wait& wait);
  // Stops it and takes it off its owner's list; its frames go now, or after the resume under way.
  void Kill(RunningRoutine& routine);
  static void FreeFrames(RunningRoutine& routine);
  void CollectDeadRoutines();

  // Calls visit on each child the transform has now; visit may change the hierarchy. Walks share
  // one kept list (each walk owns its tail), so they allocate nothing.
  template <typename Visit>
  void ForEachChild(const Transform& parent, const Visit& visit) {
    const std::size_t start = _walk.size();
    _walk.insert(_walk.end(), parent.Children().begin(), parent.Children().end());
    const std::size_t end = _walk.size();
    for (std::size_t i = start; i < end; ++i) visit(*_walk[i]);
    _walk.resize(start);
  }
  // The object, then each child's subtree as the children stood right after the object's visit.
  template <typename Visit>
  void ForEachInSubtree(GameObject& object, const Visit& visit) {
    visit(object);
    ForEachChild(object.transform(), [&](Transform& child) { ForEachInSubtree(child.gameObject(), visit); });
  }

  void LoadSceneNow(const std::string& name);
  // Runs `build`; components added meanwhile wake only once the outermost build has ended.
  void BuildDeferringWakes(const Function<void()>& build);
  void FlushWakes();

  std::vector<std::unique_ptr<GameObject>> _objects;  // slots are nulled on destroy and reused
  std::vector<std::size_t> _freeSlots;
  std::vector<Component*> _fixedUpdaters, _updaters, _lateUpdaters;
  std::vector<Component*> _pendingStart;
  std::vector<Component*> _pendingWake;
  std::vector<GameObject*> _toDestroy;
  std::vector<Component*> _componentsToDestroy;
  std::vector<DelayedDestroy> _delayedDestroys;
  // Kept lists for the end-of-frame destroys and scene walks; a nested use works on its own tail.
  std::vector<GameObject*> _doomed;
  std::vector<Component*> _doomedComponents;
  std::vector<GameObject*> _freeOrder;
  std::vector<Transform*> _walk;
  std::vector<Component*> _batches;  // starts and wakes under way
  // Timed sequences in the order they started; each owner also links its own (Component::_routines).
  std::vector<RunningRoutine*> _routines;
  std::vector<std::unique_ptr<RunningRoutine>> _routineStore;  // every record made, reused
  std::vector<RunningRoutine*> _spareRoutines;
  std::size_t _keptRoutineRoom = 0;  // live components that keep a record ready
  CoroutineId _nextCoroutineId = 1;
  int _resumeDepth = 0;
  int _buildDepth = 0;
  bool _inFrame = false;
  double _fixedAccumulator = 0;

  std::unordered_map<std::string, TemplateBuilder> _templates;
  std::unordered_map<std::string, SceneDefinition> _scenes;
  std::string _activeScene;
  std::string _pendingScene;
  Container _container;
  std::vector<std::unique_ptr<RuntimeModule>> _modules;
  std::vector<std::uint32_t> _moduleIds;  // each module's own class
  std::vector<detail::OwnClassThrower<RuntimeModule>> _moduleThrowers;
  Runtime* _previous = nullptr;
};

// The Unity-style free helpers, acting on the current runtime.
GameObject& Instantiate(const std::string& templateName, Transform* parent = nullptr);
void Destroy(GameObject& object, float delaySeconds = 0);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
