#include "engine/physics/physics_world.h"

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

}  // namespace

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
      _collisionConfiguration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_collisionConfiguration.get())),
      _bodyBroadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _bodyBroadphase.get(), _solver.get(),
                                                          _collisionConfiguration.get())),
      _bodyShape(std::make_unique<btSphereShape>(0.05f)) {
  _dynamics->setGravity(ToBullet(_gravity));
  _clockSeen = Transform::LatestChangeStamp();
}

PhysicsWorld::~PhysicsWorld() {
  for (Slot& slot : _slots) {
    if (slot.collider == nullptr) continue;
    slot.collider->_leaf = nullptr;  // the trees go with the world
    slot.collider->_world = nullptr;
  }
  for (Rigidbody* body : _simulated) {
    _dynamics->removeRigidBody(body->_body.get());
    body->_body.reset();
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
  ++_stepCount;
  CatchUp();
  if (!_simulated.empty()) {
    TeleportMovedBodies();
    _dynamics->stepSimulation(seconds, 0);
    WriteBackPoses();
    SyncColliders();
  }
  _clockSeen = Transform::LatestChangeStamp();
  FindContacts();
  DispatchContacts();
}

void PhysicsWorld::CatchUp() {
  // Every transform change takes a stamp from one shared clock, so an unchanged clock since our
  // last look means nothing in the scene moved.
  const std::uint64_t now = Transform::LatestChangeStamp();
  if (now != _clockSeen || _shapesDirty) SyncColliders();
  _clockSeen = now;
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
  collider._slot = index;
  collider._serial = _nextSerial;
  collider._world = this;
  collider._transformCached = &collider.transform();
  collider._layer = collider.gameObject().Layer();
  ResolveBody(collider);
  Place(collider, collider._transformCached->ChangeStamp());
  InsertLeaf(collider);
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
  std::erase_if(_contacts, [&collider](const auto& entry) {
    return entry.second.first == &collider || entry.second.second == &collider;
  });
  _slots[collider._slot] = {};
  _freeSlots.push_back(collider._slot);
  --_liveColliders;
  collider._world = nullptr;
}

void PhysicsWorld::EndContactsOf(Collider& collider, bool onlyChangedKind) {
  struct Ended {
    Collider* other;
    SlotRef otherRef;
  };
  std::vector<Ended> ended;
  for (auto it = _contacts.begin(); it != _contacts.end();) {
    const ContactState& state = it->second;
    const bool involved = state.first == &collider || state.second == &collider;
    const bool kindChanged = state.trigger != (state.first->_isTrigger || state.second->_isTrigger);
    if (!involved || (onlyChangedKind && !kindChanged)) {
      ++it;
      continue;
    }
    Collider* other = state.first == &collider ? state.second : state.first;
    if (state.trigger) ended.push_back({other, RefOf(*other)});
    it = _contacts.erase(it);
  }
  const SlotRef self = RefOf(collider);
  for (const Ended& end : ended) {
    auto holds = [&] { return IsLive(self) && IsLive(end.otherRef); };
    if (!holds()) continue;
    Tell(
        collider, [&](Component& c) { c.OnTriggerExit(*end.other); }, holds);
    if (!holds()) continue;
    Tell(
        *end.other, [&](Component& c) { c.OnTriggerExit(collider); }, holds);
  }
}

void PhysicsWorld::Refresh(Collider& collider) {
  if (collider._world != this) return;
  collider._layer = collider.gameObject().Layer();
  ResolveBody(collider);
  RemoveLeaf(collider);
  InsertLeaf(collider);
  // A collider that became or stopped being a trigger ends its pairs of the old kind now.
  EndContactsOf(collider, true);
}

void PhysicsWorld::RefreshCollidersOf(Rigidbody& body) {
  for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>(true)) Refresh(*collider);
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

bool PhysicsWorld::IsLive(const SlotRef& ref) const {
  return ref.index < _slots.size() && ref.serial != 0 && _slots[ref.index].serial == ref.serial;
}

// --------------------------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body._world != nullptr) return;
  body._world = this;
  _bodies.insert(&body);
  if (body.IsSimulated()) StartSimulating(body);
  RefreshCollidersOf(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body._world != this) return;
  if (body._body) StopSimulating(body);
  body._world = nullptr;
  _bodies.erase(&body);
  RefreshCollidersOf(body);
}

