// NpcInteractObj: a bystander on the track. The runner kicks it in passing and, a moment later, it
// flies off as a ragdoll, further the longer the runner's legs; it costs the runner nothing.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "game/track/custom_ragdoll.h"
#include "game/track/interact_obj.h"

class NpcInteractObj : public InteractObj {
 public:
  /// The bystander's body.
  engine::Ref<CustomRagdoll> currentCustomRagdoll;

  /// The runner's roundhouse kick.
  void CommunicateFunc() override;
  /// The throw, with the runner's legs value at this moment as the push coefficient (legs below 0 as
  /// 0); a pulse and a shake.
  void CommunicateAfterDelay() override;

  template <class F>
  void DeclareFields(F& f) {
    InteractObj::DeclareFields(f);
    f.Required("currentCustomRagdoll", currentCustomRagdoll);
  }

 private:
  engine::RequiredReferences required;
};
