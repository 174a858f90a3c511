#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

namespace {

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Loose fragments drift slowly; Bullet's own thresholds (0.8 m/s) would freeze them mid-flight.
constexpr float kSleepLinear = 0.01f;
constexpr float kSleepAngular = 0.01f;
// Rays without a limit still need an end for the broadphase.
constexpr float kUnlimitedReach = 1e5f;

// Leaves are kept this much larger than their shapes, so a fragment that trembles with its jaw
// does not have to be re-filed in its tree every step.
constexpr float kLeafMargin = 0.05f;

Collider& ColliderOf(const btDbvtNode* leaf) { return *static_cast<Collider*>(leaf->data); }

btDbvtVolume VolumeOf(const WorldShape& shape) {
  return btDbvtVolume::FromMM(ToBullet(shape.AabbMin()), ToBullet(shape.AabbMax()));
}

std::uint64_t PairKey(std::uint32_t lower, std::uint32_t higher) {
  return (static_cast<std::uint64_t>(lower) << 32) | higher;
}

// Grows a kept list's room to at least `count`, doubling, so growing it one by one stays cheap.
template <typename List>
void KeepRoomFor(List& list, std::size_t count) {
  const auto room = static_cast<std::size_t>(list.capacity());
  if (room < count) list.reserve(static_cast<decltype(list.capacity())>(std::max(count, 2 * room)));
}

// Bullet's solver with its body pool grown ahead (every body and the fixed one).
class KeptSolver : public btSequentialImpulseConstraintSolver {
 public:
  void KeepRoomFor(std::size_t bodies) { engine::KeepRoomFor(m_tmpSolverBodyPool, bodies + 1); }
};

// Our bodies have no constraints and never touch in Bullet (group and mask 0), so each is an island
// of its own. Bullet would gather the awake ones in a list it grows as it likes; here they go to
// the solver from a kept list, in the same order (the world's), in one call as Bullet makes it.
class BodyDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void KeepRoomFor(std::size_t bodies) {
    engine::KeepRoomFor(m_collisionObjects, bodies);
    engine::KeepRoomFor(m_nonStaticRigidBodies, bodies);
    engine::KeepRoomFor(_awake, bodies);
  }

  void solveConstraints(btContactSolverInfo& info) override {
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), m_dispatcher1->getNumManifolds());
    m_islandManager->buildIslands(m_dispatcher1, this);  // puts resting islands to sleep, wakes the rest
    _awake.resize(0);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* body = m_collisionObjects[i];
      if (!body->isStaticOrKinematicObject() && body->isActive()) _awake.push_back(body);
    }
    m_constraintSolver->solveGroup(_awake.size() > 0 ? &_awake[0] : nullptr, _awake.size(), nullptr, 0, nullptr, 0,
                                   info, m_debugDrawer, m_dispatcher1);
    m_constraintSolver->allSolved(info, m_debugDrawer);
  }

 private:
  btAlignedObjectArray<btCollisionObject*> _awake;
};

}  // namespace

// Bullet only integrates our bodies (they join with group and mask 0): pairs are the colliders'
// business, so this broadphase files nothing and hands out proxies from a kept pool.
class BodyBroadphase : public btBroadphaseInterface {
 public:
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/, void* userPtr,
                                 int group, int mask, btDispatcher* /*dispatcher*/) override {
    if (_spare.empty()) KeepProxiesFor(_store.size() + 1);
    btBroadphaseProxy* proxy = _spare.back();
    _spare.pop_back();
    *proxy = btBroadphaseProxy(aabbMin, aabbMax, userPtr, group, mask);
    return proxy;
  }
  // Makes proxies ahead, so `count` bodies can be in the world at once without taking memory.
  void KeepProxiesFor(std::size_t count) {
    KeepRoomFor(_spare, count);
    while (_store.size() < count) {
      _store.push_back(std::make_unique<btBroadphaseProxy>());
      _spare.push_back(_store.back().get());
    }
  }
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* /*dispatcher*/) override { _spare.push_back(proxy); }
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* /*dispatcher*/) override {
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
  }
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
  }
  void rayTest(const btVector3&, const btVector3&, btBroadphaseRayCallback&, const btVector3&,
               const btVector3&) override {}
  void aabbTest(const btVector3&, const btVector3&, btBroadphaseAabbCallback&) override {}
  void calculateOverlappingPairs(btDispatcher* /*dispatcher*/) override {}
  btOverlappingPairCache* getOverlappingPairCache() override { return &_pairs; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &_pairs; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override {
    aabbMin = btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    aabbMax = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  }
  void printStats() override {}

 private:
  btNullPairCache _pairs;
  std::vector<std::unique_ptr<btBroadphaseProxy>> _store;
  std::vector<btBroadphaseProxy*> _spare;
};

