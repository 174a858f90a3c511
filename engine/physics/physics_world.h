// The physics world of a runtime: Bullet's dynamic AABB trees find which colliders may touch, exact
// tests decide which do, and contacts are told to the components of both objects. Each layer has two
// trees: active colliders (triggers, colliders of simulated bodies) and passive ones (everything
// else), and only active-passive and active-active trees are paired, so thousands of still
// fragments packed together cost nothing for touching each other. Each fixed step:
//   1. colliders take their world poses from the scene graph (only those whose transform changed);
//   2. Bullet steps the simulated bodies, which write their poses back into their transforms;
//   3. every overlapping pair with a trigger in it gets OnTriggerEnter on its first step, then
//      OnTriggerStay on each later step, then OnTriggerExit; a new contact between two solid
//      colliders, one of them on a simulated body, gets OnCollisionEnter. When no collider moved,
//      changed or came or went since the last step, the last step's pairs stand without a search
//      and only their stays are told.
// Contact hooks reach the enabled components of the collider's own (active) object, both sides.
// Switching a collider off or destroying it sends OnTriggerExit for its pairs at once. Hooks may
// destroy objects, switch colliders and bodies or make queries. Queries see every collider where its
// transform is at the moment of the query. Layers (see layers.h) decide which pairs may touch.
// Not here: collision response (simulated bodies pass through solids; their contacts are reported).
#pragma once

#include <LinearMath/btAlignedObjectArray.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/runtime.h"

class btBroadphaseInterface;
struct btDbvt;
class btDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionShape;
class btRigidBody;

namespace engine {

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};  // unit, the surface's outward normal at the point
  float distance = 0;       // from the ray's origin
  Collider* collider = nullptr;
  Transform& transform() const { return collider->transform(); }
};

