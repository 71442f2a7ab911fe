#include "engine/physics/detail/bullet_world.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/field_rules.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/shape_overlap.h"
#include "engine/physics/detail/static_tree.h"
#include "engine/physics/rigid_body.h"

namespace engine::detail {
namespace {

// Broadphase groups. Each mask lists the groups a member may pair with; the table is symmetric, so
// Bullet only looks at pairs where something can happen: contacts need a dynamic body, trigger
// overlaps need a body on at least one side, and ray casts see solid colliders only.
enum Group : int {
  kGroupStatic = 1 << 0,         // solid collider without a body
  kGroupStaticTrigger = 1 << 1,  // trigger without a body
  kGroupDynamic = 1 << 2,        // a dynamic body's solid colliders
  kGroupKinematic = 1 << 3,      // a kinematic body's solid colliders
  kGroupBodyTrigger = 1 << 4,    // trigger that moves with a body
  kGroupRay = 1 << 5,            // ray casts
};
constexpr int kTriggerGroups = kGroupStaticTrigger | kGroupBodyTrigger;
constexpr int kMaskStatic = kGroupDynamic | kGroupBodyTrigger | kGroupRay;
constexpr int kMaskStaticTrigger = kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
constexpr int kMaskDynamic =
    kGroupStatic | kGroupStaticTrigger | kGroupDynamic | kGroupKinematic | kGroupBodyTrigger | kGroupRay;
constexpr int kMaskKinematic = kGroupStaticTrigger | kGroupDynamic | kGroupBodyTrigger | kGroupRay;
constexpr int kMaskBodyTrigger =
    kGroupStatic | kGroupStaticTrigger | kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
constexpr int kMaskRay = kGroupStatic | kGroupDynamic | kGroupKinematic;

// User index of a collision object: what its user pointer is.
constexpr int kOwnedByCollider = 1;
constexpr int kOwnedByBody = 2;

// Bullet rounds a box's edges by its margin, inside its extents; a thin box gets a thinner margin, so
// that the margin never exceeds half its thickness.
constexpr btScalar kBoxMargin = 0.04f;
// A resting tree past this size is not walked leaf by leaf by Bullet's own improvement pass.
constexpr int kLargeTreeLeaves = 4096;
// Longest ray a cast takes; longer (or infinite) distances are cut to this.
constexpr float kMaxRayDistance = 1.0e6f;

unsigned long long ProxyKey(const btDbvtNode* leaf) {
  return static_cast<unsigned long long>(static_cast<const btDbvtProxy*>(leaf->data)->m_uniqueId);
}

bool IsTriggerProxy(const btBroadphaseProxy* proxy) { return (proxy->m_collisionFilterGroup & kTriggerGroups) != 0; }

// Trigger pairs are tested by the world after the step; the contact solver never sees them.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  if (IsTriggerProxy(pair.m_pProxy0) || IsTriggerProxy(pair.m_pProxy1)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Receives the closest points of one overlap test; only touching or penetrating points count.
class OverlapResult : public btManifoldResult {
 public:
  using btManifoldResult::btManifoldResult;
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    if (depth <= 0) overlapping = true;
  }
  bool overlapping = false;
};

btTransform ColliderWorldPose(const Collider& collider) {
  const Transform& transform = collider.GetTransform();
  return btTransform(ToBt(transform.Rotation()), ToBt(transform.TransformPoint(collider.Center())));
}

btTransform ObjectPose(const Transform& transform) {
  return btTransform(ToBt(transform.Rotation()), ToBt(transform.Position()));
}

float Volume(const ColliderShape& shape, const Vector3& scale) {
  const Vector3 s = glm::abs(scale);
  switch (shape.kind) {
    case ColliderShape::Kind::Box: return shape.size.x * s.x * shape.size.y * s.y * shape.size.z * s.z;
    case ColliderShape::Kind::Sphere: {
      const float r = shape.radius * std::max({s.x, s.y, s.z});
      return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = shape.direction;
      const float r = shape.radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float length = std::max(0.0f, shape.height * s[axis] - 2 * r);
      return std::numbers::pi_v<float> * r * r * (length + 4.0f / 3.0f * r);
    }
  }
  return 0;
}

// Where a collider sits on its body's object (position in the object's rigid frame, scaled with the
// object, and rotation), from local values only: unchanged local values give the same floats
// whatever the body's world pose, so a change means the collider really moved on its body.
void Placement(const Collider& collider, const Transform& bodyTransform, Vector3& position, Quaternion& rotation) {
  position = collider.Center();
  rotation = Quaternion(1, 0, 0, 0);
  for (const Transform* t = &collider.GetTransform(); t && t != &bodyTransform; t = t->Parent()) {
    position = t->LocalRotation() * (t->LocalScale() * position) + t->LocalPosition();
    rotation = t->LocalRotation() * rotation;
  }
  position *= bodyTransform.LossyScale();
}

int Depth(const Transform& transform) {
  int depth = 0;
  for (const Transform* t = transform.Parent(); t; t = t->Parent()) ++depth;
  return depth;
}

}  // namespace

RigidBody* WorldImpl::RegisteredBodyOn(const SceneObject& object) {
  // Asked for every parent of every body at each sync: walked in place, without listing the bodies.
  for (const auto& component : object.Components()) {
    RigidBody* body = ComponentCast<RigidBody>(component.get());
    if (body && body->proxy_ && !component->IsDestroyPending()) return body;
  }
  return nullptr;
}

btDefaultCollisionConstructionInfo WorldImpl::SmallPools() {
  // Bullet's default pools (4096 manifolds and 4096 pair algorithms) take megabytes that are written
  // through when the world is made, which made a level's load frame pay for memory it never uses.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

WorldImpl::WorldImpl(Runtime& runtime)
    : runtime_(runtime),
      dispatcher_(&configuration_),
      testDispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
  dispatcher_.setNearCallback(NearCallback);
  broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&triggerPairs_);
  // Bounds are refreshed for what moves (awake bodies, and what the sync moves); ten thousand static
  // colliders are not revisited every step.
  world_.setForceUpdateAllAabbs(false);
  // OptimizeStaticTree rebuilds the static tree whole; Bullet's own pass over one percent of it per
  // step would cost more than it gains.
  broadphase_.m_fupdates = 0;
  world_.setGravity(ToBt(gravity_));
}

WorldImpl::~WorldImpl() {
  // Bullet's world must lose its objects before they are deleted.
  for (auto& body : bodies_) {
    RemoveBodyObjects(*body);
    body->body->proxy_ = nullptr;
  }
  for (auto& proxy : colliders_) {
    if (proxy->object && proxy->object->getBroadphaseHandle()) RemoveStaticObject(*proxy->object);
    proxy->collider->proxy_ = nullptr;
  }
  broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
}

// ---- colliders -----------------------------------------------------------------------------------

BodyProxy* WorldImpl::FindBody(const Collider& collider) const {
  for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
    if (RigidBody* body = RegisteredBodyOn(t->Owner())) return body->proxy_;
  return nullptr;
}