// With no pairs there is nothing to dispatch: Bullet's own dispatcher, its collision configuration
// and the collision algorithms it registers for every pair of shapes would only weigh on the page.
// This one holds no manifolds and finds no algorithm.
class BodyDispatcher : public btDispatcher {
 public:
  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*,
                                      btPersistentManifold*, ebtDispatcherQueryType) override {
    return nullptr;
  }
  btPersistentManifold* getNewManifold(const btCollisionObject*, const btCollisionObject*) override { return nullptr; }
  void releaseManifold(btPersistentManifold*) override {}
  void clearManifold(btPersistentManifold*) override {}
  bool needsCollision(const btCollisionObject*, const btCollisionObject*) override { return false; }
  bool needsResponse(const btCollisionObject*, const btCollisionObject*) override { return false; }
  void dispatchAllCollisionPairs(btOverlappingPairCache*, const btDispatcherInfo&, btDispatcher*) override {}
  int getNumManifolds() const override { return 0; }
  btPersistentManifold* getManifoldByIndexInternal(int) override { return nullptr; }
  btPersistentManifold** getInternalManifoldPointer() override { return nullptr; }
  btPoolAllocator* getInternalManifoldPool() override { return nullptr; }
  const btPoolAllocator* getInternalManifoldPool() const override { return nullptr; }
  void* allocateCollisionAlgorithm(int size) override { return btAlignedAlloc(static_cast<std::size_t>(size), 16); }
  void freeCollisionAlgorithm(void* ptr) override { btAlignedFree(ptr); }
};

class PhysicsWorld::PairCollector : public btDbvt::ICollide {
 public:
  using btDbvt::ICollide::Process;
  explicit PairCollector(std::vector<std::pair<Collider*, Collider*>>& pairs) : _pairs(&pairs) {}
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    _pairs->emplace_back(&ColliderOf(a), &ColliderOf(b));
  }

 private:
  std::vector<std::pair<Collider*, Collider*>>* _pairs;
};

// --------------------------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld()
    : _trees(new btDbvt[kTreeCount]),
      _dispatcher(std::make_unique<BodyDispatcher>()),
      _bodyBroadphase(std::make_unique<BodyBroadphase>()),
      _solver(std::make_unique<KeptSolver>()),
      // No collision configuration: Bullet's world only passes it on, and nothing here makes pairs.
      _dynamics(std::make_unique<BodyDynamicsWorld>(_dispatcher.get(), _bodyBroadphase.get(), _solver.get(), nullptr)),
      _bodyShape(std::make_unique<btSphereShape>(0.05f)) {
  _dynamics->setGravity(ToBullet(_gravity));
  _clockSeen = Transform::LatestChangeStamp();
  _layerChangesSeen = GameObject::LayerChanges();
  _matrixSeen = Layers::MatrixVersion();
}

PhysicsWorld::~PhysicsWorld() {
  for (Slot& slot : _slots) {
    if (slot.collider == nullptr) continue;
    slot.collider->_leaf = nullptr;  // the trees go with the world
    slot.collider->_world = nullptr;
  }
  for (Rigidbody* body : _simulated) {
    _dynamics->removeRigidBody(body->_body);
    body->_body = nullptr;
  }
  for (Rigidbody* body : _bodies) body->_world = nullptr;
}

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
  if (auto* world = runtime.GetModule<PhysicsWorld>()) return *world;
  return runtime.AddModule<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  _gravity = gravity;
  _dynamics->setGravity(ToBullet(gravity));
  for (Rigidbody* body : _simulated) ApplyGravity(*body);
}

// ------------------------------------------------------------------------------- stepping

