/*
 * Filters contacts by tag, remembers the runner on the touching object and runs a two-step
 * interaction. OnTriggerContact and LogicOnTrigger both lead to the virtual ToCommunicate, which
 * calls CommunicateFunc and then starts the routine behind CommunicateAfterDelay. The base
 * CommunicateFunc sets isUsed, so an override that skips it leaves the object open to further
 * contacts.
 */
#include "game/track/interact_obj.h"

#include "engine/core/scene_object.h"

void InteractObj::OnTriggerContact(engine::Collider& other) {
  if (!CheckToPossibleCommunicate(other)) return;
  ToCommunicate(other);
}

void InteractObj::LogicOnTrigger(engine::Collider& _other) {
  if (!CheckToPossibleCommunicate(_other)) return;
  ToCommunicate(_other);
}

bool InteractObj::CheckToPossibleCommunicate(const engine::Collider& _other) const {
  const std::string& tag = _other.Owner().Tag();
  for (const std::string& accepted : tagsToCommunicate)
    if (tag == accepted) return true;
  return false;
}

void InteractObj::ToCommunicate(engine::Collider& _other) {
  // A tagged object without a runner keeps the runner of an earlier contact, if there was one.
  if (PlayerController* runner = _other.Owner().GetComponent<PlayerController>())
    bufferPlayerControllerTriggered = engine::Ref<PlayerController>(runner);
  // Tested after the runner is stored, so even a used object takes over the runner of a later
  // contact.
  if (isUsed || !bufferPlayerControllerTriggered) return;
  CommunicateFunc();
  StartRoutine(CommunicateWithDelay());
}

void InteractObj::CommunicateFunc() {
  isUsed = true;
  if (engine::ParticleSystem* fx = fxOfInteraction.Get()) fx->Play();
}

void InteractObj::CommunicateAfterDelay() {
  if (engine::ParticleSystem* fx = fxAfterDelay.Get()) fx->Play();
}

engine::Routine InteractObj::CommunicateWithDelay() {
  co_await engine::WaitSeconds(timeDelay);
  CommunicateAfterDelay();
}
