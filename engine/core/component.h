// Component: the engine-managed part of a scene object that the frame loop calls through its hooks.
// Hook order within a frame and the lifecycle are written down in runtime.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component_cast.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;
class Runtime;
struct ComponentType;

/// Bit per hook kind; a component is listed for a hook only when its class overrides it.
enum HookBits : uint32_t {
  kHookFirstFrame = 1u << 0,
  kHookFrame = 1u << 1,
  kHookLateFrame = 1u << 2,
  kHookPhysicsStep = 1u << 3,
  kHookTriggerContact = 1u << 4,
  kHookGui = 1u << 5,
};

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;
  /// The class of this component as registered (code name, hooks, field declaration).
  const ComponentType& Type() const { return *type_; }

  /// The designer's enabled flag: a disabled component gets no hooks but keeps its routines.
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;

  /// Starts a routine on this component: it runs at once up to its first wait. A routine ends with
  /// its host (destroyed, or its object deactivated). On an inactive object nothing starts and the
  /// returned handle is empty, with a warning.
  RoutineHandle StartRoutine(Routine routine);
  /// Ends the routine at its current wait; an ended or empty handle is ignored.
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  /// The first component of class T (or implementing interface T) on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    return ComponentCast<T>(FindComponent([](const Component* c) { return ComponentCast<const T>(c) != nullptr; }));
  }

 protected:
  Component() = default;

  // Hooks, called by the runtime in the order documented in runtime.h.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnTriggerContact(Collider& other) { (void)other; }
  virtual void OnDestroy() {}
  virtual void OnGui() {}

 private:
  friend class SceneObject;
  friend class Runtime;

  // Non-template half of GetComponent<T>(), so that the template needs no SceneObject definition.
  Component* FindComponent(bool (*matches)(const Component*)) const;

  SceneObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  uint64_t creationOrder_ = 0;
  uint32_t listedHooks_ = 0;  // HookBits it is listed for with the runtime (none for a transform)
  bool enabled_ = true;
  bool created_ = false;      // OnCreate ran
  bool enabledHook_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;      // OnFirstFrame ran (or the class has none)
  bool queued_ = false;       // waiting for its creation batch to close
  bool tornDown_ = false;     // its removal hooks ran
  bool hooked_ = false;       // in the runtime's lists of the hooks it gets
};

/// Destroys a component at the end of the frame (its object stays).
void Destroy(Component& component);

}  // namespace engine
