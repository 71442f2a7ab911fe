// Registration of the economy folder's component classes for scene files.
#pragma once

/// Coins, the level score, the bonus tiles and the upgrade buttons.
void RegisterEconomyComponents();
