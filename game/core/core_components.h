// Registration of the core folder's component classes for scene files.
#pragma once

/// Game flow and levels, the save system, and the run with its result triggers.
void RegisterCoreComponents();
