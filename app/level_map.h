// `longstride map LEVEL --out FILE.png`: a top-down picture of a whole level for the people who make
// levels. The level is loaded as the game loads it (nothing wakes), each object the runner meets is
// found by its component, and its footprint (what touches the runner: its trigger box) is drawn on
// the track, with the lanes, a mark every 10 units of z, the gates' numbers, the hazards, the pickups,
// the gaps (the holes themselves), the jump pads with their flight to the landing, the finish and the
// bonus row. The track is long and thin, so it is cut into columns side by side,
// the runner going up each, left to right. Drawn in 2D with the engine's image and font, not the
// renderer: the picture needs no GPU, and lines and labels stay crisp at any length of level.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/content_folder.h"
#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/render/image.h"

/// One thing on the track, seen from above: a box in world x and z.
struct MapItem {
  enum class Kind {
    Gate,
    Wall,
    Bar,
    Flame,
    JumpPad,
    Enemy,
    Bystander,
    Magnet,
    Coin,
    Gem,
    Wardrobe,
    Obstacle,
    Boss,
    Tile,
    Gap
  };
  Kind kind = Kind::Obstacle;
  /// Centre and half extents in world units (x across, z along the track).
  float x = 0, z = 0, halfX = 0.5f, halfZ = 0.5f;
  /// What the picture writes on it: a gate's number, a tile's multiplier.
  std::string label;
  /// A jump pad: the z where its arc comes down (the picture draws the flight); none for the rest.
  std::optional<float> landingZ;
};

/// What a level is, from above.
struct LevelLayout {
  std::string file;
  /// The track's extent along z (from its start to its end).
  float trackStart = 0, trackEnd = 100;
  float trackHalfWidth = 3;
  /// The z of the object named "Finish" (0 when the level has none).
  float finish = 0;
  std::vector<MapItem> items;
};

/// The layout of scene file `file` of `folder`; a level that does not load fails with its faults.
engine::Result<LevelLayout> ReadLevelLayout(
    const engine::ContentFolder& folder, std::string_view file,
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Global());

/// The picture of a layout: columns of `columnLength` units of z each, `pixelsPerUnit` large.
engine::Image DrawLevelMap(const LevelLayout& layout, float pixelsPerUnit = 14, float columnLength = 50);

/// The content path of `level` in the build: a level number from 1 ("2") or a path ("levels/level_2.json").
engine::Result<std::string> MapLevelFile(const engine::ContentFolder& folder, const std::string& level);
