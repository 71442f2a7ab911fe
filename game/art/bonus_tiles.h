// The floor colours of a bonus row, from the cool end where a weak throw lands to the hot end that
// pays the most. Levels name them in their row's material list ("BonusTile.Purple", ...).
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"

namespace art {

/// "BonusTile.Purple", "BonusTile.Blue", "BonusTile.Sky", "BonusTile.Mint", "BonusTile.Green",
/// "BonusTile.Lime", "BonusTile.Yellow", "BonusTile.Gold", "BonusTile.Orange", "BonusTile.Red", in
/// that order; made on first use and kept for the run.
const std::vector<std::shared_ptr<engine::Material>>& BonusTileMaterials();

}  // namespace art
