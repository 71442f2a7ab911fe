#include "engine/content/scene_needs.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

bool Holds(const Runtime& runtime, const Scene& scene, const ComponentType& type) {
  for (const auto& object : runtime.Objects()) {
    // An inactive object's components are not created yet (a singleton registers itself then), so
    // only active ones count; a switched-off component on an active object is created all the same.
    if (&object->GetScene() != &scene || object->IsDestroyPending() || !object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components())
      if (&component->Type() == &type && !component->IsDestroyPending()) return true;
  }
  return false;
}

std::string NameOf(const ComponentType& type, const ComponentRegistry& registry) {
  const ComponentBinding* binding = registry.Find(type);
  return binding ? binding->name : type.name;
}

}  // namespace

std::vector<std::string> UnmetNeeds(const Scene& scene, std::string_view file, const std::vector<const Scene*>& others,
                                    const ComponentRegistry& registry) {
  std::vector<std::string> unmet;
  std::set<std::pair<const ComponentType*, const ComponentType*>> said;
  // Whether a class is held, found once per class: many components of a level need the same few
  // singletons, and each look walks every object of the runtime.
  std::map<const ComponentType*, bool> held;
  const Runtime& runtime = scene.GetRuntime();
  auto isHeld = [&](const ComponentType& type) {
    const auto [slot, added] = held.try_emplace(&type, false);
    if (added)
      slot->second = Holds(runtime, scene, type) || std::any_of(others.begin(), others.end(), [&](const Scene* other) {
                       return Holds(runtime, *other, type);
                     });
    return slot->second;
  };
  for (const auto& object : runtime.Objects()) {
    if (&object->GetScene() != &scene || object->IsDestroyPending()) continue;
    for (const auto& component : object->Components()) {
      const ComponentBinding* binding = registry.Find(component->Type());
      if (!binding || component->IsDestroyPending()) continue;
      for (const ComponentNeed& need : binding->needs) {
        if (said.count({binding->type, need.type})) continue;
        if (isHeld(*need.type)) continue;
        said.insert({binding->type, need.type});
        unmet.push_back(std::string(file) + ": object \"" + object->Path() + "\", component " + binding->name +
                        ": expected a " + NameOf(*need.type, registry) +
                        " component on an active object of this scene or of the main scene (" + need.why +
                        "), found none");
      }
    }
  }
  return unmet;
}

}  // namespace engine
