/*
 * Runs the frame's hooks in a fixed order and carries components from registration through wake,
 * enable and start to teardown. Requests made inside hooks go onto pending lists, which
 * DestroyMarked, RunPendingStarts and FlushWakes drain at set points, looping until hooks stop
 * adding to them. Destruction has two halves: the hooks run first, then the lists let go of the
 * dead and memory is freed. Timed sequences are coroutine frames held by reusable records that
 * stay in place while a resume is under way. Nested calls share the kept lists by appending past
 * the outer call's part and shrinking back afterwards.
 */
#include "engine/scene/runtime.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/function.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
// Time comparisons forgive float sums: 9 frames of 1/60 s are 0.15 s.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Runtimes nest: the new one takes over and remembers the previous one, which its destructor puts
// back, so they must be destroyed in reverse order of creation. Time and Input are shared statics,
// so creating an inner runtime resets them for the outer one too.
Runtime::Runtime() : _previous(g_current) {
  g_current = this;
  Time::Reset();
  Input::Reset();
}

Runtime::~Runtime() {
  std::vector<GameObject*> roots;
  for (const auto& object : _objects)
    if (object && object->transform().Parent() == nullptr) roots.push_back(object.get());
  // Marking a root flags its whole subtree, so children need no entry of their own.
  for (GameObject* root : roots) MarkForDestroy(*root);
  DestroyMarked();
  // OnDestroy handlers may have asked for more destroys; a second pass catches them.
  for (const auto& object : _objects)
    if (object) MarkForDestroy(object->transform().Root().gameObject());
  DestroyMarked();
  for (std::size_t i = 0; i < _routines.size(); ++i) Kill(*_routines[i]);
  CollectDeadRoutines();
  // Modules go after the objects, so OnDisable and OnDestroy can still reach them through
  // GetModule, and before the previous runtime becomes current again.
  _modules.clear();
  g_current = _previous;
}

Runtime& Runtime::Current() {
  if (g_current == nullptr) {
    Log::Error("Runtime:: no runtime is running");
    std::abort();
  }
  return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------------------------------- frames

void Runtime::Step(float frameSeconds) {
  _inFrame = true;
  // A 2 s stall counts as 0.333 s; the rest is dropped, not carried into the next frame.
  Time::BeginFrame(std::min(frameSeconds, kMaxFrameSeconds));
  Input::Latch();
  // Components enabled since the last frame get their Start before a pass can call their update
  // hooks.
  RunPendingStarts();

  // A NaN (an infinite scale times an empty frame) adds nothing; infinity adds up to the cap.
  const double scaled = Time::DeltaTime();
  // At a time scale of 1000, a 1/60 s frame asks for about 16.7 s of steps; the cap cuts that to
  // 2.0 and the rest is lost.
  _fixedAccumulator = std::min(_fixedAccumulator + (scaled > 0 ? scaled : 0.0), kMaxFixedSecondsPerFrame);
  // With 0.02 s steps (100 fill the 2 s cap), a first frame of 1/60 s runs none; the second brings
  // the sum to 0.0333, runs one and leaves 0.0133. The epsilon can leave a tiny negative
  // remainder, which later frames make up.
  while (_fixedAccumulator + kTimeEpsilon >= Time::kFixedStep) {
    _fixedAccumulator -= Time::kFixedStep;
    Time::BeginFixedStep();
    RunPass(_fixedUpdaters, &Component::FixedUpdate);
    for (std::size_t i = 0; i < _modules.size(); ++i) _modules[i]->FixedStep(Time::kFixedStep);
    Time::EndFixedStep();
    // Components enabled during this step get their Start before the next step or Update.
    RunPendingStarts();
  }

  RunPass(_updaters, &Component::Update);
  ResumeCoroutines();
  RunPass(_lateUpdaters, &Component::LateUpdate);
  // An object given to Destroy earlier in the frame stays allocated until here, unless a
  // DestroyImmediate drains the same lists sooner.
  DestroyMarked();
  if (!_pendingScene.empty()) {
    // The name is taken out before loading, and _inFrame is still true, so a LoadScene call made
    // while this scene builds is kept for the end of the next frame.
    const std::string scene = std::exchange(_pendingScene, {});
    LoadSceneNow(scene);
  }
  for (std::size_t i = 0; i < _modules.size(); ++i) _modules[i]->EndOfFrame();
  _inFrame = false;
}

void Runtime::RunPass(std::vector<Component*>& list, void (Component::*hook)()) {
  // Components added during the pass start next frame; destroyed ones are nulled, not erased.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    // An enabled component that has not had its Start yet is passed over, which keeps Start ahead
    // of its first update.
    if (component != nullptr && component->_enabledCalled && component->_started && !component->_destroyed)
      (component->*hook)();
  }
}

