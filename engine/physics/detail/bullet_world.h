// Private to engine/physics: the Bullet side of the physics world (the simulation, the shapes and the
// bookkeeping that ties them to colliders and bodies). Nothing outside this folder includes it.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class RigidBody;
class Runtime;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

class WorldImpl;
struct BodyProxy;

// One collider in the world. Static colliders and every trigger have a collision object of their
// own; a solid collider of a body is a child of the body's compound shape instead.
struct ColliderProxy {
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's, looked up once for the per-step scan
  uint64_t serial = 0;                   // order of joining the world: the stable order of trigger contacts
  size_t index = 0;                      // in WorldImpl::colliders_
  BodyProxy* body = nullptr;
  bool trigger = false;  // as built
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  int childIndex = -1;                             // in the body's compound
  btTransform local = btTransform::getIdentity();  // in the body's centre-of-mass frame
  // Placement on the body's object (rigid frame) and world scale the shape was built for; a change
  // means the shape or its place on the body must be rebuilt.
  Vector3 placedPosition{0, 0, 0};
  Quaternion placedRotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  uint64_t version = 0;  // the transform's WorldVersion when last synced
  bool filed = false;    // while static: filed by its transform for the sync's walk
  uint64_t moves = 0;    // bumped whenever its collision object is placed anew
  size_t recent = 0;     // its place in WorldImpl::recentStatics_ while it is there
};

struct BodyProxy {
  RigidBody* body = nullptr;
  size_t index = 0;  // in WorldImpl::bodies_
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<ColliderProxy*> colliders;
  btTransform principal = btTransform::getIdentity();  // centre-of-mass frame in the object's frame
  btVector3 inertia{0, 0, 0};                          // principal moments for the body's mass
  btTransform written = btTransform::getIdentity();    // pose last taken from or given to the transform
  uint64_t version = 0;
  bool inWorld = false;
  bool kinematic = false;  // as added
  uint64_t moves = 0;      // bumped whenever the body is placed anew (by the step or by code)
  bool filed = false;      // filed by its transform for the sync's walk
  // Transform::ReparentCount() and WorldImpl::bodyEvents_ when all its colliders were last found to
  // have it as their nearest body.
  uint64_t membersReparents = ~uint64_t{0};
  uint64_t membersBodyEvents = ~uint64_t{0};
  bool listedDynamic = false;  // in WorldImpl::dynamicBodies_
};

// What one trigger test of a broadphase pair found, and how often each side had moved by then: while
// neither side moves, the same shapes at the same places give the same answer.
struct PairTest {
  uint64_t movesA = 0;
  uint64_t movesB = 0;
  std::vector<std::pair<ColliderProxy*, ColliderProxy*>> overlaps;  // (lower serial, higher serial)
};

// A broadphase pair with a trigger on at least one side, and its last trigger test.
struct TriggerPair {
  btBroadphaseProxy* proxy0 = nullptr;  // the lower proxy id
  btBroadphaseProxy* proxy1 = nullptr;
  // The moves counters of the two sides' owners (a collider or a body), which outlive the pair: read
  // by every pass over the pairs without going through the collision objects.
  const uint64_t* movesA = nullptr;
  const uint64_t* movesB = nullptr;
  bool tested = false;
  PairTest test;
};

// A collider pair that overlaps, keyed by the serials (lower first).
struct OverlapPair {
  uint64_t low = 0;
  uint64_t high = 0;
  friend bool operator==(const OverlapPair&, const OverlapPair&) = default;
  friend auto operator<=>(const OverlapPair&, const OverlapPair&) = default;
};

// The world's collision dispatcher, which leaves trigger pairs out of the contact solver, and the one
// used for trigger overlap tests, which tests every pair it is given (sleeping bodies included).
class TestDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject*, const btCollisionObject*) override { return true; }
};