void WorldImpl::AddCollider(Collider& collider) {
  ENGINE_ASSERT(!collider.proxy_, "PhysicsWorld::AddCollider(): the collider is already in a world");
  if (Status repaired = RepairBrokenFields(collider); !repaired) Log::Error(repaired.Error(), &collider.Owner());
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  proxy->transform = &collider.GetTransform();
  proxy->serial = ++nextSerial_;
  proxy->index = colliders_.size();
  collider.proxy_ = proxy.get();
  ColliderProxy& ref = *proxy;
  colliders_.push_back(std::move(proxy));
  Attach(ref, FindBody(collider));
}

void WorldImpl::RemoveCollider(Collider& collider) {
  ColliderProxy* proxy = collider.proxy_;
  if (!proxy) return;
  ForgetPairs(proxy->serial);
  Detach(*proxy, true);
  collider.proxy_ = nullptr;
  // Swap-remove: the list's order means nothing (contacts are ordered by serial).
  const size_t index = proxy->index;
  if (index + 1 != colliders_.size()) {
    colliders_[index] = std::move(colliders_.back());
    colliders_[index]->index = index;
  }
  colliders_.pop_back();
}

void WorldImpl::ColliderChanged(Collider& collider) {
  ColliderProxy* proxy = collider.proxy_;
  if (!proxy) return;
  Detach(*proxy, true);
  Attach(*proxy, FindBody(collider));
}

void WorldImpl::Attach(ColliderProxy& proxy, BodyProxy* body) {
  proxy.body = body;
  proxy.trigger = proxy.collider->IsTrigger();
  if (body) {
    body->colliders.push_back(&proxy);
    RebuildBody(*body, false);
  } else {
    BuildStatic(proxy);
  }
}

void WorldImpl::Detach(ColliderProxy& proxy, bool rebuildBody) {
  if (proxy.object) {
    // A trigger holds nothing up: what lies in it sleeps on.
    if (!proxy.trigger) WakeAround(*proxy.object);
    if (proxy.object->getBroadphaseHandle()) RemoveStaticObject(*proxy.object);
    UnfileStatic(proxy);
    proxy.object.reset();
  }
  if (BodyProxy* body = proxy.body) {
    std::erase(body->colliders, &proxy);
    proxy.body = nullptr;
    proxy.childIndex = -1;
    if (rebuildBody) RebuildBody(*body, false);
  }
  proxy.shape.reset();
}

void WorldImpl::BuildShape(ColliderProxy& proxy) {
  const ColliderShape shape = proxy.collider->Shape();
  const Vector3 scale = glm::abs(proxy.collider->GetTransform().LossyScale());
  proxy.scale = proxy.collider->GetTransform().LossyScale();
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const btVector3 half = ToBt(shape.size * scale * 0.5f);
      auto box = std::make_unique<btBoxShape>(half);
      box->setMargin(std::min(kBoxMargin, half[half.minAxis()]));
      proxy.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere:
      proxy.shape = std::make_unique<btSphereShape>(shape.radius * std::max({scale.x, scale.y, scale.z}));
      break;
    case ColliderShape::Kind::Capsule: {
      const int axis = shape.direction;
      const float radius = shape.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float length = std::max(0.0f, shape.height * scale[axis] - 2 * radius);
      if (axis == 0) {
        proxy.shape = std::make_unique<btCapsuleShapeX>(radius, length);
      } else if (axis == 2) {
        proxy.shape = std::make_unique<btCapsuleShapeZ>(radius, length);
      } else {
        proxy.shape = std::make_unique<btCapsuleShape>(radius, length);
      }
      break;
    }
  }
}

