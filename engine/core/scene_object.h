// SceneObject: a named, tagged object of a scene with a transform, an active flag and components.
// Objects are created and destroyed through the Runtime (runtime.h); a destroyed object is removed at
// the end of the frame, after which every Ref to it reads as none.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/component_type.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
 public:
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  /// The object's own flag.
  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active: only then do its components get hooks.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Activating runs OnCreate (first time) and OnEnable of the components below that become
  /// active; deactivating runs OnDisable and stops their routines.
  void SetActive(bool active);

  Transform& GetTransform() { return *transform_; }
  const Transform& GetTransform() const { return *transform_; }
  Scene& GetScene() const { return *scene_; }
  Runtime& GetRuntime() const { return *runtime_; }
  /// Names from the top of the scene down to this object ("Player/Body/LegL").
  std::string Path() const;

  /// Adds a component of class T (default-constructed). Outside a creation batch its OnCreate and
  /// OnEnable run before this returns when the object is active in the hierarchy.
  template <class T>
  T& AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>(): T must be a component");
    auto component = std::make_unique<T>();
    T& ref = *component;
    Attach(std::move(component), ComponentType::Of<T>());
    return ref;
  }
  /// Adds a component made by its registered type (content loading).
  Component& AddComponent(const ComponentType& type);

  /// The first component of class T (or deriving from it, or implementing interface T), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (component->IsDestroyPending()) continue;
      if (T* match = ComponentCast<T>(component.get())) return match;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
      if (T* match = ComponentCast<T>(component.get()); match && !component->IsDestroyPending()) found.push_back(match);
    return found;
  }
  /// Depth-first from this object; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->Children())
      if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->Parent())
      if (T* found = t->Owner().GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Runtime;
  friend class Scene;
  SceneObject(Runtime& runtime, Scene& scene, std::string name);

  void Attach(std::unique_ptr<Component> component, const ComponentType& type);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (Transform* child : transform_->Children()) child->Owner().CollectInChildren(found, includeInactive);
  }

  Runtime* runtime_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // cached: activeSelf and every ancestor active
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

/// Destroys an object and its children at the end of the frame.
void Destroy(SceneObject& object);

}  // namespace engine
