// Runtime: owns the scene objects, the scenes and the routines, and runs the frame loop. One frame,
// in this order:
//   1. input: queued platform events become this frame's input state;
//   2. OnFirstFrame of components that became active and have not started (creation order);
//   3. physics: scaled game time accumulates; per whole fixed step: OnPhysicsStep hooks, the world
//      steps, OnTriggerContact for contacts that began, routines waiting for a physics step resume;
//   4. UI event dispatch; 5. OnFrame hooks; 6. routines waiting for a frame, seconds or a condition;
//   7. animators, OnLateFrame hooks, the camera brain; 8. render, OnGui hooks;
//   9. destroyed objects are removed; scene loads and unloads advance; end-of-frame systems (store).
// Within one hook kind components run in creation order (a scene file's order).
//
// Lifecycle: OnCreate and OnEnable run when a component is added to an active object (or when its
// object first becomes active; inside a creation batch, when the batch closes); OnDisable when it or
// its object is switched off; OnDestroy when it is removed, if OnCreate ran.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

namespace engine {

class Collider;
class RoutineScheduler;

/// A part of the engine (physics, UI, rendering, the store) that the frame loop calls at its stages.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  /// Step 3, once per fixed step, after the physics-step hooks: step the world, dispatch contacts.
  virtual void PhysicsStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
  /// Step 4.
  virtual void DispatchUi() {}
  /// Step 7, before the late-frame hooks.
  virtual void EvaluateAnimation() {}
  /// Step 7, after the late-frame hooks.
  virtual void AfterLateFrame() {}
  /// Step 8, before the GUI hooks.
  virtual void Render() {}
  /// Step 9, after removals and scene operations.
  virtual void EndOfFrame() {}
  /// A scene object is about to be removed (release bodies, meshes...).
  virtual void OnObjectRemoved(SceneObject& object) { (void)object; }
  /// The frames stop (`paused`: the app is hidden or in the background, and may be ended there
  /// without warning) or go on again; after OnApplicationPause's subscribers. Write what waits now.
  virtual void ApplicationPaused(bool paused) { (void)paused; }
  /// The game's window or page lost (`focused` false) or regained the keyboard focus; after
  /// OnApplicationFocus's subscribers. A player who looks away may close the game from there.
  virtual void ApplicationFocused(bool focused) { (void)focused; }
  /// The last frame has run and the app is about to end; after OnApplicationQuit's subscribers.
  virtual void ApplicationQuitting() {}
};

struct RuntimeSettings {
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
};

class Runtime {
 public:
  explicit Runtime(RuntimeSettings settings = {});
  /// Destroys every object (OnDisable, OnDestroy) and every routine.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The runtime of this process (the latest constructed that still lives), or nullptr.
  static Runtime* Current();

  SceneManager& Scenes() { return *scenes_; }
  RoutineScheduler& Routines() { return *routines_; }

  /// Runs one frame; realDeltaSeconds is the measured (or scripted) real frame time.
  void Frame(float realDeltaSeconds);
  uint64_t FrameCount() const { return frame_; }

  /// The platform stops the frames (true: hidden, minimised, in the background) or starts them again
  /// (false). Raises OnApplicationPause, then tells every system; a repeated state does nothing.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return paused_; }
  /// Raised with true when the frames stop and false when they go on. A phone may end a paused app
  /// without another word: subscribers write what they keep back (a save waiting for its cool-down).
  Event<bool> OnApplicationPause;

  /// The platform reports that the window (or page) lost (false) or regained (true) the focus. Raises
  /// OnApplicationFocus, then tells every system; a repeated state does nothing.
  void SetApplicationFocused(bool focused);
  bool ApplicationFocused() const { return focused_; }
  /// Raised with false when the focus goes elsewhere and true when it comes back; subscribers write
  /// what they keep back, as for a pause, since the player may end the game from another window.
  Event<bool> OnApplicationFocus;

  /// The executable ends the frames for good (end of its run, window closed, SIGINT or SIGTERM).
  /// Raises OnApplicationQuit, then tells every system; only the first call does anything.
  void NotifyApplicationQuit();
  bool ApplicationQuitting() const { return quitting_; }
  /// Raised once when the frames end for good: subscribers write what they keep back.
  Event<> OnApplicationQuit;

