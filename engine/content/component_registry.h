// The component classes that scene and prefab files may name, each under its code name, with the
// readers and writers of its declared settings. Each module registers its classes in one explicit
// function that the executable (or a test) calls before loading content:
//
//   void RegisterUiComponents() {
//     ENGINE_REGISTER_COMPONENT(Canvas);
//     ENGINE_REGISTER_COMPONENT(Button);
//   }
//
// Registration is explicit on purpose: a self-registering static object in a .cpp of a static
// library that nothing else references is dropped by the linker, and its order is unspecified.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/content/detail/field_codec.h"
#include "engine/core/assert.h"
#include "engine/core/component_type.h"

namespace engine {

/// A component class that must be in the loaded scenes for another to run (a singleton it looks up
/// without a fallback), and why, for the message when it is missing.
struct ComponentNeed {
  const ComponentType* type = nullptr;
  std::string why;
};

/// What content files know of one registered component class.
struct ComponentBinding {
  /// The code name written in files.
  std::string name;
  const ComponentType* type = nullptr;
  /// Reads a component's settings object into it; unknown and mistyped fields are problems.
  void (*read)(Component& component, JsonNode settings, detail::FieldReader& reader) = nullptr;
  /// Writes a component's declared settings as members of the JSON object the writer has open.
  void (*write)(const Component& component, JsonWriter& writer) = nullptr;
  /// What a scene holding this class needs besides (in itself or in the main scene).
  std::vector<ComponentNeed> needs;
};

class ComponentRegistry {
 public:
  /// The registry of the process, which content loading uses by default.
  static ComponentRegistry& Global();

  /// Adds a class. Registering the same class under the same name again does nothing; a name taken
  /// by another class, or a class registered under two names, is a programmer's mistake.
  void Add(ComponentBinding binding);
  /// The class registered under a code name, or nullptr.
  const ComponentBinding* Find(std::string_view name) const;
  /// The registration of a component's class, or nullptr for unregistered classes.
  const ComponentBinding* Find(const ComponentType& type) const;
  /// Registered code names in registration order.
  std::vector<std::string> Names() const;
  /// Declares that a scene with a `needer` component needs a `needed` one too (in itself or in the
  /// main scene); `why` ends the message when it has none ("it reads the stored level through it").
  /// Both classes must be registered; declaring a need twice does nothing.
  void AddNeed(const ComponentType& needer, const ComponentType& needed, std::string why);

  /// Declares a class that this build leaves out (a development tool cut from shipped builds): an
  /// object whose entry names it is skipped at load with all its children, and that is no fault.
  /// Leaving out a registered name is a programmer's mistake.
  void LeaveOut(std::string name);
  /// True when `name` was declared left out of this build.
  bool IsLeftOut(std::string_view name) const;

 private:
  // A deque, so that the bindings found stay where they are while more classes register.
  std::deque<ComponentBinding> bindings_;
  // Looks names up by view, without a key string made for each.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  // Where each binding is by name and by class: a level looks up a class for each component it
  // names, hashed rather than by comparing names down a tree.
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> byName_;
  std::unordered_map<const ComponentType*, size_t> byType_;
  std::vector<std::string> leftOut_;
};

namespace detail {
/// Checks an entry of a class without declared fields: an object with at most the enabled flag.
void ReadNoSettings(JsonNode settings, FieldReader& reader);
/// "game::Follower" -> "Follower".
std::string_view UnqualifiedName(std::string_view name);

template <class T>
void ReadSettings(Component& component, JsonNode settings, FieldReader& reader) {
  if constexpr (DeclaresFields<T, RecordReader>) {
    ReadRecord(settings, static_cast<T&>(component), reader, kEnabledKey);
  } else {
    ReadNoSettings(settings, reader);
  }
}

template <class T>
void WriteSettings(const Component& component, JsonWriter& writer) {
  if constexpr (DeclaresFields<T, RecordWriter>) {
    RecordWriter visitor(writer);
    // Declarations take a non-const object because one function serves reading and writing.
    const_cast<T&>(static_cast<const T&>(component)).DeclareFields(visitor);
  } else {
    (void)component;
    (void)writer;
  }
}
}  // namespace detail

/// Registers component class T under `name` in `registry` (the global one by default); its
/// ComponentType takes that name too.
template <class T>
void RegisterComponent(std::string name, ComponentRegistry& registry = ComponentRegistry::Global()) {
  static_assert(std::is_base_of_v<Component, T>, "RegisterComponent<T>(): T must be a component");
  static_assert(std::is_default_constructible_v<T>, "RegisterComponent<T>(): files create components by default");
  ENGINE_ASSERT(!name.empty(), "RegisterComponent(): the code name is empty");
  registry.Add({name, &ComponentType::Of<T>(), &detail::ReadSettings<T>, &detail::WriteSettings<T>, {}});
  ComponentType::SetName<T>(std::move(name));
}

/// Declares in the global registry that a scene holding a Needer needs a Needed as well.
template <class Needer, class Needed>
void RegisterNeed(std::string why) {
  ComponentRegistry::Global().AddNeed(ComponentType::Of<Needer>(), ComponentType::Of<Needed>(), std::move(why));
}

}  // namespace engine

/// Registers a component class under its own name (without namespaces) in the global registry.
/// A statement: use it inside the module's registration function.
#define ENGINE_REGISTER_COMPONENT(Class) \
  ::engine::RegisterComponent<Class>(std::string(::engine::detail::UnqualifiedName(#Class)))
