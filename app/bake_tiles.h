// `longstride bake-tiles LEVEL`: the level designer's bake of the bonus tile rows. The level is loaded,
// each BonusesController bakes its tiles, and the baked settings are written back into the level file.
// Only the "children" array of each controller's child object named "Tiles" is rewritten; every other
// byte of the hand-written file (comments and layout included) stays as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/content_folder.h"
#include "engine/core/result.h"

/// What one bake did, for the command's report.
struct BakedRow {
  /// Path of the controller's object in the level ("Bonus").
  std::string controller;
  /// How many tiles the bake wrote.
  size_t tiles = 0;
  /// The texts written on the row's tiles, in row order.
  std::vector<std::string> texts;
};

struct BakedLevel {
  /// The level file's new text.
  std::string text;
  std::vector<BakedRow> rows;
};

/// Bakes the rows of `text`, the scene file `file` of `folder`, and returns the new text. Fails with a
/// message naming the file, the object and the field when the level cannot be baked (a fault of the
/// file, no controller, a tile outside its row's "Tiles" object, a row written inside a prefab).
engine::Result<BakedLevel> BakeTilesText(
    const engine::ContentFolder& folder, std::string_view file, std::string_view text,
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Global());

/// The faults of the scenes `files` of `folder` whose bonus tile rows are not baked as their
/// controllers would bake them now (a tile added, a controller's settings changed since the last
/// bake), each naming the level, its rows and the command to run. Levels without a row, or that
/// cannot be baked, have none here: their faults are the scene check's.
std::vector<std::string> UnbakedRowFaults(
    const engine::ContentFolder& folder, const std::vector<std::string>& files,
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Global());

/// Bakes the scene file `level` (a content path such as "levels/level_1.json"; absolute paths and
/// ".." are refused) and replaces the file with the baked text. The file is left alone on failure.
engine::Result<BakedLevel> BakeTilesFile(
    const engine::ContentFolder& folder, std::string_view level,
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Global());