  /// Registers a frame system; the runtime does not own it. Systems run in registration order.
  void AddSystem(FrameSystem& system);
  void RemoveSystem(FrameSystem& system);
  /// Registers a system and hands it to the runtime, which destroys it after every object has been
  /// removed (components may still reach it from their teardown hooks). Returns the system.
  FrameSystem& AdoptSystem(std::unique_ptr<FrameSystem> system);
  /// The first registered system of class T, or nullptr.
  template <class T>
  T* FindSystem() const {
    // Systems come and go at start-up and teardown, and are asked for many times a frame (physics
    // by each mover's ray): the answer is kept per class while this runtime's list stays as it was.
    struct Kept {
      uint64_t systemsVersion = 0;
      T* found = nullptr;
    };
    thread_local Kept kept;
    if (kept.systemsVersion == systemsVersion_) return kept.found;
    T* found = nullptr;
    for (FrameSystem* system : systems_)
      if ((found = dynamic_cast<T*>(system))) break;
    kept = {systemsVersion_, found};
    return found;
  }

  /// A new active object at the top of a scene (the active scene by default).
  SceneObject& CreateObject(std::string name, Scene* scene = nullptr);
  /// A copy of an object tree with its declared fields; references into the tree point at the copy.
  /// The copy goes under `parent` (keeping its local placement) or to the top of the active scene.
  SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
  SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                           Transform* parent = nullptr);
  /// Marks for removal at the end of the frame; children go with their parent.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  /// Moves a top-level object (with its children) to the preserved scene so that loads keep it.
  void PreserveAcrossLoads(SceneObject& object);

  /// While a batch is open, added components wait; closing the outermost batch runs their OnCreate
  /// and OnEnable in creation order (so a whole scene or copy is built before any of it wakes).
  class CreationBatch {
   public:
    explicit CreationBatch(Runtime& runtime) : runtime_(runtime) { ++runtime_.batchDepth_; }
    ~CreationBatch() { runtime_.EndBatch(); }
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

   private:
    Runtime& runtime_;
  };

  /// Live objects in creation order (destroyed ones until their removal included).
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
  /// First active object with the tag, or nullptr.
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  /// An active top-level object by name, or a path from it ("Canvas/Score").
  SceneObject* Find(std::string_view path) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (object->IsDestroyPending() || (!includeInactive && !object->ActiveInHierarchy())) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
      if (object->IsDestroyPending() || (!includeInactive && !object->ActiveInHierarchy())) continue;
      for (T* component : object->GetComponents<T>()) found.push_back(component);
    }
    return found;
  }

  /// Engine systems deliver trigger contacts through this (the hook itself is protected).
  void CallTriggerContact(Component& component, Collider& other);

 private:
  friend class SceneObject;
  friend class Component;
  friend class SceneManager;
  friend class Transform;

  void EndBatch();
  void Attach(Component& component);
  void Awaken(Component& component);
  void Activate(SceneObject& object);    // the subtree became active in the hierarchy
  void Deactivate(SceneObject& object);  // the subtree became inactive
  void ComponentEnabledChanged(Component& component);
  void Reparented(SceneObject& object);
  void UpdateActive(SceneObject& object, bool parentActive);
  void MoveToScene(SceneObject& object, Scene& scene);
  void RemoveDestroyed();
  /// Lists or unlists the component for its hooks as it starts or stops getting them (started and
  /// enabled); called at once after every change of either flag.
  void UpdateHooked(Component& component);
  void RunHook(uint32_t bit, void (Component::*hook)());
  void RunFirstFrameHooks();
  void RunGuiHooks();
  SceneObject& CloneTree(const SceneObject& original, Transform* parent, RefRemap& remap,
                         std::vector<std::pair<const Component*, Component*>>& pairs);

  RuntimeSettings settings_;
  Runtime* previous_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  // Per hook the loop runs (physics step, frame, late frame, GUI), the components that get it now:
  // those whose class overrides it that have started and are enabled on an active object, in creation
  // order. Most of a level's things are switched off behind the runner or not yet shown, so a pass
  // walks only these instead of looking at every component that has the hook.
  struct HookEntry {
    uint64_t creationOrder;
    Component* component;
  };
  struct HookList {
    std::vector<HookEntry> entries;
    uint64_t changes = 0;  // counts entries coming and going, so a pass knows when to find its place
  };
  HookList hookLists_[4];
  std::vector<Component*> pendingStart_;
  std::vector<Component*> batchQueue_;
  int batchDepth_ = 0;
  bool destroyQueued_ = false;
  uint64_t nextCreationOrder_ = 1;
  uint64_t frame_ = 0;
  bool paused_ = false;
  bool focused_ = true;
  bool quitting_ = false;
  double accumulator_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  std::vector<FrameSystem*> systems_;
  // Changes with every change of systems_, and no two runtimes share one, so an answer kept for
  // one list is never taken for another.
  uint64_t systemsVersion_ = 0;
  void SystemsChanged();
  std::vector<std::unique_ptr<FrameSystem>> ownedSystems_;  // destroyed last, newest first
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<RoutineScheduler> routines_;
};

}  // namespace engine
