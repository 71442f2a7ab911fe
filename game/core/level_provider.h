// ILevelProvider: a source of levels for the level loader (separate scenes, templates, or the scene
// that already holds its level).
#pragma once

#include "engine/core/event.h"

class ILevelProvider {
 public:
  virtual ~ILevelProvider() = default;
  /// Raised when a requested level is ready.
  virtual engine::Event<>& OnLevelLoaded() = 0;
  /// The number of levels this source offers.
  virtual int LevelsCount() const = 0;
  /// Loads level `number` (0 <= number < LevelsCount()), replacing the current one.
  virtual void LoadLevel(int number) = 0;
  /// Loads the current level again.
  virtual void Reload() = 0;
};
