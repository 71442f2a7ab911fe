// Ref<T>: a non-owning handle to a scene object or component that compares equal to nullptr once its
// target has been removed (at the end of the frame in which it was destroyed). Game code holds other
// objects only through these.
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/assert.h"
#include "engine/core/object.h"

namespace engine {

namespace detail {
template <class T>
const Object* AsObject(const T* p) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return p;
  } else {
    // Interfaces (ILevelProvider, IDamageable) reach their component through the vtable.
    return dynamic_cast<const Object*>(p);
  }
}
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) {
      const Object* object = detail::AsObject(target);
      ENGINE_ASSERT(object, "Ref::Ref(): the target is not a scene object or component");
      id_ = object->Id();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : target_(other.Get()), id_(other.Get() ? other.Id() : ObjectId{}) {}

  /// The target, or nullptr when it was never set or has been removed.
  T* Get() const { return (id_ && Object::Resolve(id_)) ? target_ : nullptr; }
  T* operator->() const {
    T* target = Get();
    ENGINE_ASSERT(target, "Ref::operator->(): the target is none (never set, or destroyed)");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  ObjectId Id() const { return id_; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& ref, std::nullptr_t) { return ref.Get() == nullptr; }
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    return a.Get() == nullptr ? b.Get() == nullptr : a.Id() == b.Id();
  }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* target_ = nullptr;
  ObjectId id_;
};

/// The target of a ref cast to another class, or none.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& ref) {
  return Ref<To>(dynamic_cast<To*>(ref.Get()));
}

}  // namespace engine
