/*
 * Builds and changes scene objects by pairing each local step with a call to the Runtime, which
 * applies activation and component attachment. Components join the owned list through Attach, and
 * activity is pushed down from the parent's cached flag.
 */
#include "engine/core/scene_object.h"

#include "engine/core/runtime.h"

namespace engine {

SceneObject::SceneObject(Runtime& runtime, Scene& scene, std::string name)
    : runtime_(&runtime), scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Components go before the object; the transform, added first, goes last.
  while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetActive(bool active) {
  // An unchanged flag stops here, so the Runtime is told only of real changes.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* parent = transform_->Parent();
  // A top-level object counts as having an active parent; below an inactive parent the new flag is
  // stored but the object stays inactive.
  runtime_->UpdateActive(*this, parent ? parent->Owner().activeInHierarchy_ : true);
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const Transform* t = transform_->Parent(); t; t = t->Parent()) path = t->Owner().Name() + "/" + path;
  return path;
}

Component& SceneObject::AddComponent(const ComponentType& type) {
  ENGINE_ASSERT(type.create, "SceneObject::AddComponent(): the component type cannot be default-constructed");
  std::unique_ptr<Component> component(type.create());
  Component& ref = *component;
  Attach(std::move(component), type);
  return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
  // Owner, type and list entry are set before the Runtime sees the component.
  component->owner_ = this;
  component->type_ = &type;
  Component& ref = *component;
  components_.push_back(std::move(component));
  runtime_->Attach(ref);
}

void Destroy(SceneObject& object) { object.GetRuntime().Destroy(object); }

}  // namespace engine