void PhysicsWorld::FixedStep(float seconds) {
  CatchUp();
  if (!_simulated.empty()) {
    TeleportMovedBodies();
    _dynamics->stepSimulation(seconds, 0);
    WriteBackPoses();
    SyncColliders();
  }
  _clockSeen = Transform::LatestChangeStamp();
  if (_contactsStale) {
    FindContacts();
    DispatchContacts();
  } else {
    TellStays();
  }
}

void PhysicsWorld::CatchUp() {
  // Every transform change takes a stamp from one shared clock, so an unchanged clock since our
  // last look means nothing in the scene moved; layers keep a clock of their own.
  const std::uint64_t now = Transform::LatestChangeStamp();
  const std::uint64_t layerChanges = GameObject::LayerChanges();
  if (now != _clockSeen || _shapesDirty || layerChanges != _layerChangesSeen) SyncColliders();
  if (!_unfiled.empty()) FileQueuedLeaves();
  _clockSeen = now;
  _layerChangesSeen = layerChanges;
  if (Layers::MatrixVersion() != _matrixSeen) {
    _matrixSeen = Layers::MatrixVersion();
    _contactsStale = true;
  }
}

void PhysicsWorld::SyncColliders() {
  for (const Slot& slot : _slots) {
    Collider* collider = slot.collider;
    if (collider == nullptr) continue;
    if (collider->_layer != collider->gameObject().Layer()) Refresh(*collider);
    const std::uint64_t stamp = collider->_transformCached->ChangeStamp();
    if (stamp != collider->_placedStamp || collider->_shapeDirty) Place(*collider, stamp);
  }
  _shapesDirty = false;
}

void PhysicsWorld::Place(Collider& collider, std::uint64_t stamp) {
  collider._placed = collider.PlaceShape(collider._transformCached->LocalToWorld());
  collider._placedStamp = stamp;
  collider._shapeDirty = false;
  _contactsStale = true;
  if (collider._leaf == nullptr) return;
  btDbvtVolume volume = VolumeOf(collider._placed);
  _trees[collider._tree].update(collider._leaf, volume, kLeafMargin);
}

// ------------------------------------------------------------------------------ colliders

bool PhysicsWorld::MayTouch(const Collider& a, const Collider& b) {
  if (&a.gameObject() == &b.gameObject()) return false;
  if (a._bodyIdentity != nullptr && a._bodyIdentity == b._bodyIdentity) return false;
  // Two solids that nothing simulates never meet: kinematic fragments packed on a tooth cost nothing.
  if (!a._isTrigger && !b._isTrigger && !a._simulated && !b._simulated) return false;
  return Layers::Collides(a._layer, b._layer);
}

void PhysicsWorld::Register(Collider& collider) {
  if (collider._world != nullptr) return;
  std::uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  _slots[index] = {&collider, ++_nextSerial};
  ++_liveColliders;
  KeepContactRoom();
  collider._slot = index;
  collider._serial = _nextSerial;
  collider._world = this;
  collider._transformCached = &collider.transform();
  collider._layer = collider.gameObject().Layer();
  ResolveBody(collider);
  Place(collider, collider._transformCached->ChangeStamp());
  QueueLeaf(collider);
  _contactsStale = true;
}

void PhysicsWorld::KeepContactRoom() {
  // Made while a stage is built, where colliders register: in play a pair per collider is room
  // enough, so contacts coming and going take no memory.
  const std::size_t colliders = _liveColliders;
  KeepRoomFor(_freeSlots, _slots.size());
  KeepRoomFor(_unfiled, _slots.size());
  KeepRoomFor(_contacts, colliders);
  KeepRoomFor(_found, colliders);
  KeepRoomFor(_events, colliders);
  KeepRoomFor(_ended, colliders);
  KeepRoomFor(_candidates, colliders);
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider._world != this) return;
  RemoveLeaf(collider);
  const SlotRef self = RefOf(collider);
  EndContactsOf(collider, false);
  // A hook may have destroyed the collider outright (it then left through Forget).
  if (!IsLive(self)) return;
  RemoveLeaf(collider);  // a hook may have refreshed it
  _slots[self.index] = {};
  _freeSlots.push_back(self.index);
  --_liveColliders;
  collider._world = nullptr;
}

