// Field declarations: each class that has scene settings (or is saved as JSON) declares them once,
//
//   template <class F> void DeclareFields(F& f) {
//     Base::DeclareFields(f);          // a derived class declares its base's fields first
//     f("speed", speed);               // name as written in files, member as the storage
//     f("radius", radius).NonNegative();  // with the rule its value must keep
//     f("target", target);             // Ref<T> and std::vector<...> work as fields too
//     f.Required("body", body);        // a reference the component cannot work without
//     f.Property("Value", [&] { return value; }, [&](int v) { Value(v); });  // via a setter
//   }
//
// and that one declaration drives loading, validation, defaults (the member initialisers), debug
// dumps, the save text and the copy made by Instantiate. A visitor is any class with a templated
// operator()(std::string_view name, T& member) that returns the rules object of its kind,
// Required(name, Ref<T>& member) and Property(name, getter, setter). Rules are checked by the rule
// check (field_rules.h), which puts a broken value back to its default; every other visitor
// returns IgnoredFieldRules, whose rules compile to nothing.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

/// A class that declares its fields for visitor F.
template <class T, class F>
concept DeclaresFields = requires(T& t, F& f) {
  t.DeclareFields(f);
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

/// The rules of a field for visitors that do not check them. The checking side (field_rules.h)
/// says what each rule accepts.
struct IgnoredFieldRules {
  /// Not NaN nor infinite (every component of a vector).
  constexpr const IgnoredFieldRules& Finite() const { return *this; }
  /// Finite and at least zero.
  constexpr const IgnoredFieldRules& NonNegative() const { return *this; }
  /// Finite and above zero.
  constexpr const IgnoredFieldRules& Positive() const { return *this; }
  /// From `lo` to `hi`, both included.
  template <class T>
  constexpr const IgnoredFieldRules& Range(T, T) const {
    return *this;
  }
  /// Only bits of `mask`; a broken value keeps its known bits rather than its default.
  template <class T>
  constexpr const IgnoredFieldRules& Flags(T) const {
    return *this;
  }
};

/// Maps original objects to their copies while a tree is instantiated.
using RefRemap = std::map<ObjectId, Object*>;

/// Copies the declared fields of one object onto another of the same class, pointing references to
/// objects inside the copied tree at their copies.
class FieldCopier {
 public:
  explicit FieldCopier(const RefRemap& remap) : remap_(remap) {}

  template <class T>
  void Copy(const T& from, T& to) {
    Collector collector;
    const_cast<T&>(from).DeclareFields(collector);
    Applier applier{*this, collector.sources, 0};
    to.DeclareFields(applier);
  }

  template <class T>
  void CopyValue(const T& from, T& to) {
    if constexpr (IsRef<T>::value) {
      using Target = std::remove_pointer_t<decltype(from.Get())>;
      auto it = remap_.find(from.Id());
      if (from.Get() && it != remap_.end()) {
        to = T(dynamic_cast<Target*>(it->second));
      } else {
        to = from;
      }
    } else if constexpr (IsVector<T>::value) {
      to.resize(from.size());
      for (size_t i = 0; i < from.size(); ++i) CopyValue(from[i], to[i]);
    } else if constexpr (DeclaresFields<T, FieldCopier>) {
      Copy(from, to);
    } else {
      to = from;
    }
  }

 private:
  struct Collector {
    std::vector<const void*> sources;
    template <class T>
    IgnoredFieldRules operator()(std::string_view, T& member) {
      sources.push_back(&member);
      return {};
    }
    template <class T>
    void Required(std::string_view name, Ref<T>& member) {
      (*this)(name, member);
    }
    template <class Get, class Set>
    void Property(std::string_view, Get&& get, Set&&) {
      // Properties are copied by value through their setter; keep the getter's result alive.
      using V = std::decay_t<decltype(get())>;
      values.push_back(std::make_shared<V>(get()));
      sources.push_back(values.back().get());
    }
    std::vector<std::shared_ptr<void>> values;
  };
  struct Applier {
    FieldCopier& copier;
    const std::vector<const void*>& sources;
    size_t next;
    template <class T>
    IgnoredFieldRules operator()(std::string_view, T& member) {
      copier.CopyValue(*static_cast<const T*>(sources[next++]), member);
      return {};
    }
    template <class T>
    void Required(std::string_view name, Ref<T>& member) {
      (*this)(name, member);
    }
    template <class Get, class Set>
    void Property(std::string_view, Get&&, Set&& set) {
      using V = std::decay_t<decltype(std::declval<Get>()())>;
      set(*static_cast<const V*>(sources[next++]));
    }
  };

  const RefRemap& remap_;
};

}  // namespace engine