// ------------------------------------------------------------------------------------- lifecycle

void Runtime::Register(Component& component) {
  // Components join the update lists even when inactive or still being built, so update order is
  // the order of adding; RunPass filters out those not ready.
  if (component._hooks & hooks::kFixedUpdate) _fixedUpdaters.push_back(&component);
  if (component._hooks & hooks::kUpdate) _updaters.push_back(&component);
  if (component._hooks & hooks::kLateUpdate) _lateUpdaters.push_back(&component);
  if (_buildDepth > 0) {
    _pendingWake.push_back(&component);
    return;
  }
  if (!component.gameObject().ActiveInHierarchy()) return;  // wakes when first activated
  Wake(component);
  EnableComponent(component);
}

void Runtime::Wake(Component& component) {
  if (component._awoken || component._destroyed) return;
  // Set before the call, so an activation triggered from inside Awake does not run Awake again.
  component._awoken = true;
  component.Awake();
}

void Runtime::EnableComponent(Component& component) {
  if (component._enabledCalled || !component._enabled || !component._awoken || component._destroyed) return;
  if (!component.gameObject().ActiveInHierarchy()) return;
  // Set before OnEnable, so a component that disables itself there still gets the matching
  // OnDisable. It is queued for Start all the same; RunPendingStarts then skips it, and the next
  // enable queues it again.
  component._enabledCalled = true;
  component.OnEnable();
  QueueStart(component);
}

void Runtime::DisableComponent(Component& component) {
  // OnDisable runs only as the counterpart of an earlier OnEnable, so a component that was never
  // enabled gets neither.
  if (!component._enabledCalled) return;
  component._enabledCalled = false;
  component.OnDisable();
}

void Runtime::QueueStart(Component& component) {
  if (component._started || component._startQueued) return;
  component._startQueued = true;
  _pendingStart.push_back(&component);
}

void Runtime::RunPendingStarts() {
  // Loops because a Start may create or enable more components; those start within this same call.
  while (!_pendingStart.empty()) {
    const std::size_t start = TakeBatch(_pendingStart);
    const std::size_t end = _batches.size();
    for (std::size_t i = start; i < end; ++i) {
      // Fetched by index because a nested batch may grow _batches and move its storage. The end
      // was fixed beforehand, so items appended by nested calls are left to them.
      Component* component = _batches[i];
      if (component->_destroyed) continue;
      component->_startQueued = false;
      if (component->_started || !component->_enabledCalled) continue;  // queued again on enable
      component->_started = true;
      component->Start();
    }
    _batches.resize(start);
  }
}

std::size_t Runtime::TakeBatch(std::vector<Component*>& pending) {
  // With three items of an outer batch in the list, a nested batch of two begins at 3, works on 3
  // and 4, and its caller then shrinks the list back to 3.
  const std::size_t start = _batches.size();
  _batches.insert(_batches.end(), pending.begin(), pending.end());
  pending.clear();
  return start;
}

