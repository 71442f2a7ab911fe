// Game time as the frame loop sees it. Written by the Runtime only, except timeScale, which game code
// sets (1 is normal speed, 0 freezes scaled time and physics steps).
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  /// Scaled seconds of the current frame; inside physics steps, the fixed step.
  static inline float deltaTime = 0;
  /// Real seconds of the current frame, capped at maximumDeltaTime.
  static inline float unscaledDeltaTime = 0;
  /// Game seconds per physics step.
  static inline float fixedDeltaTime = 0.02f;
  /// Cap of the real frame time, so that a stall cannot make game time jump.
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline float timeScale = 1;
  /// Scaled seconds since the start, at the start of the current frame.
  static inline float time = 0;
  static inline float unscaledTime = 0;
  /// Real seconds since the start of the run.
  static inline float realtimeSinceStartup = 0;
  static inline uint64_t frameCount = 0;
  /// True while physics-step hooks run.
  static inline bool inFixedTimeStep = false;

  /// Back to the values of a fresh start (a new Runtime).
  static void Reset();
};

/// Platform settings the game asks for.
struct Application {
  /// Frames per second the window backend paces to; -1 is the platform default.
  static inline int targetFrameRate = -1;
  /// True when running inside a design-time tool rather than as the game.
  static inline bool isEditor = false;
  static inline bool isMobilePlatform = false;
};

/// Size of the game's screen in pixels.
struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
  static inline float dpi = 0;
};

}  // namespace engine