void PhysicsWorld::Forget(Collider& collider) {
  if (collider._world != this) return;
  RemoveLeaf(collider);
  if (collider._contactCount > 0) {
    std::erase_if(_contacts, [this, &collider](const ContactState& state) {
      const bool involved = state.first == &collider || state.second == &collider;
      if (involved) Touch(state, -1);
      return involved;
    });
    ++_contactsEnded;
  }
  _contactsStale = true;
  _slots[collider._slot] = {};
  _freeSlots.push_back(collider._slot);
  --_liveColliders;
  collider._world = nullptr;
}

void PhysicsWorld::EndContactsOf(Collider& collider, bool onlyChangedKind) {
  _contactsStale = true;
  if (collider._contactCount == 0) return;
  const std::size_t start = _ended.size();
  ++_contactsEnded;
  std::erase_if(_contacts, [&](const ContactState& state) {
    const bool involved = state.first == &collider || state.second == &collider;
    const bool kindChanged = state.trigger != (state.first->_isTrigger || state.second->_isTrigger);
    if (!involved || (onlyChangedKind && !kindChanged)) return false;
    Collider* other = state.first == &collider ? state.second : state.first;
    if (state.trigger) _ended.push_back({other, state.first == &collider ? state.secondRef : state.firstRef});
    Touch(state, -1);
    return true;
  });
  const SlotRef self = RefOf(collider);
  const std::size_t end = _ended.size();
  for (std::size_t i = start; i < end; ++i) {
    const EndedContact ended = _ended[i];
    auto holds = [&] { return IsLive(self) && IsLive(ended.otherRef); };
    if (!holds()) continue;
    Tell(
        collider, [&](Component& c) { c.OnTriggerExit(*ended.other); }, holds);
    if (!holds()) continue;
    Tell(
        *ended.other, [&](Component& c) { c.OnTriggerExit(collider); }, holds);
  }
  _ended.resize(start);
}

void PhysicsWorld::Refresh(Collider& collider) {
  if (collider._world != this) return;
  collider._layer = collider.gameObject().Layer();
  ResolveBody(collider);
  if (collider._leaf != nullptr && collider._tree != TreeOf(collider)) {
    RemoveLeaf(collider);
    QueueLeaf(collider);
  }
  // A collider that became or stopped being a trigger ends its pairs of the old kind now.
  EndContactsOf(collider, true);
}

void PhysicsWorld::RefreshCollidersOf(Rigidbody& body) {
  // A refresh may tell exits whose hooks switch other bodies: each call owns its tail of the list.
  const std::size_t start = _refreshing.size();
  body.gameObject().AppendComponentsInChildren(_refreshing, true);
  for (std::size_t i = start; i < _refreshing.size(); ++i) Refresh(*_refreshing[i]);
  _refreshing.resize(start);
}

void PhysicsWorld::ResolveBody(Collider& collider) {
  const Rigidbody* body = collider.AttachedRigidbody();
  collider._bodyIdentity = body;
  collider._simulated = body != nullptr && body->IsSimulated();
}

int PhysicsWorld::TreeOf(const Collider& collider) {
  const int layer = collider._layer >= 0 && collider._layer < Layers::kCount ? collider._layer : 0;
  const bool active = collider._isTrigger || collider._simulated;
  return 2 * layer + (active ? 1 : 0);
}

void PhysicsWorld::QueueLeaf(Collider& collider) { _unfiled.push_back(RefOf(collider)); }

void PhysicsWorld::FileQueuedLeaves() {
  for (const SlotRef& ref : _unfiled) {
    if (!IsLive(ref)) continue;
    Collider& collider = *_slots[ref.index].collider;
    if (collider._leaf == nullptr) InsertLeaf(collider);
  }
  _unfiled.clear();
}

void PhysicsWorld::InsertLeaf(Collider& collider) {
  btDbvtVolume volume = VolumeOf(collider._placed);
  volume.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
  collider._tree = TreeOf(collider);
  collider._leaf = _trees[collider._tree].insert(volume, &collider);
}

void PhysicsWorld::RemoveLeaf(Collider& collider) {
  if (collider._leaf == nullptr) return;
  _trees[collider._tree].remove(collider._leaf);
  collider._leaf = nullptr;
}

