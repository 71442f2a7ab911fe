// Registration of the combat folder's component classes for scene files.
#pragma once

/// The fighters: the base every enemy, boss and player character builds on.
void RegisterCombatComponents();
