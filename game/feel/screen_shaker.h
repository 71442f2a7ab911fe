// ScreenShaker: a second way in to the camera shake, for callers that know only this component.
#pragma once

#include "game/core/singletons.h"

class ScreenShaker : public SingletonBehaviour<ScreenShaker> {
 public:
  /// A normal shake of the live camera; nothing without a CinemaScreenShaker.
  void ShakeIt();

  template <class F>
  void DeclareFields(F&) {}

 protected:
  // Its own first-frame hook: the base's set-up at the first frame is not used.
  void OnFirstFrame() override {}
};
