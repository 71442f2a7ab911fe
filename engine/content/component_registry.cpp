/*
 * Keeps the component bindings in registration order, with two hash maps that lead from a code
 * name or a class to a position in that list. Bindings are only ever appended, so a stored
 * position stays right. Classes left out of the build are kept apart by name, and Add and LeaveOut
 * each check the other's list, so the conflict shows whichever is called first.
 */
#include "engine/content/component_registry.h"

namespace engine {

// Built on the first call, so registration functions do not depend on the order in which static
// objects are set up.
ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(ComponentBinding binding) {
  // Comes first because the lookup by class below dereferences `binding.type`.
  ENGINE_ASSERT(binding.type && binding.read && binding.write, "ComponentRegistry::Add(): incomplete binding");
  const ComponentBinding* sameName = Find(binding.name);
  const ComponentBinding* sameType = Find(*binding.type);
  // The earlier binding stays as it is, along with any needs added to it since; the new one is
  // dropped.
  if (sameName && sameName == sameType) return;
  ENGINE_ASSERT(!sameName, "ComponentRegistry::Add(): two component classes registered under one code name");
  ENGINE_ASSERT(!sameType, "ComponentRegistry::Add(): one component class registered under two code names");
  ENGINE_ASSERT(!IsLeftOut(binding.name), "ComponentRegistry::Add(): the class was declared left out of this build");
  // Both maps take the size before the push, which is the index the binding is about to get: the
  // third class is stored under 2. The name is copied as a key here, before the move below empties
  // it.
  byName_.emplace(binding.name, bindings_.size());
  byType_.emplace(binding.type, bindings_.size());
  bindings_.push_back(std::move(binding));
}

void ComponentRegistry::LeaveOut(std::string name) {
  ENGINE_ASSERT(!Find(name), "ComponentRegistry::LeaveOut(): the class is registered in this build");
  if (!IsLeftOut(name)) leftOut_.push_back(std::move(name));
}

bool ComponentRegistry::IsLeftOut(std::string_view name) const {
  for (const std::string& left : leftOut_)
    if (left == name) return true;
  return false;
}

const ComponentBinding* ComponentRegistry::Find(std::string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : &bindings_[found->second];
}

const ComponentBinding* ComponentRegistry::Find(const ComponentType& type) const {
  const auto found = byType_.find(&type);
  return found == byType_.end() ? nullptr : &bindings_[found->second];
}

void ComponentRegistry::AddNeed(const ComponentType& needer, const ComponentType& needed, std::string why) {
  ENGINE_ASSERT(Find(needed), "ComponentRegistry::AddNeed(): the needed class is not registered");
  for (ComponentBinding& binding : bindings_) {
    if (binding.type != &needer) continue;
    // A need declared again keeps its first `why`.
    for (const ComponentNeed& need : binding.needs)
      if (need.type == &needed) return;
    binding.needs.push_back({&needed, std::move(why)});
    return;
  }
  // Reached only when no binding matched `needer`, since the loop returns from inside a match.
  ENGINE_ASSERT(false, "ComponentRegistry::AddNeed(): the needing class is not registered");
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const ComponentBinding& binding : bindings_) names.push_back(binding.name);
  return names;
}

namespace detail {

void ReadNoSettings(JsonNode settings, FieldReader& reader) {
  if (settings.Kind() != JsonKind::Object) {
    reader.Expected("an object", settings);
    return;
  }
  // Without strictMembers the object's members are not looked at here.
  if (reader.GetOptions().strictMembers) reader.CheckMembers(settings, {}, kEnabledKey);
}

// For "game::Follower" rfind gives 4, and the text from 6 on is "Follower". The result is a view
// into the argument, so it lasts only as long as that text.
std::string_view UnqualifiedName(std::string_view name) {
  const size_t colons = name.rfind("::");
  return colons == std::string_view::npos ? name : name.substr(colons + 2);
}

}  // namespace detail
}  // namespace engine