// --------------------------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body._world != nullptr) return;
  body._world = this;
  body._worldIndex = _bodies.size();
  _bodies.push_back(&body);
  KeepBodyRoom();
  if (body.IsSimulated()) StartSimulating(body);
  RefreshCollidersOf(body);
}

void PhysicsWorld::KeepBodyRoom() {
  // Every body here may be knocked off and simulated at once: its Bullet body, proxy and places in
  // Bullet's lists are made now, while the stage is built, not when it starts to fly.
  const std::size_t count = _bodies.size();
  KeepRoomFor(_simulated, count);
  KeepRoomFor(_spareBodies, count);
  while (_bodyStore.size() < count) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, _bodyShape.get());
    _bodyStore.push_back(std::make_unique<btRigidBody>(info));
    _spareBodies.push_back(_bodyStore.back().get());
  }
  static_cast<BodyBroadphase&>(*_bodyBroadphase).KeepProxiesFor(count);
  static_cast<BodyDynamicsWorld&>(*_dynamics).KeepRoomFor(count);
  static_cast<KeptSolver&>(*_solver).KeepRoomFor(count);
  if (_islandRoom < count) {
    // Bullet's island finder sizes its list to the bodies of each step; it keeps the room.
    _islandRoom = std::max(count, 2 * _islandRoom);
    _dynamics->getSimulationIslandManager()->getUnionFind().allocate(static_cast<int>(_islandRoom));
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body._world != this) return;
  if (body._body) StopSimulating(body);
  DropBody(body);
  RefreshCollidersOf(body);
}

void PhysicsWorld::ForgetBody(Rigidbody& body) {
  if (body._body) {
    _dynamics->removeRigidBody(body._body);
    _spareBodies.push_back(std::exchange(body._body, nullptr));
    std::erase(_simulated, &body);
  }
  DropBody(body);
}

void PhysicsWorld::DropBody(Rigidbody& body) {
  Rigidbody* last = _bodies.back();
  _bodies[body._worldIndex] = last;
  last->_worldIndex = body._worldIndex;
  _bodies.pop_back();
  body._world = nullptr;
}

void PhysicsWorld::BodyModeChanged(Rigidbody& body) {
  if (body.IsSimulated() && !body._body)
    StartSimulating(body);
  else if (!body.IsSimulated() && body._body)
    StopSimulating(body);
  RefreshCollidersOf(body);
}

void PhysicsWorld::StartSimulating(Rigidbody& body) {
  const Transform& transform = body.transform();
  // Spin responds as a ball of radius 0.5 would; colliders do not shape the inertia.
  const btVector3 inertia = btVector3(1, 1, 1) * (0.1f * body._mass);
  btRigidBody::btRigidBodyConstructionInfo info(body._mass, nullptr, _bodyShape.get(), inertia);
  info.m_startWorldTransform = btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  // Made afresh in a kept one's place (there is one for every body): nothing of its last use carries over.
  body._body = _spareBodies.back();
  _spareBodies.pop_back();
  body._body->~btRigidBody();
  new (body._body) btRigidBody(info);
  body._body->setFlags(body._body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Group and mask 0: Bullet only integrates the body; our colliders do all the touching.
  _dynamics->addRigidBody(body._body, 0, 0);
  ApplyGravity(body);
  body._body->setLinearVelocity(ToBullet(body._velocity));
  body._body->setAngularVelocity(ToBullet(body._angularVelocity));
  body._writtenStamp = transform.ChangeStamp();
  _simulated.push_back(&body);
}

void PhysicsWorld::StopSimulating(Rigidbody& body) {
  if (!body._isKinematic) {
    body._velocity = FromBullet(body._body->getLinearVelocity());
    body._angularVelocity = FromBullet(body._body->getAngularVelocity());
  }
  _dynamics->removeRigidBody(body._body);
  _spareBodies.push_back(std::exchange(body._body, nullptr));
  std::erase(_simulated, &body);
}

void PhysicsWorld::ApplyGravity(Rigidbody& body) {
  body._body->setGravity(body._useGravity ? ToBullet(_gravity) : btVector3(0, 0, 0));
  body._body->activate(true);
}

void PhysicsWorld::ApplyMass(Rigidbody& body) {
  body._body->setMassProps(body._mass, btVector3(1, 1, 1) * (0.1f * body._mass));
  body._body->updateInertiaTensor();
  ApplyGravity(body);
}

void PhysicsWorld::TeleportMovedBodies() {
  for (Rigidbody* body : _simulated) {
    const Transform& transform = body->transform();
    const std::uint64_t stamp = transform.ChangeStamp();
    if (stamp == body->_writtenStamp) continue;
    body->_body->setCenterOfMassTransform(btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position())));
    body->_body->activate(true);
    body->_writtenStamp = stamp;
  }
}

