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
/// `main.json: object "Game", component GameC: expected a SaveLoadSystem component in this scene or
/// the main scene (...), found none`. Objects being destroyed meet no need.
std::vector<std::string> UnmetNeeds(const Scene& scene, std::string_view file, const std::vector<const Scene*>& others,
                                    const ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace engine