// Wakes components in the order they were added, each getting Awake and then OnEnable before the
// next one's Awake. Those on inactive objects drop out of the list here and wake on activation.
void Runtime::FlushWakes() {
  while (!_pendingWake.empty()) {
    const std::size_t start = TakeBatch(_pendingWake);
    const std::size_t end = _batches.size();
    for (std::size_t i = start; i < end; ++i) {
      Component* component = _batches[i];
      if (component->_destroyed || !component->gameObject().ActiveInHierarchy()) continue;
      Wake(*component);
      EnableComponent(*component);
    }
    _batches.resize(start);
  }
}

// --------------------------------------------------------------------------------------- objects

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
  std::size_t slot;
  if (!_freeSlots.empty()) {
    // The slot freed last is reused first, so slot order can differ from creation order; Find and
    // the type searches go by slot order.
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = _objects.size();
    _objects.emplace_back();
  }
  _objects[slot] = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& object = *_objects[slot];
  object._poolIndex = slot;
  // The local pose is kept, so the new object is placed relative to the parent, not at a world
  // position.
  if (parent != nullptr) object.transform().SetParent(parent, false);
  return object;
}

// Objects marked for destroy still count until they are freed: 5 slots with 2 free give 3.
std::size_t Runtime::ObjectCount() const { return _objects.size() - _freeSlots.size(); }

GameObject* Runtime::Find(const std::string& name) const {
  for (const auto& object : _objects)
    if (object && object->Name() == name && object->ActiveInHierarchy() && !object->IsBeingDestroyed())
      return object.get();
  return nullptr;
}

// The flag goes on the root because LoadSceneNow tests only roots; keeping a child therefore keeps
// its whole tree.
void Runtime::DontDestroyOnLoad(GameObject& object) { object.transform().Root().gameObject()._persistent = true; }

void Runtime::Destroy(GameObject& object, float delaySeconds) {
  if (object._destroyRequested) return;
  if (delaySeconds > 0) {
    // A delayed request does not set the flag, so an immediate Destroy can still overtake it. With
    // several delays the earliest wins, and DestroyMarked discards the others before the object is
    // freed.
    _delayedDestroys.push_back({&object, Time::SinceStart() + delaySeconds});
    return;
  }
  MarkForDestroy(object);
}

void Runtime::Destroy(Component& component) {
  if (component._destroyRequested) return;
  component._destroyRequested = true;
  _componentsToDestroy.push_back(&component);
}

// Drains everything pending, so objects and components queued earlier by plain Destroy calls go
// now as well. That also covers this object if it was already queued and MarkForDestroy therefore
// did nothing.
void Runtime::DestroyImmediate(GameObject& object) {
  MarkForDestroy(object);
  DestroyMarked();
}

void Runtime::MarkForDestroy(GameObject& object) {
  if (object._destroyRequested) return;
  // Flagging the whole subtree makes later destroy requests for its objects or components no-ops,
  // so just the top object is queued.
  ForEachInSubtree(object, [](GameObject& o) {
    o._destroyRequested = true;
    for (auto& component : o._components) component->_destroyRequested = true;
  });
  _toDestroy.push_back(&object);
}

void Runtime::FinalizeComponent(Component& component) {
  // A component can arrive twice, for example when a child was destroyed on its own and its parent
  // later in the same frame; the second visit does nothing.
  if (component._destroyed) return;
  DisableComponent(component);
  if (component._awoken) component.OnDestroy();
  // Set after the hooks but before the stop below. A sequence that OnDestroy starts is still
  // stopped, and from here on StartCoroutine refuses this owner.
  component._destroyed = true;
  if (std::exchange(component._keepsCoroutineRoom, false)) --_keptRoutineRoom;
  component._subscriptions.Clear();
  StopCoroutinesOf(component);
}