void WorldImpl::BuildStatic(ColliderProxy& proxy) {
  BuildShape(proxy);
  proxy.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *proxy.object;
  object.setCollisionShape(proxy.shape.get());
  object.setWorldTransform(ColliderWorldPose(*proxy.collider));
  object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (proxy.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  object.setUserPointer(&proxy);
  object.setUserIndex(kOwnedByCollider);
  // Inactive, so that the world never refreshes its bounds on its own; PlaceStatic does when it moves.
  object.forceActivationState(ISLAND_SLEEPING);
  AddStaticObject(object, proxy.trigger ? kGroupStaticTrigger : kGroupStatic,
                  proxy.trigger ? kMaskStaticTrigger : kMaskStatic, true);
  proxy.version = proxy.collider->GetTransform().WorldVersion();
  FileStatic(proxy);
}

void WorldImpl::File(const Transform& transform, ColliderProxy* proxy, BodyProxy* body) {
  // Counted on the whole way up: a sync walking down skips what has nothing below it. An entry
  // made on the way is listed on its parent's, so that the walk goes from entry to entry.
  Filed* below = nullptr;
  bool belowIsNew = false;
  for (const Transform* t = &transform; t; t = t->Parent()) {
    auto [at, isNew] = filed_.try_emplace(t);
    Filed& here = at->second;
    if (isNew) here.transform = t;
    if (belowIsNew) {
      below->parent = &here;
      here.children.push_back(below);
    }
    ++here.below;
    if (!t->Parent()) tops_.insert(t);
    below = &here;
    belowIsNew = isNew;
  }
  Filed& here = filed_.find(&transform)->second;
  if (proxy) {
    here.statics.push_back(proxy);
    proxy->filed = true;
  }
  if (body) {
    here.bodies.push_back(body);
    body->filed = true;
  }
}

void WorldImpl::Unfile(const Transform& transform, ColliderProxy* proxy, BodyProxy* body) {
  auto here = filed_.find(&transform);
  if (here == filed_.end()) return;
  if (proxy) std::erase(here->second.statics, proxy);
  if (body) std::erase(here->second.bodies, body);
  // Along the chain it was counted on; after a re-parenting the next sync counts everything anew.
  for (const Transform* t = &transform; t; t = t->Parent()) {
    auto on = filed_.find(t);
    if (on == filed_.end()) continue;
    Filed& entry = on->second;
    if (--entry.below > 0) continue;
    if (entry.parent) std::erase(entry.parent->children, &entry);
    // Only a re-parenting since the counts were made leaves entries below one that goes; they are
    // all made anew before the next walk.
    for (Filed* child : entry.children) child->parent = nullptr;
    filed_.erase(on);
    tops_.erase(t);
  }
}

void WorldImpl::FileStatic(ColliderProxy& proxy) { File(*proxy.transform, &proxy, nullptr); }

void WorldImpl::UnfileStatic(ColliderProxy& proxy) {
  if (!proxy.filed) return;
  Unfile(*proxy.transform, &proxy, nullptr);
  proxy.filed = false;
}

void WorldImpl::FileBody(BodyProxy& body) { File(body.body->GetTransform(), nullptr, &body); }

void WorldImpl::UnfileBody(BodyProxy& body) {
  if (!body.filed) return;
  Unfile(body.body->GetTransform(), nullptr, &body);
  body.filed = false;
}

bool WorldImpl::RefileRoots() {
  if (Transform::ReparentCount() == rootsReparentCount_) return false;
  filed_.clear();
  tops_.clear();
  for (auto& proxy : colliders_)
    if (proxy->filed) FileStatic(*proxy);
  for (auto& body : bodies_)
    if (body->filed) FileBody(*body);
  rootsReparentCount_ = Transform::ReparentCount();
  return true;
}

void WorldImpl::CollectMoved(const Filed& on, bool ancestorMoved) {
  // Versions above the last sync are changes since; a moved transform moves its whole subtree.
  const Transform& transform = *on.transform;
  const bool moved = ancestorMoved || transform.LocalVersion() > syncedVersion_;
  if (!moved && transform.SubtreeVersion() <= syncedVersion_) return;
  for (ColliderProxy* proxy : on.statics)
    if (proxy->transform->WorldVersion() != proxy->version) movedStatics_.push_back(proxy);
  // A body whose place, or anything below it (its colliders, bodies inside it), changed.
  movedBodies_.insert(movedBodies_.end(), on.bodies.begin(), on.bodies.end());
  // Only children with a static collider or body on or below them have an entry.
  for (const Filed* child : on.children) CollectMoved(*child, moved);
}

void WorldImpl::AddStaticObject(btCollisionObject& object, int group, int mask, bool resting) {
  // Into the broadphase only, as btCollisionWorld::addCollisionObject would file it, but not into the
  // world's object list: Bullet walks that list whole every step (activation, bounds, islands), and a
  // collider without a body of its own has nothing there to update. Its bounds are refreshed by hand
  // when it moves (PlaceStatic, PlaceTriggers).
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  ListAdd(object);
  if (!resting) {
    object.setBroadphaseHandle(broadphase_.createProxy(min, max, object.getCollisionShape()->getShapeType(), &object,
                                                       group, mask, &dispatcher_));
  } else {
    // A collider that stays put takes its proxy's id now, as createProxy would have given it (pairs
    // are ordered by id), and waits outside the broadphase for FileNewStatics: a level's hundreds
    // are filed together at the next sync, in one balanced pass, instead of one at a time in its
    // load frame.
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(min, max, &object, group, mask);
    proxy->m_uniqueId = ++broadphase_.m_gid;
    proxy->leaf = nullptr;
    proxy->stage = btDbvtBroadphase::STAGECOUNT;
    object.setBroadphaseHandle(proxy);
  }
  if (!resting) return;
  static_cast<ColliderProxy*>(object.getUserPointer())->recent = recentStatics_.size();
  recentStatics_.push_back(static_cast<btDbvtProxy*>(object.getBroadphaseHandle()));
}

void WorldImpl::RemoveStaticObject(btCollisionObject& object) {
  auto* handle = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
  object.setBroadphaseHandle(nullptr);
  ListRemove(object);
  const size_t recent = static_cast<ColliderProxy*>(object.getUserPointer())->recent;
  if (recent < recentStatics_.size() && recentStatics_[recent] == handle) recentStatics_[recent] = nullptr;
  if (!handle->leaf) {
    // Still waiting: in no tree and in no pair.
    btAlignedFree(handle);
    return;
  }
  broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(handle, &dispatcher_);
  broadphase_.destroyProxy(handle, &dispatcher_);
}

void WorldImpl::FileNewStatics() {
  // Every one still listed waits outside the trees: it gets its leaf only here.
  std::vector<btDbvtProxy*> waiting;
  for (btDbvtProxy* proxy : recentStatics_)
    if (proxy) waiting.push_back(proxy);
  if (waiting.empty()) {
    // Nothing waits: only removals left their nulls.
    recentStatics_.clear();
    return;
  }
  // The pairs each one would have found on joining, in the order they joined: with what the
  // broadphase already holds (a static collider pairs with no other static collider).
  struct Finder : btDbvt::ICollide {
    btDbvtBroadphase* broadphase = nullptr;
    btDbvtProxy* proxy = nullptr;
    void Process(const btDbvtNode* node) override {
      broadphase->m_paircache->addOverlappingPair(proxy, static_cast<btDbvtProxy*>(node->data));
      ++broadphase->m_newpairs;
    }
  } finder;
  finder.broadphase = &broadphase_;
  btDbvt& moving = broadphase_.m_sets[btDbvtBroadphase::DYNAMIC_SET];
  btDbvt& fixed = broadphase_.m_sets[btDbvtBroadphase::FIXED_SET];
  for (btDbvtProxy* proxy : waiting) {
    const btDbvtVolume volume = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    finder.proxy = proxy;
    moving.collideTV(moving.m_root, volume, finder);
    fixed.collideTV(fixed.m_root, volume, finder);
  }
  btDbvtProxy*& resting = broadphase_.m_stageRoots[btDbvtBroadphase::STAGECOUNT];
  auto rest = [&resting](btDbvtProxy* proxy) {
    // On the resting list, as the broadphase keeps what sits in its resting tree.
    proxy->stage = btDbvtBroadphase::STAGECOUNT;
    proxy->links[0] = nullptr;
    proxy->links[1] = resting;
    if (resting) resting->links[0] = proxy;
    resting = proxy;
  };
  // A few join the resting tree one at a time; many rebuild it whole, with them among its leaves.
  if (static_cast<int>(waiting.size()) <= 64 + fixed.m_leaves / 4) {
    for (btDbvtProxy* proxy : waiting) {
      proxy->leaf = fixed.insert(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
      rest(proxy);
    }
  } else {
    std::vector<btDbvtNode*> leaves;
    leaves.reserve(waiting.size());
    for (btDbvtProxy* proxy : waiting) {
      proxy->leaf = MakeLeaf(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
      leaves.push_back(proxy->leaf);
      rest(proxy);
    }
    RebuildBalanced(fixed, std::move(leaves), ProxyKey);
    optimizedLeaves_ = fixed.m_leaves;
  }
  recentStatics_.clear();
}

void WorldImpl::ListAdd(btCollisionObject& object) {
  object.setUserIndex2(static_cast<int>(objectOrder_.size()));
  objectOrder_.push_back(&object);
  bodyOrderStale_ = true;
}

void WorldImpl::ListRemove(btCollisionObject& object) {
  // As btCollisionWorld::removeCollisionObject does: the last object takes the freed place.
  const int index = object.getUserIndex2();
  btCollisionObject* last = objectOrder_.back();
  objectOrder_[static_cast<size_t>(index)] = last;
  last->setUserIndex2(index);
  objectOrder_.pop_back();
  object.setUserIndex2(-1);
  bodyOrderStale_ = true;
}

void WorldImpl::RestoreBodyOrder() {
  if (!bodyOrderStale_) return;
  btCollisionObjectArray& list = world_.getCollisionObjectArray();
  if (list.size() > 0) {
    std::sort(&list[0], &list[0] + list.size(), [](const btCollisionObject* a, const btCollisionObject* b) {
      return a->getUserIndex2() < b->getUserIndex2();
    });
  }
  for (int i = 0; i < list.size(); ++i) list[i]->setWorldArrayIndex(i);
  bodyOrderStale_ = false;
}

void WorldImpl::PlaceStatic(ColliderProxy& proxy) {
  // Moving a proxy needs it in a tree.
  if (!static_cast<btDbvtProxy*>(proxy.object->getBroadphaseHandle())->leaf) FileNewStatics();
  const Transform& transform = proxy.collider->GetTransform();
  if (transform.LossyScale() != proxy.scale) {
    // A new size needs a new shape; out of the world and back in with it.
    Detach(proxy, false);
    BuildStatic(proxy);
    return;
  }
  // What rested against it where it was, and what it now overlaps, is woken; a trigger moves
  // through bodies without touching them (a patrol's contact box would keep the bricks lying
  // about its beat awake for good).
  if (!proxy.trigger) WakeAround(*proxy.object);
  proxy.object->setWorldTransform(ColliderWorldPose(*proxy.collider));
  ++proxy.moves;
  ++placements_;
  world_.updateSingleAabb(proxy.object.get());
  if (!proxy.trigger) WakeAround(*proxy.object);
  proxy.version = transform.WorldVersion();
}

void WorldImpl::ForgetPairs(uint64_t serial) {
  std::erase_if(overlaps_, [serial](const OverlapPair& pair) { return pair.low == serial || pair.high == serial; });
}

void WorldImpl::WakeAround(const btCollisionObject& object) {
  // Bullet leaves bodies asleep when what they rest on moves or goes away. Only bodies that fall can
  // be woken, and a level has few of them among hundreds of colliders: their broadphase boxes are
  // tested one by one, as a query of the broadphase trees would reach them.
  if (!object.getBroadphaseHandle()) return;
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
  for (BodyProxy* body : dynamicBodies_) {
    btRigidBody& rigid = *body->rigid;
    const auto* handle = static_cast<const btDbvtProxy*>(rigid.getBroadphaseHandle());
    if (!handle || rigid.isStaticOrKinematicObject()) continue;
    if (Intersect(handle->leaf->volume, bounds)) rigid.activate();
  }
}

// ---- bodies --------------------------------------------------------------------------------------

void WorldImpl::AddBody(RigidBody& body) {
  ENGINE_ASSERT(!body.proxy_, "PhysicsWorld::AddBody(): the body is already in a world");
  if (Status repaired = RepairBrokenFields(body); !repaired) Log::Error(repaired.Error(), &body.Owner());
  auto proxy = std::make_unique<BodyProxy>();
  BodyProxy& ref = *proxy;
  ref.body = &body;
  ref.index = bodies_.size();
  // A stand-in until RebuildBody below gives the body its real shape: without the bounds tree that
  // a compound makes for itself by default, which would be allocated only to be thrown away.
  ref.compound = std::make_unique<btCompoundShape>(false);
  ref.rigid = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, ref.compound.get()));
  ref.rigid->setUserPointer(&ref);
  ref.rigid->setUserIndex(kOwnedByBody);
  body.proxy_ = &ref;
  ++bodyEvents_;
  FileBody(ref);
  bodies_.push_back(std::move(proxy));

  // Colliders in the subtree whose nearest body is now this one move over to it.
  for (Collider* collider : body.Owner().GetComponentsInChildren<Collider>()) {
    ColliderProxy* proxyOfCollider = collider->proxy_;
    if (!proxyOfCollider || proxyOfCollider->body == &ref || FindBody(*collider) != &ref) continue;
    Detach(*proxyOfCollider, true);
    proxyOfCollider->body = &ref;
    proxyOfCollider->trigger = collider->IsTrigger();
    ref.colliders.push_back(proxyOfCollider);
  }
  RebuildBody(ref, false);
  ref.rigid->setLinearVelocity(ToBt(body.velocity_) * ref.rigid->getLinearFactor());
  ref.rigid->setAngularVelocity(ToBt(body.angularVelocity_) * ref.rigid->getAngularFactor());
  if (!body.isKinematic_) ref.rigid->activate(true);
  // Found again at the next sync: over a level of hundreds of bodies, at each one made, it cost
  // the load frame a tenth of its time.
  nestedStale_ = true;
}

void WorldImpl::RemoveBody(RigidBody& body) {
  BodyProxy* proxy = body.proxy_;
  if (!proxy) return;
  if (!body.isKinematic_) {
    body.velocity_ = FromBt(proxy->rigid->getLinearVelocity());
    body.angularVelocity_ = FromBt(proxy->rigid->getAngularVelocity());
  }
  WakeAround(*proxy->rigid);
  RemoveBodyObjects(*proxy);
  UnfileBody(*proxy);
  body.proxy_ = nullptr;
  ++bodyEvents_;
  // Its colliders go to the next body up, or become static.
  std::vector<ColliderProxy*> orphans = std::move(proxy->colliders);
  proxy->colliders.clear();
  for (ColliderProxy* collider : orphans) {
    collider->body = nullptr;
    collider->childIndex = -1;
    collider->object.reset();
    collider->shape.reset();
    Attach(*collider, FindBody(*collider->collider));
  }
  // The proxy goes with its slot: it leaves the list of falling bodies first.
  if (proxy->listedDynamic) std::erase(dynamicBodies_, proxy);
  const size_t index = proxy->index;
  if (index + 1 != bodies_.size()) std::swap(bodies_[index], bodies_.back());
  bodies_[index]->index = index;
  bodies_.pop_back();
  nestedStale_ = true;  // found again at the next sync, as after a body is made
}

void WorldImpl::RemoveBodyObjects(BodyProxy& body) {
  if (body.inWorld) {
    world_.removeRigidBody(body.rigid.get());
    ListRemove(*body.rigid);
    body.inWorld = false;
  }
  for (ColliderProxy* collider : body.colliders) {
    if (collider->object && collider->object->getBroadphaseHandle()) RemoveStaticObject(*collider->object);
    collider->object.reset();
  }
}

void WorldImpl::RebuildBody(BodyProxy& body, bool resetVelocity) {
  RemoveBodyObjects(body);
  const Transform& transform = body.body->GetTransform();

  // Place every collider on the body's object frame, and weigh the solid ones by volume.
  // A level's load rebuilds hundreds of bodies: the lists keep their room from one to the next.
  std::vector<ColliderProxy*>& solids = buildScratch_.solids;
  std::vector<btScalar>& volumes = buildScratch_.volumes;
  solids.clear();
  volumes.clear();
  float totalVolume = 0;
  for (ColliderProxy* proxy : body.colliders) {
    BuildShape(*proxy);
    Placement(*proxy->collider, transform, proxy->placedPosition, proxy->placedRotation);
    proxy->version = proxy->collider->GetTransform().WorldVersion();
    if (!proxy->trigger) {
      solids.push_back(proxy);
      volumes.push_back(Volume(proxy->collider->Shape(), proxy->scale));
      totalVolume += volumes.back();
    }
  }

  const float mass = body.body->mass_;
  body.principal.setIdentity();
  if (solids.empty()) {
    // Nothing to take the inertia from: turn like a one-metre cube of the body's mass.
    body.inertia = btVector3(1, 1, 1) * (mass / 6.0f);
  } else {
    btCompoundShape placed(false, static_cast<int>(solids.size()));
    std::vector<btScalar>& masses = buildScratch_.masses;
    masses.clear();
    for (size_t i = 0; i < solids.size(); ++i) {
      placed.addChildShape(btTransform(ToBt(solids[i]->placedRotation), ToBt(solids[i]->placedPosition)),
                           solids[i]->shape.get());
      masses.push_back(totalVolume > 0 ? mass * volumes[i] / totalVolume : mass / static_cast<float>(solids.size()));
    }
    placed.calculatePrincipalAxisTransform(masses.data(), body.principal, body.inertia);
  }

  const btTransform toPrincipal = body.principal.inverse();
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
  for (ColliderProxy* proxy : body.colliders) {
    proxy->local = toPrincipal * btTransform(ToBt(proxy->placedRotation), ToBt(proxy->placedPosition));
    if (!proxy->trigger) {
      proxy->childIndex = compound->getNumChildShapes();
      compound->addChildShape(proxy->local, proxy->shape.get());
    } else {
      proxy->childIndex = -1;
    }
  }
  body.rigid->setCollisionShape(compound.get());
  body.compound = std::move(compound);

  const btTransform pose = ObjectPose(transform) * body.principal;
  body.rigid->setWorldTransform(pose);
  body.rigid->setInterpolationWorldTransform(pose);
  body.written = pose;
  ++body.moves;
  ++placements_;
  body.version = transform.WorldVersion();
  ApplyMode(body, resetVelocity);

  for (ColliderProxy* proxy : body.colliders) {
    if (!proxy->trigger) continue;
    proxy->object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *proxy->object;
    object.setCollisionShape(proxy->shape.get());
    object.setWorldTransform(pose * proxy->local);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object.setUserPointer(proxy);
    object.setUserIndex(kOwnedByCollider);
    object.forceActivationState(ISLAND_SLEEPING);
    AddStaticObject(object, kGroupBodyTrigger, kMaskBodyTrigger, false);
  }
}

void WorldImpl::ApplyMode(BodyProxy& body, bool resetVelocity) {
  btRigidBody& rigid = *body.rigid;
  if (body.inWorld) {
    world_.removeRigidBody(&rigid);
    ListRemove(rigid);
  }
  const RigidBody& settings = *body.body;
  body.kinematic = settings.isKinematic_;
  // The list keeps bodies that turned kinematic (WakeAround passes over them); a body that turns
  // dynamic joins it. Its order is of no account: waking is the same in any order.
  if (!body.kinematic && !body.listedDynamic) {
    dynamicBodies_.push_back(&body);
    body.listedDynamic = true;
  }
  if (body.kinematic) {
    rigid.setMassProps(0, btVector3(0, 0, 0));
    rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // A kinematic body that stays put falls asleep like any other, and Bullet then leaves its bounds
    // alone: a level may hold hundreds of resting kinematic pieces, which would otherwise be
    // re-filed in the broadphase every step. Moving it (a teleport) wakes it.
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.setDeactivationTime(0);
  } else {
    rigid.setMassProps(settings.mass_, body.inertia);
    rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.setDeactivationTime(0);
  }
  // The world would overwrite a body's own gravity when it is added.
  rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rigid.setGravity(settings.useGravity_ && !body.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  ApplyFactors(body);
  if (resetVelocity || body.kinematic) {
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.clearForces();
  }
  rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
  rigid.updateInertiaTensor();
  world_.addRigidBody(&rigid, body.kinematic ? kGroupKinematic : kGroupDynamic,
                      body.kinematic ? kMaskKinematic : kMaskDynamic);
  ListAdd(rigid);
  body.inWorld = true;
}

void WorldImpl::ApplyFactors(BodyProxy& body) {
  const int constraints = body.body->constraints_;
  auto factor = [constraints](int x, int y, int z) {
    return btVector3((constraints & x) ? 0 : 1, (constraints & y) ? 0 : 1, (constraints & z) ? 0 : 1);
  };
  btRigidBody& rigid = *body.rigid;
  rigid.setLinearFactor(factor(kFreezePositionX, kFreezePositionY, kFreezePositionZ));
  rigid.setAngularFactor(factor(kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
  // Bullet integrates whatever velocity a body has; a frozen axis must not keep any.
  rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor());
  rigid.setAngularVelocity(rigid.getAngularVelocity() * rigid.getAngularFactor());
}

void WorldImpl::BodyModeChanged(RigidBody& body, bool resetVelocity) {
  if (BodyProxy* proxy = body.proxy_) {
    // A new mass moves no collider, but the inertia scales with it.
    RebuildBody(*proxy, resetVelocity);
  }
}

void WorldImpl::ConstraintsChanged(RigidBody& body) {
  if (BodyProxy* proxy = body.proxy_) ApplyFactors(*proxy);
}

void WorldImpl::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  world_.setGravity(ToBt(gravity));
  for (auto& body : bodies_) {
    if (body->kinematic || !body->body->useGravity_) continue;
    body->rigid->setGravity(ToBt(gravity));
    body->rigid->activate(true);
  }
}

void WorldImpl::Teleport(BodyProxy& body) {
  btRigidBody& rigid = *body.rigid;
  WakeAround(rigid);
  const btTransform pose = ObjectPose(body.body->GetTransform()) * body.principal;
  rigid.setWorldTransform(pose);
  // A code move is a teleport: no sweep, and a kinematic body gets no velocity from the jump.
  rigid.setInterpolationWorldTransform(pose);
  if (body.kinematic) {
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
  }
  rigid.activate(true);
  rigid.updateInertiaTensor();
  world_.updateSingleAabb(&rigid);
  body.written = pose;
  ++body.moves;
  ++placements_;
  PlaceTriggers(body);
}

void WorldImpl::PlaceTriggers(BodyProxy& body) {
  const btTransform& pose = body.rigid->getWorldTransform();
  for (ColliderProxy* proxy : body.colliders) {
    if (!proxy->object) continue;
    proxy->object->setWorldTransform(pose * proxy->local);
    ++proxy->moves;
    ++placements_;
    world_.updateSingleAabb(proxy->object.get());
  }
}

void WorldImpl::RecordVersions(BodyProxy& body) {
  body.version = body.body->GetTransform().WorldVersion();
  for (ColliderProxy* proxy : body.colliders) proxy->version = proxy->collider->GetTransform().WorldVersion();
}

bool WorldImpl::NestedBodies() const {
  for (const auto& body : bodies_)
    for (const Transform* t = body->body->GetTransform().Parent(); t; t = t->Parent())
      if (RegisteredBodyOn(t->Owner())) return true;
  return false;
}

// ---- keeping transforms and bodies in step -------------------------------------------------------

void WorldImpl::SyncBody(BodyProxy& body) {
  bool moved = body.body->GetTransform().WorldVersion() != body.version;
  bool colliderMoved = false;
  for (ColliderProxy* proxy : body.colliders)
    if (proxy->collider->GetTransform().WorldVersion() != proxy->version) colliderMoved = true;
  if (!moved && !colliderMoved) return;

  if (colliderMoved) {
    // A collider re-parented away belongs elsewhere now. Which body is nearest above a collider
    // changes only with a re-parenting, a body coming or going, or a body about to be destroyed;
    // while none of that happened since they were last found to be its own, they still are.
    const bool membersKnown = !body.body->IsDestroyPending() && body.membersReparents == Transform::ReparentCount() &&
                              body.membersBodyEvents == bodyEvents_;
    if (!membersKnown) {
      std::vector<ColliderProxy*> leaving;
      for (ColliderProxy* proxy : body.colliders)
        if (FindBody(*proxy->collider) != &body) leaving.push_back(proxy);
      if (!leaving.empty()) {
        // The body lets go of them first: its compound must not keep their shapes.
        for (ColliderProxy* proxy : leaving) std::erase(body.colliders, proxy);
        RebuildBody(body, false);
        for (ColliderProxy* proxy : leaving) {
          proxy->body = nullptr;
          Detach(*proxy, false);
          Attach(*proxy, FindBody(*proxy->collider));
        }
        return;
      }
      body.membersReparents = Transform::ReparentCount();
      body.membersBodyEvents = bodyEvents_;
    }
    // A collider moved or scaled on its body changes the body's shape.
    bool reshaped = false;
    for (ColliderProxy* proxy : body.colliders) {
      Vector3 position;
      Quaternion rotation;
      Placement(*proxy->collider, body.body->GetTransform(), position, rotation);
      if (proxy->collider->GetTransform().LossyScale() != proxy->scale || position != proxy->placedPosition ||
          rotation != proxy->placedRotation) {
        reshaped = true;
        break;
      }
    }
    if (reshaped) {
      RebuildBody(body, false);
      return;
    }
  }
  if (moved) Teleport(body);
  RecordVersions(body);
}

void WorldImpl::SyncTransforms() {
  FileNewStatics();
  const bool nestingFound = std::exchange(nestedStale_, false);
  if (nestingFound) nestedBodies_ = NestedBodies();
  if (Transform::LatestVersion() == syncedVersion_) return;
  const bool reparented = RefileRoots();
  movedStatics_.clear();
  movedBodies_.clear();
  for (const Transform* top : tops_) CollectMoved(filed_.find(top)->second, false);
  // In the order of the collider list, as a scan of it would take them: the broadphase files moved
  // bounds in the order it is given them, and its pairs come out in that order.
  std::sort(movedStatics_.begin(), movedStatics_.end(),
            [](const ColliderProxy* a, const ColliderProxy* b) { return a->index < b->index; });
  for (ColliderProxy* moved : movedStatics_) {
    ColliderProxy& proxy = *moved;
    if (BodyProxy* body = FindBody(*proxy.collider)) {
      // Moved under a body.
      Detach(proxy, false);
      Attach(proxy, body);
      continue;
    }
    PlaceStatic(proxy);
  }
  // Only a body found on the way down to what changed can have moved, unless a re-parenting took one
  // of its colliders away (which marks the collider's new tree, not the body's): then every body is
  // looked at, and the nesting of bodies is found again.
  if (reparented) {
    if (!nestingFound) nestedBodies_ = NestedBodies();
    for (auto& body : bodies_) SyncBody(*body);
  } else {
    // In the order of the body list, as a scan of it would take them.
    std::sort(movedBodies_.begin(), movedBodies_.end(),
              [](const BodyProxy* a, const BodyProxy* b) { return a->index < b->index; });
    for (BodyProxy* body : movedBodies_) SyncBody(*body);
  }
  syncedVersion_ = Transform::LatestVersion();
  // Colliders rebuilt by the sync (a new size, a body gone) are filed before the step looks.
  FileNewStatics();
}

void WorldImpl::OptimizeStaticTree() {
  // Bullet moves what comes to rest into its static tree one at a time, and then improves the tree
  // by one percent per step; grown that way (or shrunk by the removals of a level's passed course),
  // it would become a poor tree for rays and bounds queries. Rebuilt whole, balanced, once it has
  // grown (or shrunk) by a quarter since the last time: Bullet's own top-down pass took 1.5 ms over
  // a level's three hundred, in the first step after the load.
  btDbvt& fixed = broadphase_.m_sets[1];
  const int leaves = fixed.m_leaves;
  if (std::abs(leaves - optimizedLeaves_) <= 64 + optimizedLeaves_ / 4) return;
  RebuildBalanced(fixed, {}, ProxyKey);
  optimizedLeaves_ = leaves;
}

void WorldImpl::LeaveLargeTreeAlone() {
  // After filing something into its resting tree, Bullet re-inserts one of the tree's leaves per pass
  // until it has gone through all of them: in a tree of tens of thousands that walk is most of a
  // resting step's cost. A tree that large is rebuilt whole by OptimizeStaticTree instead.
  if (broadphase_.m_sets[btDbvtBroadphase::FIXED_SET].m_leaves > kLargeTreeLeaves) broadphase_.m_fixedleft = 0;
}

void WorldImpl::WriteBack() {
  std::vector<std::pair<int, BodyProxy*>>& moved = writtenBodies_;
  moved.clear();
  for (auto& body : bodies_) {
    if (body->kinematic) continue;
    // With bodies inside bodies, a parent's write drags its children's transforms along: every
    // dynamic body is a candidate, so that physics keeps the last word on its pose.
    if (!nestedBodies_ && body->rigid->getWorldTransform() == body->written) continue;
    moved.emplace_back(Depth(body->body->GetTransform()), body.get());
  }
  // Parents first, so that a child body's world pose is not shifted by its parent's afterwards.
  std::stable_sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t written = 0;
  for (auto& entry : moved) {
    BodyProxy* body = entry.second;
    const btTransform& pose = body->rigid->getWorldTransform();
    // Neither moved by the step nor dragged along by a parent written before it: its transform
    // already holds that pose.
    const bool dragged = nestedBodies_ && body->body->GetTransform().WorldVersion() != body->version;
    if (!dragged && pose == body->written) {
      // Bullet's broadphase still hears of it as before: which of its trees holds a body depends on
      // how recently its bounds were given, and the order of contacts (and so the floats) on that.
      world_.updateSingleAabb(body->rigid.get());
      for (ColliderProxy* proxy : body->colliders)
        if (proxy->object) world_.updateSingleAabb(proxy->object.get());
      continue;
    }
    moved[written++] = entry;
    const btTransform objectPose = pose * body->principal.inverse();
    body->body->GetTransform().SetPositionAndRotation(FromBt(objectPose.getOrigin()),
                                                      glm::normalize(FromBt(objectPose.getRotation())));
    body->written = pose;
    ++body->moves;
    ++placements_;
    // The bounds Bullet keeps are from before the step's motion.
    world_.updateSingleAabb(body->rigid.get());
    PlaceTriggers(*body);
  }
  moved.resize(written);
  for (auto& [depth, body] : moved) RecordVersions(*body);
}

void WorldImpl::Step(float fixedDeltaTime) {
  SyncTransforms();
  for (auto& body : bodies_) {
    const RigidBody& settings = *body->body;
    if (body->kinematic || !body->rigid->isActive()) continue;
    if (settings.drag_ > 0)
      body->rigid->setLinearVelocity(body->rigid->getLinearVelocity() / (1 + settings.drag_ * fixedDeltaTime));
    if (settings.angularDrag_ > 0)
      body->rigid->setAngularVelocity(body->rigid->getAngularVelocity() / (1 + settings.angularDrag_ * fixedDeltaTime));
  }
  RestoreBodyOrder();
  LeaveLargeTreeAlone();
  world_.stepSimulation(fixedDeltaTime, 0);
  OptimizeStaticTree();
  WriteBack();
  // Only the world's own writes happened since the sync; but a write may have dragged a kinematic
  // body inside a dynamic one, which must follow its transform at the next sync.
  if (!nestedBodies_) syncedVersion_ = Transform::LatestVersion();

  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> begun;
  FindTriggerContacts(begun);
  for (auto& [first, second] : begun) {
    // An earlier contact's hook may have switched either collider off.
    if (Collider* a = first.Get(); a && a->proxy_ && second.Get() && second->proxy_) DispatchContact(*a, *second);
    if (Collider* b = second.Get(); b && b->proxy_ && first.Get() && first->proxy_) DispatchContact(*b, *first);
  }
}

// ---- trigger contacts ----------------------------------------------------------------------------

void WorldImpl::PartsOf(const btCollisionObject* object, std::vector<Part>& parts) const {
  parts.clear();
  if (object->getUserIndex() == kOwnedByCollider) {
    auto* proxy = static_cast<ColliderProxy*>(object->getUserPointer());
    parts.push_back({proxy, proxy->shape.get(), object->getWorldTransform(), object});
    return;
  }
  auto* body = static_cast<BodyProxy*>(object->getUserPointer());
  for (ColliderProxy* proxy : body->colliders) {
    if (proxy->trigger) continue;
    parts.push_back({proxy, proxy->shape.get(),
                     object->getWorldTransform() * body->compound->getChildTransform(proxy->childIndex), object});
  }
}

bool WorldImpl::Overlap(const Part& a, const Part& b) {
  btVector3 minA, maxA, minB, maxB;
  a.shape->getAabb(a.world, minA, maxA);
  b.shape->getAabb(b.world, minB, maxB);
  if (!TestAabbAgainstAabb2(minA, maxA, minB, maxB)) return false;
  if (const std::optional<bool> closed = detail::OverlapInClosedForm(*a.shape, a.world, *b.shape, b.world))
    return *closed;
  btCollisionObjectWrapper wrapA(nullptr, a.shape, a.object, a.world, -1, -1);
  btCollisionObjectWrapper wrapB(nullptr, b.shape, b.object, b.world, -1, -1);
  btCollisionAlgorithm* algorithm = testDispatcher_.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
  if (!algorithm) return false;
  OverlapResult result(&wrapA, &wrapB);
  algorithm->processCollision(&wrapA, &wrapB, world_.getDispatchInfo(), &result);
  algorithm->~btCollisionAlgorithm();
  testDispatcher_.freeCollisionAlgorithm(algorithm);
  return result.overlapping;
}

const uint64_t* WorldImpl::MovesOf(const btBroadphaseProxy& proxy) {
  const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
  if (object.getUserIndex() == kOwnedByCollider)
    return &static_cast<const ColliderProxy*>(object.getUserPointer())->moves;
  return &static_cast<const BodyProxy*>(object.getUserPointer())->moves;
}

btBroadphasePair* WorldImpl::TriggerPairs::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  if (!IsTriggerProxy(proxy0) && !IsTriggerProxy(proxy1)) return nullptr;
  index.emplace(PairKey(proxy0, proxy1), pairs.size());
  pairs.push_back({proxy0, proxy1, MovesOf(*proxy0), MovesOf(*proxy1), false, {}});
  changed = true;
  return nullptr;
}

void* WorldImpl::TriggerPairs::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                                     btDispatcher*) {
  auto found = index.find(PairKey(proxy0, proxy1));
  if (found == index.end()) return nullptr;
  const size_t at = found->second;
  index.erase(found);
  // What the pair last found overlapping leaves the list of overlaps at the next pass.
  for (const auto& [low, high] : pairs[at].test.overlaps) dropped.push_back({low->serial, high->serial});
  if (at + 1 != pairs.size()) {
    pairs[at] = std::move(pairs.back());
    index[PairKey(pairs[at].proxy0, pairs[at].proxy1)] = at;
  }
  pairs.pop_back();
  changed = true;
  return nullptr;
}

