// Registration of the QA folder's component classes for scene files: the diagnostics overlays
// always, the QA console only in testers' builds.
#pragma once

/// The frame-rate displays, hiders, timed destruction, animation tester and hierarchy separator; the
/// QA console where it is built in, and otherwise the console declared left out of this build, so
/// that the scenes that place it load (without it) and check clean.
void RegisterQaComponents();