void Runtime::TearDown(GameObject& object) {
  ForEachInSubtree(object, [this](GameObject& o) {
    // Indexed, since a hook may add components to the object while the list is being walked.
    for (std::size_t i = 0; i < o._components.size(); ++i) FinalizeComponent(*o._components[i]);
  });
}

void Runtime::DestroyMarked() {
  const double now = Time::SinceStart();
  for (std::size_t i = 0; i < _delayedDestroys.size();) {
    if (_delayedDestroys[i].at <= now + kTimeEpsilon) {
      GameObject* object = _delayedDestroys[i].object;
      _delayedDestroys.erase(_delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
      // Marking only queues the object, so no hook runs while the delayed list is being edited.
      MarkForDestroy(*object);
    } else {
      ++i;
    }
  }
  if (_toDestroy.empty() && _componentsToDestroy.empty()) return;

  // First every hook runs (they may ask for more destroys), then the update lists drop the
  // destroyed components, and only then is memory freed. A hook's DestroyImmediate nests here and
  // works past the end of our part of the kept lists.
  const std::size_t doomedStart = _doomed.size();
  const std::size_t doomedComponentsStart = _doomedComponents.size();
  // Each round moves the queued requests into the doomed lists and runs their hooks. If A's
  // OnDestroy destroys B, B is queued during the first round and torn down in the second.
  while (!_toDestroy.empty() || !_componentsToDestroy.empty()) {
    const std::size_t firstComponent = _doomedComponents.size();
    _doomedComponents.insert(_doomedComponents.end(), _componentsToDestroy.begin(), _componentsToDestroy.end());
    _componentsToDestroy.clear();
    const std::size_t firstObject = _doomed.size();
    _doomed.insert(_doomed.end(), _toDestroy.begin(), _toDestroy.end());
    _toDestroy.clear();
    const std::size_t componentsEnd = _doomedComponents.size(), objectsEnd = _doomed.size();
    for (std::size_t i = firstComponent; i < componentsEnd; ++i) FinalizeComponent(*_doomedComponents[i]);
    for (std::size_t i = firstObject; i < objectsEnd; ++i) TearDown(*_doomed[i]);
  }
  auto destroyed = [](Component* c) { return c == nullptr || c->_destroyed; };
  std::erase_if(_fixedUpdaters, destroyed);
  std::erase_if(_updaters, destroyed);
  std::erase_if(_lateUpdaters, destroyed);
  std::erase_if(_pendingStart, destroyed);
  std::erase_if(_pendingWake, destroyed);
  // This reads the objects, so it must come before they are freed; otherwise a leftover delay
  // would point at freed memory.
  std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return d.object->_destroyRequested; });
  // While a sequence is being resumed, Advance still uses its record and frames, so collecting
  // waits until the resume has ended.
  if (_resumeDepth == 0) CollectDeadRoutines();

  for (std::size_t i = doomedComponentsStart; i < _doomedComponents.size(); ++i) {
    Component* component = _doomedComponents[i];
    // Looks through the component at its owner, which is why this loop comes before the objects
    // are freed.
    if (component->_owner->_destroyRequested) continue;  // freed with its object below
    auto& list = component->_owner->_components;
    std::erase_if(list, [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
  }
  _doomedComponents.resize(doomedComponentsStart);
  for (std::size_t i = doomedStart; i < _doomed.size(); ++i) FreeSubtree(*_doomed[i]);
  _doomed.resize(doomedStart);
}

void Runtime::FreeSubtree(GameObject& root) {
  // Children go before parents, and none unhooks itself from a parent that goes too: that keeps a
  // wide subtree linear. A root may already have gone as part of an earlier subtree.
  const std::size_t start = _freeOrder.size();
  // Parents are listed before their children, so walking backwards frees leaves first: A with
  // child B and grandchild C lists A, B, C and frees C, B, A.
  ForEachInSubtree(root, [this](GameObject& o) { _freeOrder.push_back(&o); });
  // The top object may hang under a parent that survives, whose child list must forget it.
  root.transform().DetachFromParent();
  for (std::size_t i = _freeOrder.size(); i-- > start;) {
    GameObject& object = *_freeOrder[i];
    StopCoroutinesOf(object);  // a child a hook added after the teardown had no OnDestroy to stop them
    object._transform._parent = nullptr;
    object._transform._children.clear();  // already freed
    const std::size_t slot = object._poolIndex;
    _objects[slot].reset();
    _freeSlots.push_back(slot);
  }
  _freeOrder.resize(start);
}

// ------------------------------------------------------------------------------------- templates

void Runtime::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  // Registering a name again replaces the earlier template.
  _templates[name] = std::move(builder);
}

