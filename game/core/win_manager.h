// WinManager: ends the run as won (the boss fight, or key W on a keyboard). The first result trigger
// of a run wins; later win or lose calls in the same run do nothing.
#pragma once

#include "game/core/singletons.h"

class WinManager : public SingletonBehaviour<WinManager> {
 public:
  /// Shows the win screen, marks the run ended, reports the completion and plays a medium pulse —
  /// unless the run has ended already or no run manager is live (then nothing happens).
  void CallToWinGame();

  template <class F>
  void DeclareFields(F&) {}

 protected:
  /// Development shortcut: key W wins; never on a touch device.
  void OnPhysicsStep() override;
};
