// The level looks: sky materials with the fog colour that suits each, and the named art assets that
// scene files can refer to ("Sky.Day", "Track", "Brick", "Gem", ...).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace art {

struct EnvironmentLook {
  std::string name;
  /// A Shading::Sky material named "Sky.<name>".
  std::shared_ptr<engine::Material> sky;
  engine::Color fogColor;
};

/// Day, Sunset and Dusk, made once and kept for the run.
const std::vector<EnvironmentLook>& EnvironmentLooks();
/// Makes (once) and keeps alive the named materials and meshes of the game's art, so that scene files
/// can name them: the skies, "Track", "Gate.Frame", "Gate.Positive", "Gate.Negative", "Brick",
/// "Brick.Light", "Gem", "Coin" and the meshes "Gem" and "Coin".
void RegisterArtAssets();

}  // namespace art