bool Runtime::HasTemplate(const std::string& name) const { return _templates.count(name) > 0; }

GameObject& Runtime::Instantiate(const std::string& templateName, Transform* parent) {
  auto it = _templates.find(templateName);
  if (it == _templates.end()) {
    Log::Error("Runtime:: no template named \"" + templateName + "\"");
    std::abort();
  }
  const TemplateBuilder builder = it->second;  // the builder may register templates itself
  return Build(builder, parent);
}

GameObject& Runtime::Build(const TemplateBuilder& builder, Transform* parent) {
  GameObject* root = nullptr;
  // For an outermost build, Awake and OnEnable have run by the time this returns, so fields they
  // need must be set inside the builder. Within a nested build the returned root has not woken
  // yet.
  BuildDeferringWakes([&] { root = &builder(*this, parent); });
  return *root;
}

void Runtime::BuildDeferringWakes(const Function<void()>& build) {
  ++_buildDepth;
  build();
  --_buildDepth;
  // The depth is back at zero before the flush, so components added from an Awake wake at once
  // instead of being deferred.
  if (_buildDepth == 0) FlushWakes();
}

// ---------------------------------------------------------------------------------------- scenes

void Runtime::RegisterScene(const std::string& name, SceneDefinition definition) {
  _scenes[name] = std::move(definition);
}

void Runtime::LoadScene(const std::string& name) {
  if (_scenes.count(name) == 0) {
    Log::Error("Runtime:: no scene named \"" + name + "\"");
    return;
  }
  if (_inFrame)
    _pendingScene = name;
  else
    LoadSceneNow(name);
}

void Runtime::LoadSceneNow(const std::string& name) {
  for (const auto& object : _objects)
    if (object && object->transform().Parent() == nullptr && !object->_persistent) MarkForDestroy(*object);
  DestroyMarked();
  // The old scene is gone before installers run, so its OnDestroy handlers still see the old
  // bindings and scene name, while the new objects' Awake sees the new ones. The definition is
  // copied because build may register scenes.
  const SceneDefinition definition = _scenes.at(name);
  for (const auto& installer : definition.installers) installer->InstallBindings(_container);
  _activeScene = name;
  if (definition.build) BuildDeferringWakes([&] { definition.build(*this); });
}

// ------------------------------------------------------------------------------------ coroutines

CoroutineId Runtime::StartCoroutine(Component& owner, Routine routine) {
  // From here the runtime owns the coroutine frame and must destroy it on every way out. Ids start
  // at 1, so a returned 0 means nothing was started.
  detail::RoutineHandle handle = routine.Release();
  if (!handle) return 0;
  if (owner._destroyed || !owner.gameObject().ActiveInHierarchy()) {
    Log::Warning("Runtime:: a timed sequence cannot start on the inactive object \"" + owner.gameObject().Name() +
                 "\"");
    handle.destroy();
    return 0;
  }
  if (_spareRoutines.empty()) GrowRoutineStore(_routineStore.size() + 1);
  RunningRoutine* record = _spareRoutines.back();
  _spareRoutines.pop_back();
  *record = RunningRoutine{};
  record->id = _nextCoroutineId++;
  record->owner = &owner;
  record->leaf = handle;
  // New records go to the head of the owner's doubly linked list, so Kill can unlink one without a
  // search.
  record->nextOfOwner = owner._routines;
  if (owner._routines != nullptr) owner._routines->previousOfOwner = record;
  owner._routines = record;
  _routines.push_back(record);
  const CoroutineId id = record->id;
  // The sequence may finish in this call, so the returned id can already be dead; StopCoroutine
  // then does nothing.
  Advance(*record);  // runs up to its first wait right away
  return id;
}

