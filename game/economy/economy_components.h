// Registration of the economy folder's component classes for scene files.
#pragma once

/// Coins, the level score and the bonus tiles.
void RegisterEconomyComponents();