void PhysicsWorld::WriteBackPoses() {
  for (Rigidbody* body : _simulated) {
    if (!body->_body->isActive()) continue;
    const btTransform& pose = body->_body->getWorldTransform();
    Transform& transform = body->transform();
    transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    body->_writtenStamp = transform.ChangeStamp();
  }
}

// ------------------------------------------------------------------------------- contacts

void PhysicsWorld::CollectCandidates() {
  _candidates.clear();
  PairCollector collector(_candidates);
  auto collide = [&collector](btDbvt& a, btDbvt& b) {
    if (a.m_root != nullptr && b.m_root != nullptr) a.collideTTpersistentStack(a.m_root, b.m_root, collector);
  };
  for (int a = 0; a < Layers::kCount; ++a) {
    btDbvt& passiveA = _trees[2 * a];
    btDbvt& activeA = _trees[2 * a + 1];
    if (passiveA.m_root == nullptr && activeA.m_root == nullptr) continue;
    for (int b = a; b < Layers::kCount; ++b) {
      if (!Layers::Collides(a, b)) continue;
      btDbvt& passiveB = _trees[2 * b];
      btDbvt& activeB = _trees[2 * b + 1];
      collide(activeA, passiveB);
      collide(activeA, activeB);  // a tree with itself yields each pair once
      if (a != b) collide(passiveA, activeB);
    }
  }
}

void PhysicsWorld::FindContacts() {
  _contactsStale = false;
  for (btDbvt* tree = _trees.get(); tree != _trees.get() + kTreeCount; ++tree)
    if (tree->m_root != nullptr) tree->optimizeIncremental(1);
  CollectCandidates();
  _found.clear();
  for (auto [first, second] : _candidates) {
    if (!MayTouch(*first, *second)) continue;
    if (first->_serial > second->_serial) std::swap(first, second);
    const auto contact = Contact(first->_placed, second->_placed);
    if (!contact) continue;
    const bool trigger = first->_isTrigger || second->_isTrigger;
    _found.push_back(
        {PairKey(first->_serial, second->_serial), first, second, RefOf(*first), RefOf(*second), trigger, *contact});
  }
  // Keys are unique (each pair of leaves meets once), so sorting needs no stable buffer.
  auto byKey = [](const ContactState& a, const ContactState& b) { return a.key < b.key; };
  std::sort(_found.begin(), _found.end(), byKey);

  // Walk the old pairs and the new ones together, older colliders first: a pair only in the new
  // list starts, one in both stays, one only in the old list ends.
  _events.clear();
  auto event = [this](EventKind kind, const ContactState& state) {
    _events.push_back({kind, state.key, state.first, state.second, state.firstRef, state.secondRef, state.contact});
  };
  std::size_t old = 0;
  for (const ContactState& now : _found) {
    for (; old < _contacts.size() && _contacts[old].key < now.key; ++old) {
      if (_contacts[old].trigger) event(EventKind::TriggerExit, _contacts[old]);
      Touch(_contacts[old], -1);
    }
    const bool isNew = old == _contacts.size() || _contacts[old].key != now.key;
    if (isNew) {
      Touch(now, +1);
      event(now.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, now);
    } else {
      if (now.trigger) event(EventKind::TriggerStay, now);  // solids are told only when they start touching
      ++old;
    }
  }
  for (; old < _contacts.size(); ++old) {
    if (_contacts[old].trigger) event(EventKind::TriggerExit, _contacts[old]);
    Touch(_contacts[old], -1);
  }
  _contacts.swap(_found);
}

