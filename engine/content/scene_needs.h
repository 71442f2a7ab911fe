// What a loaded scene needs to run besides its own objects: the component classes that others look
// up without a fallback (declared with RegisterNeed). `longstride check` and the scene load path
// both ask here, so a scene that would stop the game at its first frame is refused with a message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/core/scene.h"

namespace engine {

/// Every need of `scene`'s components that neither the scene nor any of `others` meets, one message
/// each, naming the file, the first object that needs it, the component and what it needs:
/// `main.json: object "Game", component GameC: expected a SaveLoadSystem component on an active
/// object of this scene or of the main scene (...), found none`. Only objects active in the
/// hierarchy meet a need (the others' components are not created); switched-off components do.
std::vector<std::string> UnmetNeeds(const Scene& scene, std::string_view file, const std::vector<const Scene*>& others,
                                    const ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace engine
