// Registration of the tutorial folder's component classes for scene files.
#pragma once

/// The camera tour, the tutorial controller and items, the first run's hints and the hazard lines.
void RegisterTutorialComponents();
