// Registration of the ui folder's component classes for scene files.
#pragma once

/// The screens: progress bars, level label and stage row, start form, loading curtain, the result screens and their
/// hub.
void RegisterScreenComponents();
