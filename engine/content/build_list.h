// The build list (content/build.json): the scene files in build order, index 0 the main scene and
// level k at index k + 1; and the validation of the whole build behind `longstride check`.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/content_folder.h"
#include "engine/core/result.h"
#include "engine/core/scene_manager.h"

namespace engine {

/// The build list's file name inside the content folder.
inline constexpr const char* kBuildListFile = "build.json";

/// The scene files named by build.json ({"scenes": ["main.json", "levels/level_1.json"]}), each a
/// path inside the folder in its normal form.
Result<std::vector<std::string>> ReadBuildList(const ContentFolder& folder);

/// Build entries for the SceneManager: each named after its file (without folders and extension),
/// each loading its file when the scene loads.
Result<std::vector<SceneManager::BuildEntry>> MakeBuildEntries(
    const ContentFolder& folder, const ComponentRegistry& registry = ComponentRegistry::Global());

/// Reads and parses every JSON text of the folder (scenes, groups, prefabs) into the shared caches
/// (ContentFolder::ReadText, ParseContentText), once at start-up: a level's load frame then builds
/// its objects without touching the disk. The texts that the build list's scenes make with their
/// parameters put in are made and parsed too. A file that cannot be read or is not JSON is left to the
/// load that meets it, which reports it.
void ReadContentAhead(const ContentFolder& folder);

/// Every fault of the build list and of every scene in it, one message each; empty when all is well.
/// Each scene is built in a scratch Runtime inside a creation batch that is never closed, so no
/// component hook runs and no frame passes. Constructing that runtime resets the engine's clock and
/// input, so call it from the check command, not while a game runs.
std::vector<std::string> CheckBuild(const std::filesystem::path& contentDir,
                                    const ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace engine