void PhysicsWorld::TellStays() {
  // Straight from the pair list, which hooks may only shorten: after a pair has gone, carry on
  // from the first key past the one just told.
  for (std::size_t i = 0; i < _contacts.size();) {
    const ContactState pair = _contacts[i];
    const std::uint64_t endedBefore = _contactsEnded;
    if (pair.trigger)
      Dispatch({EventKind::TriggerStay, pair.key, pair.first, pair.second, pair.firstRef, pair.secondRef, pair.contact},
               endedBefore);
    i = _contactsEnded == endedBefore ? i + 1 : FirstContactFrom(pair.key + 1);
  }
}

void PhysicsWorld::Touch(const ContactState& state, int by) {
  state.first->_contactCount += static_cast<std::uint32_t>(by);
  state.second->_contactCount += static_cast<std::uint32_t>(by);
}

std::size_t PhysicsWorld::FirstContactFrom(std::uint64_t key) const {
  return static_cast<std::size_t>(
      std::lower_bound(_contacts.begin(), _contacts.end(), key,
                       [](const ContactState& state, std::uint64_t k) { return state.key < k; }) -
      _contacts.begin());
}

bool PhysicsWorld::EventStillHolds(const ContactEvent& event, std::uint64_t endedAtStart) const {
  if (!IsLive(event.firstRef) || !IsLive(event.secondRef)) return false;
  if (event.kind == EventKind::TriggerExit || _contactsEnded == endedAtStart) return true;
  const std::size_t at = FirstContactFrom(event.key);
  return at < _contacts.size() && _contacts[at].key == event.key;
}

template <typename Hook, typename Holds>
void PhysicsWorld::Tell(Collider& receiver, const Hook& hook, const Holds& holds) {
  GameObject& object = receiver.gameObject();
  // The object is looked at once: a hook that deactivates it switches the receiver off, which ends
  // the contact. Hooks may add components (the list may grow) or end the contact (then nobody
  // else hears it).
  if (!object.ActiveInHierarchy()) return;
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    Component& component = *object.Components()[i];
    if (!component.Enabled() || component.IsDestroyed()) continue;
    hook(component);
    if (!holds()) return;
  }
}

Collision PhysicsWorld::CollisionFor(Collider& receiver, Collider& other, const ShapeContact& contact,
                                     bool flip) const {
  Collision collision;
  collision.collider = &other;
  collision.rigidbody = other.AttachedRigidbody();
  collision.point = contact.point;
  collision.normal = flip ? -contact.normal : contact.normal;
  const Rigidbody* own = receiver.AttachedRigidbody();
  collision.relativeVelocity =
      (own ? own->Velocity() : vec3::zero) - (collision.rigidbody ? collision.rigidbody->Velocity() : vec3::zero);
  return collision;
}

void PhysicsWorld::DispatchContacts() {
  std::vector<ContactEvent> events = std::move(_events);
  const std::uint64_t endedAtStart = _contactsEnded;  // no pair has ended while it stands
  for (const ContactEvent& event : events) Dispatch(event, endedAtStart);
  events.clear();
  _events = std::move(events);  // keeps its capacity for the next step
}

void PhysicsWorld::Dispatch(const ContactEvent& event, std::uint64_t endedAtStart) {
  auto holds = [&] { return EventStillHolds(event, endedAtStart); };
  auto both = [&](auto&& toFirst, auto&& toSecond) {
    if (!holds()) return;
    Tell(*event.first, toFirst, holds);
    if (holds()) Tell(*event.second, toSecond, holds);
  };
  Collider& first = *event.first;
  Collider& second = *event.second;
  switch (event.kind) {
    case EventKind::TriggerEnter:
      both([&](Component& c) { c.OnTriggerEnter(second); }, [&](Component& c) { c.OnTriggerEnter(first); });
      break;
    case EventKind::TriggerStay:
      both([&](Component& c) { c.OnTriggerStay(second); }, [&](Component& c) { c.OnTriggerStay(first); });
      break;
    case EventKind::TriggerExit:
      both([&](Component& c) { c.OnTriggerExit(second); }, [&](Component& c) { c.OnTriggerExit(first); });
      break;
    case EventKind::CollisionEnter: {
      if (!holds()) break;
      const Collision toFirst = CollisionFor(first, second, event.contact, false);
      const Collision toSecond = CollisionFor(second, first, event.contact, true);
      both([&](Component& c) { c.OnCollisionEnter(toFirst); }, [&](Component& c) { c.OnCollisionEnter(toSecond); });
      break;
    }
  }
}

