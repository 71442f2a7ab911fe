// ComponentCast: dynamic_cast for components, with the answer kept for each class of object. A
// dynamic_cast that fails walks the object's bases comparing type names as strings, and components
// are looked up by class many times a frame (physics looks for a body on every parent of a moved
// collider), so what a cast gives for one most-derived class is worked out once per thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

class Component;

namespace detail {

/// Per class asked for: for each most-derived class met, where its T sits from the start of the
/// object, or that it has none. An empty slot has no type.
struct CastMemo {
  static constexpr size_t kSlots = 128;  // above the game's count of component classes
  /// Slots looked at for one class: past them, a full or crowded memo asks the long way at once
  /// instead of going round every slot first.
  static constexpr size_t kProbes = 8;
  struct Slot {
    const std::type_info* type = nullptr;
    std::intptr_t offset = 0;
    bool found = false;
  };
  std::array<Slot, kSlots> slots{};
};

}  // namespace detail

/// `dynamic_cast<T*>(component)`, the same answer for any component (nullptr gives nullptr).
template <class T, class C>
T* ComponentCast(C* component) {
  if (!component) return nullptr;
  // The place of a base (or an interface) in an object is fixed by the object's most-derived class,
  // so a slot holds for every object of that class.
  thread_local detail::CastMemo memo;
  const std::type_info* type = &typeid(*component);
  size_t index = (reinterpret_cast<std::uintptr_t>(type) >> 4) % detail::CastMemo::kSlots;
  for (size_t probe = 0; probe < detail::CastMemo::kProbes; ++probe) {
    detail::CastMemo::Slot& slot = memo.slots[index];
    if (slot.type == type)
      return slot.found ? reinterpret_cast<T*>(reinterpret_cast<std::intptr_t>(component) + slot.offset) : nullptr;
    if (!slot.type) {
      T* cast = dynamic_cast<T*>(component);
      slot.type = type;
      slot.found = cast != nullptr;
      slot.offset = cast ? reinterpret_cast<std::intptr_t>(cast) - reinterpret_cast<std::intptr_t>(component) : 0;
      return cast;
    }
    index = (index + 1) % detail::CastMemo::kSlots;
  }
  // No room near its slot: asked the long way.
  return dynamic_cast<T*>(component);
}

}  // namespace engine
