// The start screen's icons, drawn in code: white shapes on a clear ground (a UI image's colour tints
// them), anti-aliased by supersampling. Scene files name them as sprites: "Icon.LegPower",
// "Icon.Shield", "Icon.Character", "Icon.Gear", "Icon.SoundOn", "Icon.SoundOff", "Icon.VibrationOn"
// and "Icon.VibrationOff".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace art {

/// Inside test of a shape on the unit square (x right, y up, both 0 to 1).
using IconShape = std::function<bool(float x, float y)>;

/// A size x size texture named `name`: white, its alpha the share of 4 x 4 samples per pixel inside
/// `shape`, drawn when its bytes are first asked for.
std::shared_ptr<engine::Texture> DrawIcon(const std::string& name, int size, const IconShape& shape);

/// Makes (once) and keeps alive every icon of the start screen.
void RegisterUiIcons();

}  // namespace art