// What WorldImpl::Raycast found.
struct RaycastResult {
  btVector3 point;
  btVector3 normal;
  float distance = 0;
  ColliderProxy* proxy = nullptr;
};

class WorldImpl {
 public:
  explicit WorldImpl(Runtime& runtime);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  /// Mass, kinematic or gravity changed: out of the world and back in with new properties.
  void BodyModeChanged(RigidBody& body, bool resetVelocity);
  void ConstraintsChanged(RigidBody& body);

  void SyncTransforms();
  void Step(float fixedDeltaTime);
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastResult& result,
               uint32_t layerMask);
  void ObjectRemoved(SceneObject& object);

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);
  int ColliderCount() const { return static_cast<int>(colliders_.size()); }
  int BodyCount() const { return static_cast<int>(bodies_.size()); }

 private:
  struct Part {
    ColliderProxy* proxy;
    const btCollisionShape* shape;
    btTransform world;
    const btCollisionObject* object;
  };

  static RigidBody* RegisteredBodyOn(const SceneObject& object);
  BodyProxy* FindBody(const Collider& collider) const;
  void Attach(ColliderProxy& proxy, BodyProxy* body);
  void Detach(ColliderProxy& proxy, bool rebuildBody);
  void BuildShape(ColliderProxy& proxy);
  void BuildStatic(ColliderProxy& proxy);
  void PlaceStatic(ColliderProxy& proxy);
  void RebuildBody(BodyProxy& body, bool resetVelocity);
  void ApplyMode(BodyProxy& body, bool resetVelocity);
  void ApplyFactors(BodyProxy& body);
  void RemoveBodyObjects(BodyProxy& body);
  void Teleport(BodyProxy& body);
  void PlaceTriggers(BodyProxy& body);
  void RecordVersions(BodyProxy& body);
  void SyncBody(BodyProxy& body);
  void WriteBack();
  void OptimizeStaticTree();
  void LeaveLargeTreeAlone();
  void WakeAround(const btCollisionObject& object);
  void AddStaticObject(btCollisionObject& object, int group, int mask, bool resting);
  void FileNewStatics();
  void RemoveStaticObject(btCollisionObject& object);
  void FileStatic(ColliderProxy& proxy);
  void UnfileStatic(ColliderProxy& proxy);
  /// Finds the tops of the trees again after a re-parenting anywhere; true when it did.
  bool RefileRoots();
  struct Filed;
  void CollectMoved(const Filed& on, bool ancestorMoved);
  void FileBody(BodyProxy& body);
  void UnfileBody(BodyProxy& body);
  void File(const Transform& transform, ColliderProxy* proxy, BodyProxy* body);
  void Unfile(const Transform& transform, ColliderProxy* proxy, BodyProxy* body);
  void ListAdd(btCollisionObject& object);
  void ListRemove(btCollisionObject& object);
  void RestoreBodyOrder();
  void FindTriggerContacts(std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& begun);
  void PartsOf(const btCollisionObject* object, std::vector<Part>& parts) const;
  bool Overlap(const Part& a, const Part& b);
  static const uint64_t* MovesOf(const btBroadphaseProxy& proxy);
  /// Pools sized for a level's few touching pairs; Bullet allocates past them when a scene needs more.
  static btDefaultCollisionConstructionInfo SmallPools();
  void DispatchContact(Collider& self, Collider& other);
  void ForgetPairs(uint64_t serial);
  bool NestedBodies() const;

  Runtime& runtime_;
  btDefaultCollisionConfiguration configuration_{SmallPools()};
  btCollisionDispatcher dispatcher_;
  TestDispatcher testDispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  Vector3 gravity_{0, -9.81f, 0};

  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::vector<OverlapPair> overlaps_;  // sorted
  uint64_t nextSerial_ = 0;
  uint64_t syncedVersion_ = 0;             // Transform::LatestVersion() when the world last matched the transforms
  bool nestedBodies_ = false;              // some body lies inside another's tree (as last found)
  bool nestedStale_ = false;               // a body came or went since nestedBodies_ was found
  uint64_t bodyEvents_ = 0;                // bumped whenever a body joins or leaves the world
  std::vector<BodyProxy*> dynamicBodies_;  // every body that ever turned dynamic and is still here, for WakeAround
  int optimizedLeaves_ = 0;                // leaves of Bullet's static tree at its last rebuild
  std::vector<Part> partsA_, partsB_;      // scratch
  struct BuildScratch {                    // RebuildBody's lists
    std::vector<ColliderProxy*> solids;
    std::vector<btScalar> volumes;
    std::vector<btScalar> masses;
  } buildScratch_;

  // Proxies of static colliders made since the last sync (a removed one leaves a null behind). They
  // wait outside the broadphase's trees and are filed together, in one balanced pass, before
  // anything asks the broadphase.
  std::vector<btDbvtProxy*> recentStatics_;

  // Bullet solves bodies in the order of its object list, and removing an object moves the last one
  // into its place. The collision objects of colliders (static ones, and triggers on bodies) stay out
  // of that list, so the list Bullet would have kept with them in it is kept here (each object's place
  // in its user index 2), and the bodies are put back into that order before a step that follows a
  // change: the same bodies solved in the same order give the same floats.
  std::vector<btCollisionObject*> objectOrder_;
  bool bodyOrderStale_ = false;

  // Static colliders and bodies filed by transform, and the trees they are in: a sync descends only
  // into the parts of those trees that changed since the last one, instead of visiting every
  // collider and body. A re-parenting anywhere may change a tree's top, so the tops are found again
  // after one.
  struct Filed {
    const Transform* transform = nullptr;
    Filed* parent = nullptr;              // the entry of its parent, where it is listed
    std::vector<Filed*> children;         // entries of its children (each has something filed below)
    std::vector<ColliderProxy*> statics;  // filed on this transform
    std::vector<BodyProxy*> bodies;
    int below = 0;  // static colliders and bodies filed on it and below it
  };
  std::unordered_map<const Transform*, Filed> filed_;
  std::unordered_set<const Transform*> tops_;              // tops of the trees that hold any
  uint64_t rootsReparentCount_ = 0;                        // Transform::ReparentCount() when the tops were found
  std::vector<ColliderProxy*> movedStatics_;               // scratch
  std::vector<BodyProxy*> movedBodies_;                    // scratch
  std::vector<std::pair<int, BodyProxy*>> writtenBodies_;  // scratch of WriteBack: (depth, body)

  // The broadphase's trigger pairs, kept as Bullet adds and drops pairs (its pair cache tells), each
  // with its last test: a body resting in or beside triggers is not tested again every step, and a
  // step where no trigger pair came or went and nothing moved tests nothing at all.
  struct TriggerPairs : btOverlappingPairCallback {
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher*) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    static uint64_t PairKey(const btBroadphaseProxy* proxy0, const btBroadphaseProxy* proxy1);
    std::vector<TriggerPair> pairs;
    std::unordered_map<uint64_t, size_t> index;  // PairKey -> place in pairs
    std::vector<OverlapPair> dropped;            // what removed or retested pairs had found
    bool changed = false;
  };
  TriggerPairs triggerPairs_;
  uint64_t placements_ = 0;            // bumped with every collider's or body's moves
  uint64_t placementsAtContacts_ = 0;  // placements_ when the trigger contacts were last found
  // Lists FindTriggerContacts fills anew on every pass, kept for their room.
  struct ContactScratch {
    std::vector<OverlapPair> added;
    std::vector<std::pair<ColliderProxy*, ColliderProxy*>> found;
    std::vector<std::pair<ColliderProxy*, ColliderProxy*>> fresh;  // one pair's test
    std::vector<size_t> order;
    std::vector<OverlapPair> joined;
    std::vector<OverlapPair> kept;
  } contactScratch_;
};

}  // namespace engine::detail
