// LoseManager: ends the run as lost (the runner died). The first result trigger of a run wins; later
// win or lose calls in the same run do nothing. The lose screen may wait a moment, so that the player
// sees the runner fall before it covers the scene.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/singletons.h"
#include "game/player/runner_links.h"

class GameManager;

class LoseManager : public SingletonBehaviour<LoseManager>, public ILoseTrigger {
 public:
  /// Scaled seconds from the loss to the lose screen (0: at once).
  float screenDelay = 0;

  /// Marks the run ended, reports the failure and plays a medium pulse, and shows the lose screen
  /// after screenDelay (unless that run's level is gone by then) — unless the run has ended already
  /// or no run manager is live (then nothing happens).
  void CallToLoseGame() override;

  template <class F>
  void DeclareFields(F& f) {
    f("screenDelay", screenDelay);
  }

 private:
  engine::Routine ShowScreenAfterDelay(engine::Ref<GameManager> lostRun, float delay);
};