void Runtime::KeepCoroutineRoom(Component& owner) {
  // Each component counts once however often it asks, and FinalizeComponent gives its place back.
  if (owner._destroyed || std::exchange(owner._keepsCoroutineRoom, true)) return;
  ++_keptRoutineRoom;
  // With 3 records listed and 2 components keeping room, at least 5 records exist, so later starts
  // can find one without allocating it.
  GrowRoutineStore(_routines.size() + _keptRoutineRoom);
}

void Runtime::GrowRoutineStore(std::size_t count) {
  if (_routineStore.size() >= count) return;
  // Every record may be running or spare, so both lists get room for all of them, doubling.
  if (_routines.capacity() < count) {
    // With room for 4 and a count of 5, both lists reserve 8, but only the records up to the fifth
    // are made.
    const std::size_t room = std::max(count, 2 * _routines.capacity());
    _routines.reserve(room);
    _spareRoutines.reserve(room);
  }
  while (_routineStore.size() < count) {
    // Records are allocated one by one, so their addresses hold when the store grows; the lists
    // and owner links keep raw pointers to them.
    _routineStore.push_back(std::make_unique<RunningRoutine>());
    _spareRoutines.push_back(_routineStore.back().get());
  }
}

void Runtime::Advance(RunningRoutine& routine) {
  // While this is above zero, Kill only marks and unlinks, so a coroutine that stops itself does
  // not destroy the frame it is running in.
  ++_resumeDepth;
  for (;;) {
    // If A awaits B, the leaf moves from A to B and B runs at once. When B ends, its frame is
    // destroyed, the leaf returns to A and A runs on. The loop ends at a wait that needs time, or
    // when the sequence is dead.
    detail::RoutineHandle leaf = routine.leaf;
    leaf.resume();
    // Resuming may have started other sequences or stopped this one.
    if (routine.dead) break;
    if (leaf.promise().error) {
      try {
        std::rethrow_exception(leaf.promise().error);
      } catch (const std::exception& e) {
        Log::Error(std::string("Runtime:: a timed sequence failed: ") + e.what());
      } catch (...) {
        Log::Error("Runtime:: a timed sequence failed");
      }
      // A failure ends the whole chain: sequences awaiting the failed one are not resumed and do
      // not receive the exception.
      Kill(routine);
      break;
    }
    if (leaf.done()) {
      detail::RoutineHandle parent = leaf.promise().parent;
      leaf.destroy();
      routine.leaf = parent;
      if (!parent) {
        Kill(routine);
        break;
      }
      parent.promise().wait = detail::Wait{};
      continue;  // the awaiting sequence goes on in the same frame
    }
    detail::Wait& wait = leaf.promise().wait;
    if (wait.kind == detail::Wait::Kind::Child && wait.child) {
      // Emptying wait.child hands the frame to the record, leaving one holder to destroy it.
      routine.leaf = std::exchange(wait.child, {});
      continue;  // the awaited sequence starts at once
    }
    break;
  }
  --_resumeDepth;
}