class PhysicsWorld : public RuntimeModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The runtime's world, added the first time anyone needs it.
  static PhysicsWorld& Of(Runtime& runtime);

  // stepping
  void FixedStep(float seconds) override;
  const Vector3& Gravity() const { return _gravity; }
  void SetGravity(const Vector3& gravity);

  // queries
  // Every enabled collider on the mask's layers that overlaps the sphere (touching counts), triggers too.
  std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, LayerMask mask = Layers::kAll);
  // The same into `found` (emptied first): a list kept by the caller takes no memory once it has room.
  void OverlapSphere(const Vector3& centre, float radius, LayerMask mask, std::vector<Collider*>& found);
  // The nearest collider the ray enters within maxDistance; rays starting inside a collider ignore it.
  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    LayerMask mask = Layers::kAll);

  // figures
  std::size_t ColliderCount() const { return _liveColliders; }
  std::size_t SimulatedBodyCount() const { return _simulated.size(); }
  // Pairs overlapping after the last step (trigger and solid).
  std::size_t ContactCount() const { return _contacts.size(); }

  // --- called by colliders and bodies ---
  void Register(Collider& collider);
  void Unregister(Collider& collider);  // ends its contacts, with exits
  void Forget(Collider& collider);      // a collider freed without switching off: no hooks
  void Refresh(Collider& collider);     // its trigger flag, layer or body changed
  void ShapeChanged() { _shapesDirty = true; }
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void ForgetBody(Rigidbody& body);
  void BodyModeChanged(Rigidbody& body);
  void ApplyGravity(Rigidbody& body);
  void ApplyMass(Rigidbody& body);

 private:
  struct Slot {
    Collider* collider = nullptr;
    std::uint32_t serial = 0;  // 0 while free
  };
  // A collider as it was registered; tells later whether it is still there without touching it.
  struct SlotRef {
    std::uint32_t index = 0;
    std::uint32_t serial = 0;
  };
  struct ContactState {
    std::uint64_t key;  // the two serials, older first
    Collider* first;
    Collider* second;
    SlotRef firstRef, secondRef;
    bool trigger;
    ShapeContact contact;  // as found in the step that found the pair
  };
  struct EndedContact {
    Collider* other;
    SlotRef otherRef;
  };
  enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct ContactEvent {
    EventKind kind;
    std::uint64_t key;
    Collider* first;
    Collider* second;
    SlotRef firstRef, secondRef;
    ShapeContact contact;
  };
  class PairCollector;

  // colliders
  void Place(Collider& collider, std::uint64_t stamp);
  void SyncColliders();
  void CatchUp();  // before a query: place whatever moved since the last look
  void ResolveBody(Collider& collider);
  // New and re-filed colliders go into their trees at the next step or query, so a collider that
  // changes kind while its object is being set up is filed once.
  void QueueLeaf(Collider& collider);
  void FileQueuedLeaves();
  void InsertLeaf(Collider& collider);
  void RemoveLeaf(Collider& collider);
  static int TreeOf(const Collider& collider);
  void RefreshCollidersOf(Rigidbody& body);
  bool IsLive(const SlotRef& ref) const {
    return ref.index < _slots.size() && ref.serial != 0 && _slots[ref.index].serial == ref.serial;
  }
  SlotRef RefOf(const Collider& collider) const { return {collider._slot, collider._serial}; }
  void EndContactsOf(Collider& collider, bool onlyChangedKind);
  void KeepContactRoom();  // the contact lists' room, grown as colliders register
  static bool MayTouch(const Collider& a, const Collider& b);

  // bodies
  void DropBody(Rigidbody& body);  // off the world's list
  void KeepBodyRoom();             // room for every body to simulate at once, grown as bodies come
  void StartSimulating(Rigidbody& body);
  void StopSimulating(Rigidbody& body);
  void TeleportMovedBodies();
  void WriteBackPoses();

  // contacts
  void CollectCandidates();  // leaf pairs of trees whose layers touch, never passive with passive
  void FindContacts();
  // Nothing changed since the search: the same pairs stand, and the triggers among them are told
  // they stay, in key order as a search would.
  void TellStays();
  std::size_t FirstContactFrom(std::uint64_t key) const;  // the first pair with that key or above
  void Touch(const ContactState& state, int by);          // counts a pair on both colliders
  void DispatchContacts();
  void Dispatch(const ContactEvent& event, std::uint64_t endedAtStart);
  // Calls hook on each enabled component of the receiver's object while holds() stays true.
  template <typename Hook, typename Holds>
  static void Tell(Collider& receiver, const Hook& hook, const Holds& holds);
  bool EventStillHolds(const ContactEvent& event, std::uint64_t endedAtStart) const;
  Collision CollisionFor(Collider& receiver, Collider& other, const ShapeContact& contact, bool flip) const;

  Vector3 _gravity{0, -9.81f, 0};

  // Bullet: the colliders' trees (two per layer: passive, active), a dynamics world that integrates
  // simulated bodies.
  static constexpr int kTreeCount = 2 * Layers::kCount;
  std::unique_ptr<btDbvt[]> _trees;
  std::unique_ptr<btDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _bodyBroadphase;
  std::unique_ptr<btConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
  std::unique_ptr<btCollisionShape> _bodyShape;
  // Every Bullet body ever made here, one for each body the world has held at once; those not
  // simulating wait outside the dynamics world, so knocking fragments off and parking them makes
  // and frees none.
  std::vector<std::unique_ptr<btRigidBody>> _bodyStore;
  std::vector<btRigidBody*> _spareBodies;
  std::size_t _islandRoom = 0;  // bodies Bullet's island finder has room for

  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::size_t _liveColliders = 0;
  std::uint32_t _nextSerial = 0;
  std::vector<Rigidbody*> _bodies;     // every body in the world (each knows its place)
  std::vector<Rigidbody*> _simulated;  // the simulated ones, in the order they started

  std::vector<ContactState> _contacts;  // the pairs touching after the last step, by key
  std::vector<ContactState> _found;     // the step's search; becomes _contacts
  bool _contactsStale = true;           // something moved, changed, came or went since the search
  std::uint64_t _contactsEnded = 0;     // grows whenever pairs leave _contacts outside a search
  std::vector<ContactEvent> _events;
  // Kept lists for hot paths that run hooks; a nested use works on its own tail.
  std::vector<Collider*> _refreshing;
  std::vector<SlotRef> _unfiled;  // colliders waiting for their leaves
  std::vector<EndedContact> _ended;
  std::vector<std::pair<Collider*, Collider*>> _candidates;
  btAlignedObjectArray<const btDbvtNode*> _rayStack;

  // The scene's transform change clock, layer changes and collision matrix as at our last look.
  std::uint64_t _clockSeen = 0;
  std::uint64_t _layerChangesSeen = 0;
  std::uint64_t _matrixSeen = 0;
  bool _shapesDirty = false;
};

// The Unity-style helpers, acting on the current runtime's world (no world: no hits).
class Physics {
 public:
  static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, LayerMask mask = Layers::kAll);
  static void OverlapSphere(const Vector3& centre, float radius, LayerMask mask, std::vector<Collider*>& found);
  static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           LayerMask mask = Layers::kAll);
};

}  // namespace engine
