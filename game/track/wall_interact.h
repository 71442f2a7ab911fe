// WallInteract: a breakable brick wall. Running into it costs leg length; a runner who survives kicks
// it, and a moment later it bursts apart with a shake and a pulse. A runner killed by it only flashes
// and slows, and the wall stays whole.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "game/track/custom_ragdoll.h"
#include "game/track/interact_obj.h"

class WallInteract : public InteractObj {
 public:
  /// The wall's bricks, thrown tumbling when it bursts.
  engine::Ref<CustomRagdoll> currentWall;
  /// Damage handed to the runner's hit check (before the shield); the same for every wall.
  static constexpr float potentialDamage = 0.2f;

  /// The hit check; the damage flash and slow-down when it kills, the runner's forward kick when not.
  void CommunicateFunc() override;
  /// The burst, unless the runner has died since the contact.
  void CommunicateAfterDelay() override;

  template <class F>
  void DeclareFields(F& f) {
    InteractObj::DeclareFields(f);
    f.Required("currentWall", currentWall);
  }

 private:
  engine::RequiredReferences required;
};
