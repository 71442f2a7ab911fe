// Registration of the combat folder's component classes for scene files.
#pragma once

/// The fighters, the boss and its fight, the fight's tap meter, hit counter and push movers, the
/// enemies with their contact, kill count and skin pool.
void RegisterCombatComponents();
