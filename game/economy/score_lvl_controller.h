// ScoreLvlController: the level score, the number of gems picked up since the component was created;
// the win screen multiplies it into the reward.
#pragma once

#include "game/core/singletons.h"

class ScoreLvlController : public SingletonBehaviour<ScoreLvlController> {
 public:
  /// Gems picked up since creation.
  int ScoreInLvl = 0;

  /// Adds `_increment` to the level score (the gem pickup passes 1).
  void IncrementScoreInLvl(int _increment) { ScoreInLvl += _increment; }

  template <class F>
  void DeclareFields(F&) {}

 protected:
  void Init() override { ScoreInLvl = 0; }
};
