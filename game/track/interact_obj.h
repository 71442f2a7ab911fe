// InteractObj: the base of every track object the runner can touch. A contact by a tagged object with
// a runner turns into two steps: CommunicateFunc at once (inside the contact), CommunicateAfterDelay
// timeDelay scaled seconds later. The first accepted contact uses the object up for good, so a plain
// InteractObj is a decoration that only plays its two effects.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/player/player_controller.h"
#include "game/track/tag_manager.h"

class InteractObj : public engine::Component {
 public:
  /// Played by the immediate step; may be unset.
  engine::Ref<engine::ParticleSystem> fxOfInteraction;
  /// Played by the delayed step; may be unset.
  engine::Ref<engine::ParticleSystem> fxAfterDelay;
  /// Scaled seconds from the immediate to the delayed step; 0 still waits for a later frame.
  float timeDelay = 0.2f;

  /// Accepts a tagged contact: takes the runner from `_other`'s object (or keeps the one seen
  /// before), and unless used up or runner-less runs the immediate step and schedules the delayed one.
  virtual void ToCommunicate(engine::Collider& _other);
  /// The immediate step: marks the object used, then plays fxOfInteraction. Overrides call it first.
  virtual void CommunicateFunc();
  /// The delayed step: plays fxAfterDelay.
  virtual void CommunicateAfterDelay();

  /// Set by the immediate step; a used object ignores every later contact.
  bool IsUsed() const { return isUsed; }
  /// The runner that touched this object, or none.
  PlayerController* BufferPlayerControllerTriggered() const { return bufferPlayerControllerTriggered.Get(); }

  template <class F>
  void DeclareFields(F& f) {
    f("fxOfInteraction", fxOfInteraction);
    f("fxAfterDelay", fxAfterDelay);
    f("timeDelay", timeDelay);
  }

 protected:
  void OnTriggerContact(engine::Collider& other) override;
  /// The same test and dispatch as the contact hook, for callers outside the physics step.
  void LogicOnTrigger(engine::Collider& _other);

  /// The runner that touched this object; subclasses act on it.
  engine::Ref<PlayerController> bufferPlayerControllerTriggered;
  bool isUsed = false;

 private:
  bool CheckToPossibleCommunicate(const engine::Collider& _other) const;
  engine::Routine CommunicateWithDelay();

  // Every track object answers the runner only; not a scene setting.
  const std::vector<std::string> tagsToCommunicate{TagManager::PlayerControllerTag};
};