void PhysicsWorld::ForgetBody(Rigidbody& body) {
  if (body._body) {
    _dynamics->removeRigidBody(body._body.get());
    std::erase(_simulated, &body);
  }
  _bodies.erase(&body);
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
  body._body = std::make_unique<btRigidBody>(info);
  body._body->setFlags(body._body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Group and mask 0: Bullet only integrates the body; our colliders do all the touching.
  _dynamics->addRigidBody(body._body.get(), 0, 0);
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
  _dynamics->removeRigidBody(body._body.get());
  body._body.reset();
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
  for (btDbvt* tree = _trees.get(); tree != _trees.get() + kTreeCount; ++tree)
    if (tree->m_root != nullptr) tree->optimizeIncremental(1);
  CollectCandidates();
  _events.clear();
  for (auto [first, second] : _candidates) {
    if (!MayTouch(*first, *second)) continue;
    if (first->_serial > second->_serial) std::swap(first, second);
    const auto contact = Contact(first->_placed, second->_placed);
    if (!contact) continue;
    const bool trigger = first->_isTrigger || second->_isTrigger;
    const std::uint64_t key = PairKey(first->_serial, second->_serial);
    auto [it, isNew] = _contacts.try_emplace(key, ContactState{first, second, trigger, _stepCount});
    it->second.seenAtStep = _stepCount;
    if (!trigger && !isNew) continue;  // solids are told only when they start touching
    const EventKind kind =
        trigger ? (isNew ? EventKind::TriggerEnter : EventKind::TriggerStay) : EventKind::CollisionEnter;
    _events.push_back({kind, key, first, second, RefOf(*first), RefOf(*second), *contact});
  }
  for (auto it = _contacts.begin(); it != _contacts.end();) {
    const ContactState& state = it->second;
    if (state.seenAtStep == _stepCount) {
      ++it;
      continue;
    }
    if (state.trigger)
      _events.push_back({EventKind::TriggerExit, it->first, state.first, state.second, RefOf(*state.first),
                         RefOf(*state.second), ShapeContact{}});
    it = _contacts.erase(it);
  }
  // Older colliders first, whatever order the broadphase keeps its pairs in.
  std::stable_sort(_events.begin(), _events.end(),
                   [](const ContactEvent& a, const ContactEvent& b) { return a.key < b.key; });
}

bool PhysicsWorld::EventStillHolds(const ContactEvent& event) const {
  if (!IsLive(event.firstRef) || !IsLive(event.secondRef)) return false;
  return event.kind == EventKind::TriggerExit || _contacts.count(event.key) > 0;
}

template <typename Hook, typename Holds>
void PhysicsWorld::Tell(Collider& receiver, const Hook& hook, const Holds& holds) {
  GameObject& object = receiver.gameObject();
  // Hooks may add components (the list may grow) or end the contact (then nobody else hears it).
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    Component& component = *object.Components()[i];
    if (!component.IsActiveAndEnabled()) continue;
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
  for (const ContactEvent& event : events) {
    auto holds = [&] { return EventStillHolds(event); };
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
  events.clear();
  _events = std::move(events);  // keeps its capacity for the next step
}

// -------------------------------------------------------------------------------- queries

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, LayerMask mask) {
  CatchUp();
  struct Callback : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    WorldShape probe;
    LayerMask mask = 0;
    std::vector<Collider*> found;
    void Process(const btDbvtNode* leaf) override {
      Collider& collider = ColliderOf(leaf);
      // The live layer, not the tree's: a layer set this frame already counts.
      if ((Layers::Bit(collider.gameObject().Layer()) & mask) != 0 && Overlaps(collider._placed, probe))
        found.push_back(&collider);
    }
  } callback;
  callback.probe = WorldShape::Sphere(centre, std::max(radius, 0.0f));
  callback.mask = mask;
  const btDbvtVolume volume = VolumeOf(callback.probe);
  for (btDbvt* tree = _trees.get(); tree != _trees.get() + kTreeCount; ++tree)
    if (tree->m_root != nullptr) tree->collideTV(tree->m_root, volume, callback);
  std::sort(callback.found.begin(), callback.found.end(),
            [](const Collider* a, const Collider* b) { return a->_serial < b->_serial; });
  return std::move(callback.found);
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

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           LayerMask mask) {
  if (!Runtime::HasCurrent()) return std::nullopt;
  auto* world = Runtime::Current().GetModule<PhysicsWorld>();
  return world ? world->Raycast(origin, direction, maxDistance, mask) : std::nullopt;
}

}  // namespace engine
