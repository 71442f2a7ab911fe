// Registration of the feel folder's component classes for scene files.
#pragma once

/// The camera rig, shakes, slow motion, haptics, the damage flash and the level's environment.
void RegisterFeelComponents();