// -------------------------------------------------------------------------------- queries

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, LayerMask mask) {
  std::vector<Collider*> found;
  OverlapSphere(centre, radius, mask, found);
  return found;
}

void PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, LayerMask mask, std::vector<Collider*>& found) {
  CatchUp();
  found.clear();
  struct Callback : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    WorldShape probe;
    LayerMask mask = 0;
    std::vector<Collider*>* found = nullptr;
    void Process(const btDbvtNode* leaf) override {
      Collider& collider = ColliderOf(leaf);
      // The live layer, not the tree's: a layer set this frame already counts.
      if ((Layers::Bit(collider.gameObject().Layer()) & mask) != 0 && Overlaps(collider._placed, probe))
        found->push_back(&collider);
    }
  } callback;
  callback.probe = WorldShape::Sphere(centre, std::max(radius, 0.0f));
  callback.mask = mask;
  callback.found = &found;
  const btDbvtVolume volume = VolumeOf(callback.probe);
  for (btDbvt* tree = _trees.get(); tree != _trees.get() + kTreeCount; ++tree)
    if (tree->m_root != nullptr) tree->collideTV(tree->m_root, volume, callback);
  std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->_serial < b->_serial; });
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                LayerMask mask) {
  const Vector3 unit = Normalized(direction);
  if (unit == vec3::zero || !(maxDistance >= 0)) return std::nullopt;
  CatchUp();
  const float reach = std::isfinite(maxDistance) ? maxDistance : kUnlimitedReach;
  Vector3 inverse;
  for (int i = 0; i < 3; ++i) inverse[i] = unit[i] == 0 ? BT_LARGE_FLOAT : 1.0f / unit[i];
  // Where the ray enters a node's box, if it does before limit.
  auto entersBox = [&](const btDbvtVolume& box, float limit) {
    const Vector3 t0 = (FromBullet(box.Mins()) - origin) * inverse;
    const Vector3 t1 = (FromBullet(box.Maxs()) - origin) * inverse;
    const Vector3 near = glm::min(t0, t1), far = glm::max(t0, t1);
    const float enter = std::max({near.x, near.y, near.z, 0.0f});
    const float leave = std::min({far.x, far.y, far.z, limit});
    return enter <= leave;
  };
  std::optional<RaycastHit> best;
  // Depth first through every tree, pruning against the nearest hit so far.
  for (btDbvt* tree = _trees.get(); tree != _trees.get() + kTreeCount; ++tree) {
    if (tree->m_root == nullptr) continue;
    _rayStack.resize(0);
    _rayStack.push_back(tree->m_root);
    while (_rayStack.size() > 0) {
      const btDbvtNode* node = _rayStack[_rayStack.size() - 1];
      _rayStack.pop_back();
      const float limit = best ? best->distance : reach;
      if (!entersBox(node->volume, limit)) continue;
      if (node->isinternal()) {
        _rayStack.push_back(node->childs[0]);
        _rayStack.push_back(node->childs[1]);
        continue;
      }
      Collider& collider = ColliderOf(node);
      if ((Layers::Bit(collider.gameObject().Layer()) & mask) == 0) continue;
      const auto hit = RayEntry(collider._placed, origin, unit, limit);
      if (hit && (!best || hit->distance < best->distance))
        best = RaycastHit{origin + unit * hit->distance, hit->normal, hit->distance, &collider};
    }
  }
  return best;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, LayerMask mask) {
  if (!Runtime::HasCurrent()) return {};
  auto* world = Runtime::Current().GetModule<PhysicsWorld>();
  return world ? world->OverlapSphere(centre, radius, mask) : std::vector<Collider*>{};
}

void Physics::OverlapSphere(const Vector3& centre, float radius, LayerMask mask, std::vector<Collider*>& found) {
  found.clear();
  if (!Runtime::HasCurrent()) return;
  if (auto* world = Runtime::Current().GetModule<PhysicsWorld>()) world->OverlapSphere(centre, radius, mask, found);
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           LayerMask mask) {
  if (!Runtime::HasCurrent()) return std::nullopt;
  auto* world = Runtime::Current().GetModule<PhysicsWorld>();
  return world ? world->Raycast(origin, direction, maxDistance, mask) : std::nullopt;
}

}  // namespace engine
