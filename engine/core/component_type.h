// ComponentType: what the engine knows of one component class: its code name (as written in scene
// files), which hooks it overrides, how to make one, how to copy its declared fields and how to check
// their rules.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_rules.h"
#include "engine/core/fields.h"

namespace engine {

struct ComponentType {
  /// Code name; classes registered for scene files carry the name they are written under.
  std::string name;
  /// HookBits of the hooks the class overrides.
  uint32_t hooks = 0;
  Component* (*create)() = nullptr;
  /// Copies the declared fields (Instantiate); absent for classes without declared fields.
  void (*copyFields)(const Component& from, Component& to, const RefRemap& remap) = nullptr;
  /// Checks the rules of the declared fields under the type's name, putting broken values back to
  /// their defaults, and lists the faults, unset required references included (field_rules.h);
  /// absent for classes without declared fields.
  std::vector<FieldFault> (*checkFields)(Component& component) = nullptr;

  template <class T>
  static const ComponentType& Of();
  /// Renames the type of T (content registration gives it its scene-file name).
  template <class T>
  static void SetName(std::string name) {
    Mutable<T>().name = std::move(name);
  }

 private:
  template <class T>
  static ComponentType& Mutable();
};

/// Readable name of a C++ type ("Canvas", "engine::FkOffset").
std::string DemangledName(const std::type_info& info);

namespace detail {
// A class overrides a hook when &Probe::Hook no longer names Component's own member. The probe derives
// from T so that protected overrides can be named; final classes (which cannot be derived from) are
// listed for every hook.
template <class T>
struct HookProbe : T {
  static constexpr uint32_t Mask() {
    using Plain = void (Component::*)();
    uint32_t mask = 0;
    if (!std::is_same_v<decltype(&HookProbe::OnFirstFrame), Plain>) mask |= kHookFirstFrame;
    if (!std::is_same_v<decltype(&HookProbe::OnFrame), Plain>) mask |= kHookFrame;
    if (!std::is_same_v<decltype(&HookProbe::OnLateFrame), Plain>) mask |= kHookLateFrame;
    if (!std::is_same_v<decltype(&HookProbe::OnPhysicsStep), Plain>) mask |= kHookPhysicsStep;
    if (!std::is_same_v<decltype(&HookProbe::OnTriggerContact), void (Component::*)(Collider&)>)
      mask |= kHookTriggerContact;
    if (!std::is_same_v<decltype(&HookProbe::OnGui), Plain>) mask |= kHookGui;
    return mask;
  }
};

template <class T>
constexpr uint32_t HookMask() {
  if constexpr (std::is_final_v<T>) {
    return ~0u;
  } else {
    return HookProbe<T>::Mask();
  }
}
}  // namespace detail

template <class T>
ComponentType& ComponentType::Mutable() {
  static ComponentType type = [] {
    ComponentType t;
    t.name = DemangledName(typeid(T));
    t.hooks = detail::HookMask<T>();
    if constexpr (std::is_default_constructible_v<T>) {
      t.create = []() -> Component* { return new T(); };
    }
    if constexpr (DeclaresFields<T, FieldCopier>) {
      t.copyFields = [](const Component& from, Component& to, const RefRemap& remap) {
        FieldCopier(remap).Copy(static_cast<const T&>(from), static_cast<T&>(to));
      };
    }
    if constexpr (DeclaresFields<T, detail::RuleChecker<T>>) {
      t.checkFields = [](Component& component) {
        return CheckFields(static_cast<T&>(component), component.Type().name);
      };
    }
    return t;
  }();
  return type;
}

template <class T>
const ComponentType& ComponentType::Of() {
  return Mutable<T>();
}

}  // namespace engine
