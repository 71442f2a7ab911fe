/*
 * Wakes, switches, copies and removes components, and drives them once per frame together with the
 * registered systems. Each component moves through a few flags (queued_, created_, enabledHook_,
 * started_), which Attach, Awaken and UpdateActive advance and RunFirstFrameHooks completes.
 * UpdateHooked turns those flags into sorted lists, and RunHook walks them. Destruction has two
 * stages: Destroy only marks, and RemoveDestroyed later runs the teardown hooks and frees memory,
 * so raw pointers stay usable until then. Hooks may call back into almost any of this, so flags
 * are set before the hook they guard is called, and loops are written to survive changes to their
 * lists.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>

#include "engine/core/assert.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Each runtime keeps the value it replaced in previous_ and puts it back when it ends, so nested
// runtimes must end in the reverse order of their construction.
Runtime* current = nullptr;

// Hands out the versions of the runtimes' system lists; tests may run runtimes on several threads.
std::atomic<uint64_t> lastSystemsVersion{0};

// The hooks the loop runs over a list, in the order of Runtime::hookLists_. First frames go by
// their own queue and trigger contacts by the physics world's contacts.
constexpr uint32_t kListedHooks[] = {kHookPhysicsStep, kHookFrame, kHookLateFrame, kHookGui};

// The indexes must match the order of kListedHooks. Any other bit falls through to 3, the GUI
// list, so a newly listed hook needs its own case here and a larger hookLists_.
int HookIndex(uint32_t bit) {
  switch (bit) {
    case kHookPhysicsStep: return 0;
    case kHookFrame: return 1;
    case kHookLateFrame: return 2;
    default: return 3;  // kHookGui
  }
}

// Fixed steps that come out within this of a whole step still count, so exact multiples of the
// step are not lost to rounding.
constexpr double kStepEpsilon = 1e-9;

}  // namespace

// previous_ is read in the initialiser list, before the body overwrites current. Time and Input
// are global state, so constructing a second runtime resets them for the first one too.
Runtime::Runtime(RuntimeSettings settings)
    : settings_(settings),
      previous_(current),
      scenes_(std::make_unique<SceneManager>(*this)),
      routines_(std::make_unique<RoutineScheduler>()) {
  current = this;
  // Moves the version off 0, the value an empty FindSystem cache starts with. Without this, the
  // first lookup on a runtime with no version yet would look like a cache hit.
  SystemsChanged();
  Time::Reset();
  Time::fixedDeltaTime = settings_.fixedDeltaTime;
  Time::maximumDeltaTime = settings_.maximumDeltaTime;
  Input::Reset();
}

// The order matters: objects go first because their teardown hooks may still use systems, routines
// and Current(). The adopted systems follow, then the schedulers, and current is restored last.
Runtime::~Runtime() {
  scenes_->UnloadAll();
  // Destroy only marks and runs no hooks, so objects_ does not change under this loop.
  for (const auto& object : objects_)
    if (!object->IsDestroyPending()) Destroy(*object);
  RemoveDestroyed();
  while (!ownedSystems_.empty()) {
    // Unregistered before it is deleted, so systems_ does not hold a pointer to a dead system
    // while the remaining ones are torn down.
    RemoveSystem(*ownedSystems_.back());
    ownedSystems_.pop_back();
  }
  routines_.reset();
  scenes_.reset();
  if (current == this) current = previous_;
}

Runtime* Runtime::Current() { return current; }

// The counter is incremented before it is read, so the first version handed out is 1 and 0 stays
// free to mean "nothing cached".
void Runtime::SystemsChanged() { systemsVersion_ = ++lastSystemsVersion; }

void Runtime::AddSystem(FrameSystem& system) {
  systems_.push_back(&system);
  SystemsChanged();
}

// Takes out every entry for this system, and does nothing to the list if it was not registered. It
// does not delete the system, even an adopted one.
void Runtime::RemoveSystem(FrameSystem& system) {
  std::erase(systems_, &system);
  SystemsChanged();
}

FrameSystem& Runtime::AdoptSystem(std::unique_ptr<FrameSystem> system) {
  ENGINE_ASSERT(system, "Runtime::AdoptSystem(): the system is null");
  FrameSystem& ref = *system;
  // Moving the pointer does not move the system, so ref stays valid for the registration and for
  // the caller.
  ownedSystems_.push_back(std::move(system));
  AddSystem(ref);
  return ref;
}

// ---- objects -------------------------------------------------------------------------------------

SceneObject& Runtime::CreateObject(std::string name, Scene* scene) {
  Scene& target = scene ? *scene : scenes_->ActiveScene();
  std::unique_ptr<SceneObject> object(new SceneObject(*this, target, std::move(name)));
  SceneObject& ref = *object;
  // objects_ holds pointers, so the reference returned below survives later growth of the vector.
  objects_.push_back(std::move(object));
  // The transform is part of the object from the start and has no hooks.
  auto transform = std::unique_ptr<Transform>(new Transform());
  transform->owner_ = &ref;
  transform->type_ = &ComponentType::Of<Transform>();
  transform->creationOrder_ = nextCreationOrder_++;
  // Marked as created and started by hand, because the transform skips Attach. Awaken then neither
  // calls OnCreate on it nor queues it for a first frame.
  transform->created_ = true;
  transform->started_ = true;
  ref.transform_ = transform.get();
  ref.components_.push_back(std::move(transform));
  return ref;
}

// Gives a new component its place in the creation order, then wakes it, queues it for the open
// batch, or, on an inactive object, leaves it for UpdateActive to wake later.
void Runtime::Attach(Component& component) {
  component.creationOrder_ = nextCreationOrder_++;
  // Only hooks that RunHook walks are kept. A component whose class has none of them gets 0, and
  // UpdateHooked then never lists it.
  component.listedHooks_ = component.type_->hooks & (kHookPhysicsStep | kHookFrame | kHookLateFrame | kHookGui);
  if (batchDepth_ > 0) {
    component.queued_ = true;
    batchQueue_.push_back(&component);
  } else if (component.owner_->activeInHierarchy_) {
    Awaken(component);
  }
}

void Runtime::EndBatch() {
  ENGINE_ASSERT(batchDepth_ > 0, "Runtime::EndBatch(): no creation batch is open");
  if (--batchDepth_ > 0) return;
  // Taken into a local first: the hooks below may open a batch of their own, which would refill
  // and close batchQueue_ while it was being walked.
  std::vector<Component*> queue = std::move(batchQueue_);
  batchQueue_.clear();
  // All marks are cleared before anything wakes, since Awaken ignores queued components. One
  // component's OnCreate can therefore enable another from the same batch, and that one wakes at
  // once; its own turn below then changes nothing.
  for (Component* component : queue) component->queued_ = false;
  for (Component* component : queue)
    if (!component->IsDestroyPending() && component->owner_->activeInHierarchy_) Awaken(*component);
}

// Brings a component as far forward as its flags allow. Calling it again is harmless: created_ and
// enabledHook_ stop each hook from repeating, so callers need not know how far the component has
// come.
void Runtime::Awaken(Component& component) {
  if (component.queued_ || component.IsDestroyPending()) return;
  if (!component.created_) {
    component.created_ = true;
    component.OnCreate();
  }
  // Tested after OnCreate on purpose, because that hook may have disabled the component, switched
  // off its object or destroyed it.
  if (component.enabled_ && component.owner_->activeInHierarchy_ && !component.enabledHook_ &&
      !component.IsDestroyPending()) {
    component.enabledHook_ = true;
    // Lists a component that is being switched back on. On a first wake started_ is still false,
    // so nothing is listed yet.
    UpdateHooked(component);
    component.OnEnable();
    if (!component.started_) {
      if (component.type_->hooks & kHookFirstFrame) {
        // A component switched off and on before its first frame lands here twice.
        // RunFirstFrameHooks drops the second entry because started_ is set by then.
        pendingStart_.push_back(&component);
      } else {
        component.started_ = true;
        // OnEnable may have switched the component off again. UpdateHooked looks at both flags, so
        // it is not listed in that case.
        UpdateHooked(component);
      }
    }
  }
}

// Changes on a queued component or an inactive object need no work now, because Awaken reads
// enabled_ when the component's turn comes. OnDisable runs only if a matching OnEnable came before
// it.
void Runtime::ComponentEnabledChanged(Component& component) {
  if (component.queued_ || !component.owner_->activeInHierarchy_ || component.IsDestroyPending()) return;
  if (component.enabled_) {
    Awaken(component);
  } else if (component.enabledHook_) {
    component.enabledHook_ = false;
    UpdateHooked(component);
    component.OnDisable();
  }
}

// Recomputes activity down the tree: an object is active when its own switch and its parent's
// state are both on. Hooks run only where the result changed, but the walk goes on into all
// children.
void Runtime::UpdateActive(SceneObject& object, bool parentActive) {
  const bool active = parentActive && object.activeSelf_;
  if (active != object.activeInHierarchy_) {
    // Stored before the hooks run, because Awaken refuses to enable components of an object that
    // is not marked active.
    object.activeInHierarchy_ = active;
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component& component = *object.components_[i];
      if (active) {
        Awaken(component);
      } else {
        if (component.enabledHook_) {
          component.enabledHook_ = false;
          UpdateHooked(component);
          component.OnDisable();
        }
        // Routines end when their object is switched off, as players of common engines expect.
        routines_->StopAll(component.Id());
      }
    }
  }
  // Walks a copy, since a hook may reparent or add children. The call below passes the stored flag
  // and not the local one, because a hook may also have switched this object again.
  std::vector<Transform*> children = object.transform_->Children();
  for (Transform* child : children) UpdateActive(child->Owner(), object.activeInHierarchy_);
}

// The scene is settled before activity, so hooks run by UpdateActive already see the new scene. A
// top-level object counts as having an active parent.
void Runtime::Reparented(SceneObject& object) {
  const Transform* parent = object.transform_->Parent();
  if (parent && &parent->Owner().GetScene() != &object.GetScene()) MoveToScene(object, parent->Owner().GetScene());
  UpdateActive(object, parent ? parent->Owner().activeInHierarchy_ : true);
}

void Runtime::MoveToScene(SceneObject& object, Scene& scene) {
  object.scene_ = &scene;
  for (Transform* child : object.transform_->Children()) MoveToScene(child->Owner(), scene);
}

void Runtime::PreserveAcrossLoads(SceneObject& object) {
  // Only a whole tree can move: preserving a child preserves its top-level object.
  SceneObject* root = &object;
  while (root->transform_->Parent()) root = &root->transform_->Parent()->Owner();
  MoveToScene(*root, scenes_->PreservedScene());
}

// Marks the whole subtree and runs no hooks. Marking the object before descending makes a repeated
// call return at once, and the marks on components stop Awaken from waking them.
void Runtime::Destroy(SceneObject& object) {
  if (object.IsDestroyPending()) return;
  object.MarkDestroyPending();
  for (auto& component : object.components_) component->MarkDestroyPending();
  for (Transform* child : object.transform_->Children()) Destroy(child->Owner());
  destroyQueued_ = true;
}

void Runtime::Destroy(Component& component) {
  if (&component == component.owner_->transform_) {
    Log::Warning("Destroy(): a transform cannot be destroyed on its own; destroy its object", component.owner_);
    return;
  }
  component.MarkDestroyPending();
  destroyQueued_ = true;
}

// Works in three stages: run all teardown hooks, drop outside pointers to the dead components,
// then free the memory. Freeing earlier would leave hooks, routines and systems looking at deleted
// objects.
void Runtime::RemoveDestroyed() {
  if (!destroyQueued_) return;
  // Teardown hooks first; they may destroy more, which joins this removal.
  std::vector<Component*> tornDown;
  while (destroyQueued_) {
    // Cleared before the pass so that a Destroy call from a hook sets it again. If the fifth
    // object's OnDestroy destroys the second, this pass has already gone by it and the next one
    // tears it down.
    destroyQueued_ = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
      SceneObject& object = *objects_[i];
      for (size_t c = 0; c < object.components_.size(); ++c) {
        Component& component = *object.components_[c];
        // tornDown_ keeps later passes from running the hooks of the same component twice.
        if (!component.IsDestroyPending() || component.tornDown_) continue;
        component.tornDown_ = true;
        tornDown.push_back(&component);
        if (component.enabledHook_) {
          component.enabledHook_ = false;
          UpdateHooked(component);
          component.OnDisable();
        }
        if (component.created_) component.OnDestroy();
      }
    }
  }
  // Done once all hooks have run and while the components still exist, because Id() is read from
  // each of them.
  for (Component* component : tornDown) routines_->ReleaseHost(component->Id());
  // A component torn down has been switched off, which took it out of the hook lists.
  std::erase_if(pendingStart_, [](Component* component) { return component->IsDestroyPending(); });
  // Both queues hold raw pointers, so the dead must leave them before the memory is freed below.
  std::erase_if(batchQueue_, [](Component* component) { return component->IsDestroyPending(); });

  for (const auto& object : objects_) {
    if (object->IsDestroyPending()) {
      // Systems are told while the object and its components are still whole, so they can look up
      // what they hold for it.
      for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectRemoved(*object);
      Transform* parent = object->transform_->Parent();
      // Only a surviving parent has to forget the child; a parent that is also going is freed with
      // its list.
      if (parent && !parent->Owner().IsDestroyPending()) std::erase(parent->children_, object->transform_);
    } else {
      std::erase_if(object->components_, [](const std::unique_ptr<Component>& c) { return c->IsDestroyPending(); });
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& object) { return object->IsDestroyPending(); });
}

SceneObject* Runtime::FindWithTag(std::string_view tag) const {
  for (const auto& object : objects_)
    if (!object->IsDestroyPending() && object->activeInHierarchy_ && object->CompareTag(tag)) return object.get();
  return nullptr;
}

std::vector<SceneObject*> Runtime::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  for (const auto& object : objects_)
    if (!object->IsDestroyPending() && object->activeInHierarchy_ && object->CompareTag(tag))
      found.push_back(object.get());
  return found;
}

// For "Canvas/Score" the root name is "Canvas" and the rest, "Score", is looked up below it.
// Without a slash, substr takes the whole path as the name. If several roots share the name, the
// next is tried when the rest is not found under one.
SceneObject* Runtime::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& object : objects_) {
    if (object->IsDestroyPending() || !object->activeInHierarchy_ || object->transform_->Parent() ||
        object->Name() != rootName)
      continue;
    if (slash == std::string_view::npos) return object.get();
    if (Transform* found = object->transform_->Find(path.substr(slash + 1))) return &found->Owner();
  }
  return nullptr;
}

// ---- copies --------------------------------------------------------------------------------------

SceneObject& Runtime::CloneTree(const SceneObject& original, Transform* parent, RefRemap& remap,
                                std::vector<std::pair<const Component*, Component*>>& pairs) {
  // Builds the copy parent first and fills remap and pairs, but leaves the declared fields to
  // Instantiate. It relies on the caller's open batch: components added here must not wake before
  // their fields are copied.
  Scene& scene = parent ? parent->Owner().GetScene() : scenes_->ActiveScene();
  SceneObject& copy = CreateObject(original.Name(), &scene);
  copy.tag_ = original.tag_;
  copy.activeSelf_ = original.activeSelf_;
  if (parent) {
    // Linked directly and not through Reparented, so no activity pass runs. The flag is therefore
    // worked out by hand below, from a parent whose own flag is already final.
    copy.transform_->parent_ = parent;
    parent->children_.push_back(copy.transform_);
  }
  copy.activeInHierarchy_ = copy.activeSelf_ && (!parent || parent->Owner().activeInHierarchy_);
  remap[original.Id()] = &copy;
  remap[original.transform_->Id()] = copy.transform_;
  pairs.emplace_back(original.transform_, copy.transform_);
  for (const auto& component : original.components_) {
    // CreateObject has already given the copy its transform, so adding the original's would make a
    // second one.
    if (component.get() == original.transform_ || component->IsDestroyPending()) continue;
    Component& made = copy.AddComponent(*component->type_);
    made.enabled_ = component->enabled_;
    remap[component->Id()] = &made;
    pairs.emplace_back(component.get(), &made);
  }
  for (Transform* child : original.transform_->Children())
    if (!child->Owner().IsDestroyPending()) CloneTree(child->Owner(), copy.transform_, remap, pairs);
  return copy;
}

// Two passes inside one batch: the whole tree is built, then the fields are copied, then closing
// the batch wakes the components.
SceneObject& Runtime::Instantiate(const SceneObject& original, Transform* parent) {
  SceneObject* copy;
  {
    CreationBatch batch(*this);
    RefRemap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    copy = &CloneTree(original, parent, remap, pairs);
    // Copying waits until remap is complete. A field that refers to an object later in the tree
    // could not be redirected to its copy if fields were copied while cloning.
    for (auto& [from, to] : pairs)
      if (from->type_->copyFields) from->type_->copyFields(*from, *to, remap);
    // Only the root is renamed: "Coin" becomes "Coin(Clone)", while its children keep their names,
    // so paths below the root still match.
    copy->name_ = original.Name() + "(Clone)";
    if (!parent) {
      // A top-level copy stands where the original stands in the world.
      copy->transform_->SetPosition(original.transform_->Position());
      copy->transform_->SetRotation(original.transform_->Rotation());
      copy->transform_->SetLocalScale(original.transform_->LossyScale());
    }
  }
  return *copy;
}

// The outer batch raises the depth to 1 and the inner Instantiate to 2, so closing the inner one
// wakes nothing. OnCreate and OnEnable therefore already see the position and rotation given here.
SceneObject& Runtime::Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                  Transform* parent) {
  SceneObject* copy;
  {
    CreationBatch batch(*this);
    copy = &Instantiate(original, parent);
    copy->transform_->SetPosition(position);
    copy->transform_->SetRotation(rotation);
  }
  return *copy;
}

// ---- the frame -----------------------------------------------------------------------------------

void Runtime::CallTriggerContact(Component& component, Collider& other) {
  // Contacts that begin before the component's first frame or while it is switched off are
  // dropped, not kept for later.
  if (component.started_ && component.enabledHook_) component.OnTriggerContact(other);
}

// Brings the hook lists in line with started_ and enabledHook_. It must be called after each
// change of either flag, or a pass would call a disabled component or miss an enabled one.
void Runtime::UpdateHooked(Component& component) {
  const bool hooked = component.started_ && component.enabledHook_ && component.listedHooks_ != 0;
  if (hooked == component.hooked_) return;
  component.hooked_ = hooked;
  const uint64_t order = component.creationOrder_;
  const auto before = [](const HookEntry& entry, uint64_t value) { return entry.creationOrder < value; };
  for (uint32_t bit : kListedHooks) {
    if (!(component.listedHooks_ & bit)) continue;
    HookList& list = hookLists_[HookIndex(bit)];
    // Tells a RunHook pass in progress on this list that its index may no longer be right.
    ++list.changes;
    std::vector<HookEntry>& entries = list.entries;
    if (hooked) {
      // A level's things wake in creation order, so most join at the end.
      if (entries.empty() || entries.back().creationOrder < order) {
        entries.push_back({order, &component});
      } else {
        entries.insert(std::lower_bound(entries.begin(), entries.end(), order, before), {order, &component});
      }
    } else {
      // Creation orders are unique and the list is sorted by them, so the binary search lands
      // exactly on this component's entry.
      const auto at = std::lower_bound(entries.begin(), entries.end(), order, before);
      ENGINE_ASSERT(at != entries.end() && at->component == &component,
                    "Runtime::UpdateHooked(): a component listed for a hook is missing from its list");
      entries.erase(at);
    }
  }
}

void Runtime::RunHook(uint32_t bit, void (Component::*hook)()) {
  HookList& list = hookLists_[HookIndex(bit)];
  // Components made during the pass wait for the next one; the others get the hook if they get it
  // when the pass comes to them, as components switched on or off by an earlier one's hook do.
  const uint64_t end = nextCreationOrder_;
  size_t i = 0;
  while (i < list.entries.size()) {
    // Copied, because the hook may grow the list and move its entries in memory.
    const HookEntry entry = list.entries[i];
    // The list is sorted by creation order, so everything after this entry is also too new for
    // this pass.
    if (entry.creationOrder >= end) break;
    const uint64_t changes = list.changes;
    (entry.component->*hook)();
    // Suppose the list holds 2, 5, 9 and the hook of 5 switches off 2. The list becomes 5, 9, and
    // a plain increment from index 1 to 2 would miss 9. Searching for the first order above 5
    // gives index 1, which is 9.
    if (list.changes == changes) {
      ++i;
    } else {
      // The hook switched components on or off: go on after this one, wherever it now stands.
      i = static_cast<size_t>(
          std::upper_bound(list.entries.begin(), list.entries.end(), entry.creationOrder,
                           [](uint64_t value, const HookEntry& e) { return value < e.creationOrder; }) -
          list.entries.begin());
    }
  }
}

void Runtime::RunFirstFrameHooks() {
  if (pendingStart_.empty()) return;
  // Emptied into a local, so components woken by an OnFirstFrame below collect in pendingStart_
  // and get their own first frame in the next frame.
  std::vector<Component*> pending = std::move(pendingStart_);
  pendingStart_.clear();
  // The queue is in order of waking, which differs from creation order when an older object is
  // switched on late.
  std::sort(pending.begin(), pending.end(),
            [](const Component* a, const Component* b) { return a->creationOrder_ < b->creationOrder_; });
  for (Component* component : pending) {
    if (component->started_ || component->IsDestroyPending()) continue;
    if (!component->enabledHook_) {
      pendingStart_.push_back(component);  // switched off again before its first frame
      continue;
    }
    // Set and listed before the hook runs, so a component that starts in this frame also gets this
    // frame's physics, frame and later hooks.
    component->started_ = true;
    UpdateHooked(*component);
    component->OnFirstFrame();
  }
}

void Runtime::SetApplicationPaused(bool paused) {
  if (paused == paused_) return;
  // Stored before anyone is told, so subscribers reading ApplicationPaused() see the new state and
  // a nested call with the same value returns at once.
  paused_ = paused;
  // The game first, so that what it writes into the store is on disk when the systems flush.
  OnApplicationPause.Raise(paused);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ApplicationPaused(paused);
}

void Runtime::SetApplicationFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  OnApplicationFocus.Raise(focused);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ApplicationFocused(focused);
}

void Runtime::NotifyApplicationQuit() {
  // quitting_ is not cleared again, so a subscriber that itself asks to quit cannot start a second
  // round.
  if (quitting_) return;
  quitting_ = true;
  OnApplicationQuit.Raise();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ApplicationQuitting();
}

void Runtime::Frame(float realDeltaSeconds) {
  ++frame_;
  Time::frameCount = frame_;
  // A hitch of 2 seconds counts as a third of a second with the default settings, and a negative
  // delta counts as 0. This also bounds the physics loop: at normal time scale and a step of 0.02,
  // one frame runs about 17 steps at most.
  const float unscaled = std::clamp(realDeltaSeconds, 0.0f, settings_.maximumDeltaTime);
  Time::unscaledDeltaTime = unscaled;
  Time::deltaTime = unscaled * Time::timeScale;
  // Time is summed in double and only cast to float for reading, so rounding errors do not pile up
  // over a long session.
  time_ += Time::deltaTime;
  unscaledTime_ += unscaled;
  Time::time = static_cast<float>(time_);
  Time::unscaledTime = static_cast<float>(unscaledTime_);
  Time::realtimeSinceStartup = static_cast<float>(unscaledTime_);
  // Set before any hook runs, because a routine started in OnFirstFrame may take the start of its
  // wait from this clock.
  routines_->SetClock(frame_, time_, unscaledTime_);

  // Systems are walked by index below: a hook run from inside one (a trigger contact that makes the
  // first animator) may adopt another system, and a reallocation must not strand an iterator.
  // 1. Input.
  Input::BeginFrame();
  // 2. First frames.
  RunFirstFrameHooks();
  // 3. Physics steps.
  accumulator_ += Time::deltaTime;
  const float frameDelta = Time::deltaTime;
  // A frame of 0.05 with a step of 0.02 runs two steps and carries 0.01 over to the next frame.
  // The step length is read anew each round, since a hook may change it, and the test for a
  // positive value keeps a step of 0 from looping forever.
  while (accumulator_ + kStepEpsilon >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0) {
    accumulator_ -= Time::fixedDeltaTime;
    Time::inFixedTimeStep = true;
    // Hooks and routines that read deltaTime inside a step get the step length; the frame's own
    // value is put back after each step.
    Time::deltaTime = Time::fixedDeltaTime;
    RunHook(kHookPhysicsStep, &Component::OnPhysicsStep);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(Time::fixedDeltaTime);
    // Counted before the waits are looked at, so a routine that began waiting before this step
    // finds a count above its waitStep.
    routines_->CountPhysicsStep();
    routines_->ResumePhysicsStepWaits();
    Time::inFixedTimeStep = false;
    Time::deltaTime = frameDelta;
  }
  // The tolerance can run a step slightly early, which leaves a tiny negative remainder. It is
  // dropped so that it does not carry into later frames.
  if (accumulator_ < 0) accumulator_ = 0;
  // 4. UI events.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->DispatchUi();
  // 5. Frame hooks.
  RunHook(kHookFrame, &Component::OnFrame);
  // 6. Routines.
  routines_->ResumeFrameWaits();
  // 7. Animation, late frame, cameras.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EvaluateAnimation();
  RunHook(kHookLateFrame, &Component::OnLateFrame);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateFrame();
  // 8. Render and immediate-mode GUI.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  RunHook(kHookGui, &Component::OnGui);
  // 9. Removals, scene operations, end of frame.
  RemoveDestroyed();
  scenes_->Advance(frame_);
  // Takes out whatever the scene operations marked for destruction, before systems end the frame.
  // It returns at once if nothing was queued.
  RemoveDestroyed();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
}

}  // namespace engine
