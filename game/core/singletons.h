// Component singleton bases: one globally reachable component per class. SingletonBehaviour keeps the
// newest (destroying the older component), MonoSingletoneBehaviour keeps the first and lets later ones
// live on unregistered, MonoSingletons keeps the first and has no set-up hooks. A registered component
// that has been destroyed reads as none.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

/// Forgets every registered singleton instance, as in a fresh process (between test runs).
void ForgetAllSingletons();

namespace singleton_detail {
/// A registered instance that ForgetAllSingletons() reaches: listed while it exists.
class Forgettable {
 public:
  Forgettable(const Forgettable&) = delete;
  Forgettable& operator=(const Forgettable&) = delete;
  virtual void Forget() = 0;

 protected:
  Forgettable();
  ~Forgettable();
};
}  // namespace singleton_detail

/// The reference a singleton keeps to its registered component; ForgetAllSingletons() clears it.
template <class T>
class InstanceRef final : public engine::Ref<T>, singleton_detail::Forgettable {
 public:
  using engine::Ref<T>::operator=;
  void Forget() override { this->Reset(); }
};

/// What the two set-up singleton bases share: the registered instance and the two set-up hooks.
template <class T>
class SingletonWithSetUp : public engine::Component {
 public:
  /// The registered component, or nullptr (also once it has been destroyed).
  static T* Instance() { return instance_.Get(); }

 protected:
  /// Set-up at creation; only overrides run.
  virtual void Init() {}
  /// Set-up at the first frame, when everything created together with this component is registered.
  virtual void InitStart() {}
  void OnFirstFrame() override { InitStart(); }

  static inline InstanceRef<T> instance_;
};

/// Newest wins: a second component of class T destroys the first at its creation.
template <class T>
class SingletonBehaviour : public SingletonWithSetUp<T> {
 protected:
  void OnCreate() override {
    if (T* older = this->instance_.Get()) engine::Destroy(*older);
    this->instance_ = engine::Ref<T>(static_cast<T*>(this));
    this->Init();
  }
};

/// First wins: later components of class T live on unregistered (and still run their set-up).
template <class T>
class MonoSingletoneBehaviour : public SingletonWithSetUp<T> {
 protected:
  void OnCreate() override {
    if (!this->instance_) this->instance_ = engine::Ref<T>(static_cast<T*>(this));
    this->Init();
  }
};

/// First wins, no set-up hooks; reading the instance while there is none says so in the debug log.
template <class T>
class MonoSingletons : public engine::Component {
 public:
  static T* Instance() {
    T* instance = instance_.Get();
    if (!instance) engine::Log::Debug(engine::DemangledName(typeid(T)) + " MonoSingletons is null");
    return instance;
  }

 protected:
  void OnCreate() override {
    if (!instance_) instance_ = engine::Ref<T>(static_cast<T*>(this));
  }

 private:
  static inline InstanceRef<T> instance_;
};

/// First-wins registration for components that carry no singleton base (GameC, LevelsController,
/// SaveLoadSystem, InputSystem): call Register(this) from the creation hook.
template <class T>
class FirstWinsInstance {
 public:
  T* Get() const { return instance_.Get(); }
  /// Registers the component unless a live one is registered already; true when it was registered.
  bool Register(T* component) {
    if (instance_) return false;
    instance_ = engine::Ref<T>(component);
    return true;
  }

 private:
  InstanceRef<T> instance_;
};