void WorldImpl::TriggerPairs::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                                    btDispatcher* dispatcher) {
  for (size_t i = pairs.size(); i-- > 0;)
    if (i < pairs.size() && (pairs[i].proxy0 == proxy || pairs[i].proxy1 == proxy))
      removeOverlappingPair(pairs[i].proxy0, pairs[i].proxy1, dispatcher);
}

uint64_t WorldImpl::TriggerPairs::PairKey(const btBroadphaseProxy* proxy0, const btBroadphaseProxy* proxy1) {
  // Proxy ids are never reused, and a rebuilt body or collider gets a new proxy; Bullet hands a pair
  // over lower id first.
  return (static_cast<uint64_t>(static_cast<uint32_t>(proxy0->m_uniqueId)) << 32) |
         static_cast<uint32_t>(proxy1->m_uniqueId);
}

void WorldImpl::FindTriggerContacts(std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& begun) {
  // The broadphase is not asked again after the step: the pairs of what the step and the write-back
  // moved were added as their boxes were filed, and a pair whose boxes parted, which Bullet drops
  // at the next step's pass, is tested anew here (its side moved) and found apart.
  // No trigger pair came or went and nothing was placed anew: the same overlaps as last time.
  if (!triggerPairs_.changed && placements_ == placementsAtContacts_) return;
  triggerPairs_.changed = false;
  placementsAtContacts_ = placements_;
  // Only pairs that were tested anew (or dropped by Bullet) can change the list of overlaps: what
  // they found before leaves it, what they find now joins it, and what joins without having been
  // there before has begun.
  std::vector<OverlapPair>& dropped = triggerPairs_.dropped;
  std::vector<OverlapPair>& added = contactScratch_.added;
  std::vector<std::pair<ColliderProxy*, ColliderProxy*>>& found = contactScratch_.found;
  added.clear();
  found.clear();
  for (TriggerPair& pair : triggerPairs_.pairs) {
    PairTest& test = pair.test;
    const uint64_t movesA = *pair.movesA, movesB = *pair.movesB;
    // While neither side moves, the same shapes at the same places give the same answer.
    if (pair.tested && test.movesA == movesA && test.movesB == movesB) continue;
    const auto* objectA = static_cast<const btCollisionObject*>(pair.proxy0->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(pair.proxy1->m_clientObject);
    pair.tested = true;
    test.movesA = movesA;
    test.movesB = movesB;
    std::vector<std::pair<ColliderProxy*, ColliderProxy*>>& fresh = contactScratch_.fresh;
    fresh.clear();
    PartsOf(objectA, partsA_);
    PartsOf(objectB, partsB_);
    for (const Part& a : partsA_) {
      for (const Part& b : partsB_) {
        if (!a.proxy->trigger && !b.proxy->trigger) continue;
        // Colliders of one body never report each other; and some body must take part.
        if (a.proxy->body == b.proxy->body) continue;
        if (!Overlap(a, b)) continue;
        const bool aFirst = a.proxy->serial < b.proxy->serial;
        fresh.emplace_back(aFirst ? a.proxy : b.proxy, aFirst ? b.proxy : a.proxy);
      }
    }
    // A pair that moved and still finds what it found (a runner inside a trigger, apart from
    // another) changes nothing in the list: only one pair of the broadphase meets two colliders.
    if (fresh == test.overlaps) continue;
    for (const auto& [low, high] : test.overlaps) dropped.push_back({low->serial, high->serial});
    test.overlaps.swap(fresh);
    for (const auto& [low, high] : test.overlaps) {
      added.push_back({low->serial, high->serial});
      found.emplace_back(low, high);
    }
  }
  if (dropped.empty() && added.empty()) return;

  // In the order of the serials, as contacts are reported.
  std::vector<size_t>& order = contactScratch_.order;
  order.resize(added.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return added[a] < added[b]; });
  std::vector<OverlapPair>& joined = contactScratch_.joined;
  joined.clear();
  for (size_t i : order) {
    if (!joined.empty() && joined.back() == added[i]) continue;
    joined.push_back(added[i]);
    // New when the previous step did not have it.
    if (!std::binary_search(overlaps_.begin(), overlaps_.end(), added[i]))
      begun.emplace_back(Ref<Collider>(found[i].first->collider), Ref<Collider>(found[i].second->collider));
  }
  std::sort(dropped.begin(), dropped.end());
  std::vector<OverlapPair>& kept = contactScratch_.kept;
  kept.clear();
  std::set_difference(overlaps_.begin(), overlaps_.end(), dropped.begin(), dropped.end(), std::back_inserter(kept));
  dropped.clear();
  overlaps_.clear();
  std::set_union(kept.begin(), kept.end(), joined.begin(), joined.end(), std::back_inserter(overlaps_));
}