bool Runtime::Ready(const detail::Wait& wait) {
  switch (wait.kind) {
    case detail::Wait::Kind::None:
      return true;
    case detail::Wait::Kind::Frame:
      // Strictly greater, so a wait holding frame 10 is ready in frame 11 and not again within
      // frame 10.
      return Time::FrameCount() > wait.frame;
    case detail::Wait::Kind::GameTime:
      return Time::SinceStart() + kTimeEpsilon >= wait.until;
    case detail::Wait::Kind::RealTime:
      return Time::RealTime() + kTimeEpsilon >= wait.until;
    case detail::Wait::Kind::Condition:
      // An empty condition counts as met; otherwise it is asked once per ResumeCoroutines pass
      // until it returns true.
      return !wait.condition || wait.condition();
    case detail::Wait::Kind::Child:
      return false;
  }
  return false;
}

void Runtime::ResumeCoroutines() {
  // Sequences started during this pass have already run to their first wait, so they are left for
  // the next frame.
  const std::size_t count = _routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RunningRoutine& routine = *_routines[i];
    if (routine.dead) continue;
    if (Ready(routine.leaf.promise().wait)) Advance(routine);
  }
  if (_resumeDepth == 0) CollectDeadRoutines();
}

void Runtime::Kill(RunningRoutine& routine) {
  if (routine.dead) return;
  // Marked and unlinked before frames are freed, because destructors of a frame's locals may come
  // back here for this or other sequences.
  routine.dead = true;
  Component& owner = *routine.owner;
  if (routine.previousOfOwner != nullptr)
    routine.previousOfOwner->nextOfOwner = routine.nextOfOwner;
  else
    owner._routines = routine.nextOfOwner;
  if (routine.nextOfOwner != nullptr) routine.nextOfOwner->previousOfOwner = routine.previousOfOwner;
  routine.previousOfOwner = routine.nextOfOwner = nullptr;
  // A sequence being resumed (it may have stopped itself) keeps its frames until the resume ends.
  if (_resumeDepth == 0) FreeFrames(routine);
}

void Runtime::FreeFrames(RunningRoutine& routine) {
  // From the innermost sequence outward; a frame's locals may stop further sequences meanwhile.
  detail::RoutineHandle handle = std::exchange(routine.leaf, {});
  // The leaf was emptied first, so a second call for the same record, as from CollectDeadRoutines
  // after Kill, finds nothing to free. The parent is read before destroy, as it is stored inside
  // the frame.
  while (handle) {
    detail::RoutineHandle parent = handle.promise().parent;
    handle.destroy();
    handle = parent;
  }
}

void Runtime::CollectDeadRoutines() {
  // Survivors keep their start order, and each dead record goes back to the spare list for
  // StartCoroutine to reuse.
  std::erase_if(_routines, [this](RunningRoutine* routine) {
    if (!routine->dead) return false;
    FreeFrames(*routine);
    _spareRoutines.push_back(routine);
    return true;
  });
}

void Runtime::StopCoroutine(CoroutineId id) {
  for (std::size_t i = 0; i < _routines.size(); ++i)
    if (_routines[i]->id == id) Kill(*_routines[i]);
}

void Runtime::StopCoroutinesOf(const Component& owner) {
  while (owner._routines != nullptr) Kill(*owner._routines);
}

// Covers this object's own components, not those of its children.
void Runtime::StopCoroutinesOf(const GameObject& object) {
  for (const auto& component : object._components) StopCoroutinesOf(*component);
}

std::size_t Runtime::RunningCoroutines() const {
  // Dead records can stay listed until the next collection, so the list's size would count too
  // many.
  return static_cast<std::size_t>(
      std::count_if(_routines.begin(), _routines.end(), [](const RunningRoutine* r) { return !r->dead; }));
}

// ------------------------------------------------------------------------------- free helpers

GameObject& Instantiate(const std::string& templateName, Transform* parent) {
  return Runtime::Current().Instantiate(templateName, parent);
}
void Destroy(GameObject& object, float delaySeconds) { Runtime::Current().Destroy(object, delaySeconds); }
void Destroy(Component& component) { Runtime::Current().Destroy(component); }
void DontDestroyOnLoad(GameObject& object) { Runtime::Current().DontDestroyOnLoad(object); }

}  // namespace engine
