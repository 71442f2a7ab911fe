// BossFight: the track trigger in front of the boss. The runner's touch wakes the boss into its fight
// stance, sends the runner to the fight position (which hands the fight to its driver) and turns to
// the fight camera.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "engine/core/transform.h"
#include "game/combat/boss_main.h"
#include "game/track/interact_obj.h"

class BossFight : public InteractObj {
 public:
  /// The boss fought.
  engine::Ref<BossMain> currentBoss;
  /// Where the runner hovers during the fight.
  engine::Ref<engine::Transform> pointOfFightPosition;

  /// The base step, then the opening of the fight.
  void CommunicateFunc() override;

  template <class F>
  void DeclareFields(F& f) {
    InteractObj::DeclareFields(f);
    f.Required("currentBoss", currentBoss);
    f.Required("pointOfFightPosition", pointOfFightPosition);
  }

 private:
  void BossFightProcedure();

  engine::RequiredReferences required;
};