void WorldImpl::DispatchContact(Collider& self, Collider& other) {
  SceneObject* objects[2] = {&self.Owner(), nullptr};
  if (RigidBody* body = self.AttachedRigidbody(); body && &body->Owner() != &self.Owner()) objects[1] = &body->Owner();
  for (SceneObject* object : objects) {
    if (!object) continue;
    // A hook may add components; those wait for the next contact.
    std::vector<Ref<Component>> components;
    for (const auto& component : object->Components())
      if (component->Type().hooks & kHookTriggerContact) components.emplace_back(component.get());
    for (const Ref<Component>& component : components)
      if (Component* live = component.Get()) runtime_.CallTriggerContact(*live, other);
  }
}

// ---- ray casts -----------------------------------------------------------------------------------

namespace {

// Where a ray (origin and unit direction in the shape's space) first enters a box, sphere or capsule
// within maxDistance. A ray that starts inside the shape does not hit it.
bool RayEntersSphere(const btVector3& origin, const btVector3& direction, const btVector3& centre, btScalar radius,
                     btScalar& distance) {
  const btVector3 offset = origin - centre;
  const btScalar c = offset.length2() - radius * radius;
  if (c < 0) return false;
  const btScalar b = offset.dot(direction);
  const btScalar discriminant = b * b - c;
  if (discriminant < 0 || b > 0) return false;
  distance = -b - std::sqrt(discriminant);
  return true;
}

bool RayEntersShape(const btCollisionShape& shape, const btVector3& origin, const btVector3& direction,
                    btScalar maxDistance, btScalar& distance, btVector3& normal) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
      int enterAxis = -1;
      for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
          if (std::abs(origin[axis]) > half[axis]) return false;
          continue;
        }
        btScalar near = (-half[axis] - origin[axis]) / direction[axis];
        btScalar far = (half[axis] - origin[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        if (near > enter) {
          enter = near;
          enterAxis = axis;
        }
        leave = std::min(leave, far);
      }
      if (enterAxis < 0 || enter < 0 || enter > leave || enter > maxDistance) return false;
      distance = enter;
      normal.setZero();
      normal[enterAxis] = direction[enterAxis] > 0 ? -1 : 1;
      return true;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
      if (!RayEntersSphere(origin, direction, btVector3(0, 0, 0), radius, distance) || distance > maxDistance)
        return false;
      normal = (origin + direction * distance) / radius;
      return true;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const int axis = capsule.getUpAxis();
      const btScalar radius = capsule.getRadius();
      const btScalar halfLength = capsule.getHalfHeight();
      btVector3 nearest(0, 0, 0);
      nearest[axis] = std::clamp(origin[axis], -halfLength, halfLength);
      if ((origin - nearest).length2() < radius * radius) return false;
      // The first entry into the union of the side and the two end balls.
      bool hit = false;
      btVector3 across = origin, way = direction;
      across[axis] = 0;
      way[axis] = 0;
      const btScalar a = way.length2();
      if (a > 0) {
        const btScalar b = across.dot(way);
        const btScalar discriminant = b * b - a * (across.length2() - radius * radius);
        if (discriminant >= 0) {
          const btScalar t = (-b - std::sqrt(discriminant)) / a;
          const btVector3 point = origin + direction * t;
          if (t >= 0 && std::abs(point[axis]) <= halfLength) {
            hit = true;
            distance = t;
            normal = point;
            normal[axis] = 0;
            normal /= radius;
          }
        }
      }
      for (btScalar end : {-halfLength, halfLength}) {
        btVector3 centre(0, 0, 0);
        centre[axis] = end;
        btScalar t = 0;
        if (RayEntersSphere(origin, direction, centre, radius, t) && (!hit || t < distance)) {
          hit = true;
          distance = t;
          normal = (origin + direction * t - centre) / radius;
        }
      }
      return hit && distance <= maxDistance;
    }
    default: return false;
  }
}

}  // namespace

