// Scene and prefab files (the format is written down in content/README.md): building a file's
// objects into a scene, and a debug dump of a loaded scene in the same format. Components come from
// the ComponentRegistry; their settings are read through their field declarations.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/content_folder.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

/// Objects may nest this deep at most, children and prefabs together.
inline constexpr int kMaxObjectNesting = 32;
/// The most objects one scene file may build, prefab copies included.
inline constexpr size_t kMaxObjectsPerFile = 100000;

/// Builds the objects of scene file `file` of `folder` into `scene`, inside one creation batch (so
/// no hook runs before the whole file is built and its references are set). All or nothing: on any
/// fault no object of the file stays in the scene, and each fault comes back as one message naming
/// the file, the object path, the component and the field, and what was expected. A value that
/// breaks its field's rule does not reject the file: it is put back to its default and logged
/// with its object.
std::vector<std::string> LoadSceneFile(Scene& scene, const ContentFolder& folder, std::string_view file,
                                       const ComponentRegistry& registry = ComponentRegistry::Global());
/// The same for a text in memory that stands for `file`; prefabs still come from `folder`.
std::vector<std::string> LoadSceneText(Scene& scene, const ContentFolder& folder, std::string_view file,
                                       std::string_view text,
                                       const ComponentRegistry& registry = ComponentRegistry::Global());

/// The same for a group file (a file of "objects" that levels place as a prefab) read on its own, as
/// tools that rewrite its text do: parameters without a default read 0.
std::vector<std::string> LoadGroupText(Scene& scene, const ContentFolder& folder, std::string_view file,
                                       std::string_view text,
                                       const ComponentRegistry& registry = ComponentRegistry::Global());

/// Every fault of scene file `file`, built into `scene` as LoadSceneFile does: the faults that reject
/// the file, or, when it loads, what it breaks without being rejected, one message each naming the
/// file, the object, the component and the field: values that break their field's rule (put back
/// to their defaults, "levels/level_1.json: Track/Ramp: BoxCollider.size must be finite and not
/// negative (got (-1, 1, 1)), using (1, 1, 1)") and required references left unset
/// ("levels/level_1.json: Player: Follower.target is not set").
std::vector<std::string> CheckSceneFile(Scene& scene, const ContentFolder& folder, std::string_view file,
                                        const ComponentRegistry& registry = ComponentRegistry::Global());

/// Puts the parameters into every group and prefab that scene file `file` places, and the file's
/// own into it, as its load will, into the shared documents (parsed_texts.h): the load then finds
/// them made. Faults are left to the load, which reports them.
void ApplyParametersAhead(const ContentFolder& folder, std::string_view file);

/// A SceneManager builder that loads one file of the folder; its failure message holds every fault,
/// one per line.
SceneManager::Builder SceneFileBuilder(ContentFolder folder, std::string file,
                                       const ComponentRegistry& registry = ComponentRegistry::Global());

/// The scene's live objects in the scene file format, indented, with every declared setting of every
/// registered component written out (references as paths). Unregistered components appear with
/// empty settings.
std::string DumpScene(const Scene& scene, const ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace engine
