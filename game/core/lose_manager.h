// LoseManager: ends the run as lost (the runner died). The first result trigger of a run wins; later
// win or lose calls in the same run do nothing.
#pragma once

#include "game/core/singletons.h"
#include "game/player/runner_links.h"

class LoseManager : public SingletonBehaviour<LoseManager>, public ILoseTrigger {
 public:
  /// Shows the lose screen, marks the run ended, reports the failure and plays a medium pulse —
  /// unless the run has ended already or no run manager is live (then nothing happens).
  void CallToLoseGame() override;

  template <class F>
  void DeclareFields(F&) {}
};