bool WorldImpl::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastResult& result,
                        uint32_t layerMask) {
  const float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(length)) return false;
  SyncTransforms();
  const btScalar reach = std::min(maxDistance, kMaxRayDistance);
  const btVector3 from = ToBt(origin);
  const btVector3 unit = ToBt(direction / length);
  const btVector3 to = from + unit * reach;

  // Bullet's broadphase finds the candidates; the hit itself is computed exactly, since Bullet's own
  // ray test against convex shapes stops about a centimetre short of the surface.
  struct Candidates : btBroadphaseRayCallback {
    Candidates(WorldImpl& worldImpl, const btVector3& rayFrom, const btVector3& rayUnit, btScalar rayReach,
               uint32_t mask)
        : impl(worldImpl), start(rayFrom), way(rayUnit), best(rayReach), layers(mask) {
      for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = way[i] == 0 ? BT_LARGE_FLOAT : 1 / way[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
      }
      m_lambda_max = rayReach;
    }
    bool process(const btBroadphaseProxy* proxy) override {
      if (!(proxy->m_collisionFilterGroup & kMaskRay) || !(proxy->m_collisionFilterMask & kGroupRay)) return true;
      impl.PartsOf(static_cast<const btCollisionObject*>(proxy->m_clientObject), impl.partsA_);
      for (const Part& part : impl.partsA_) {
        if (part.proxy->trigger || !((layers >> part.proxy->collider->Layer()) & 1u)) continue;
        const btVector3 localOrigin = part.world.invXform(start);
        const btVector3 localWay = part.world.getBasis().transpose() * way;
        btScalar distance = 0;
        btVector3 normal(0, 0, 0);
        if (!RayEntersShape(*part.shape, localOrigin, localWay, best, distance, normal)) continue;
        // Equal distances keep the collider that joined the world first, whatever the tree order.
        if (hit && distance == best && part.proxy->serial > hit->serial) continue;
        best = distance;
        hit = part.proxy;
        hitNormal = part.world.getBasis() * normal;
      }
      return true;
    }
    WorldImpl& impl;
    btVector3 start, way;
    btScalar best;
    uint32_t layers;
    ColliderProxy* hit = nullptr;
    btVector3 hitNormal{0, 0, 0};
  } candidates(*this, from, unit, reach, layerMask);
  broadphase_.rayTest(from, to, candidates);
  if (!candidates.hit) return false;
  result.point = from + unit * candidates.best;
  result.normal = candidates.hitNormal.normalized();
  result.distance = candidates.best;
  result.proxy = candidates.hit;
  return true;
}

void WorldImpl::ObjectRemoved(SceneObject& object) {
  // Teardown hooks have normally taken everything out already; this catches what they could not.
  for (const auto& component : object.Components()) {
    if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->proxy_)
      RemoveCollider(*collider);
    if (auto* body = dynamic_cast<RigidBody*>(component.get()); body && body->proxy_) RemoveBody(*body);
  }
}

}  // namespace engine::detail
