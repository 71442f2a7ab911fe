#include "game/track/obstacle_rotate.h"

void ObstacleRotate::CommunicateFunc() {
  InteractObj::CommunicateFunc();
  PlayerController* runner = bufferPlayerControllerTriggered.Get();
  if (!runner) return;
  // The feedback comes whatever the outcome, so a fatal hit still reads as a hit.
  runner->CallTakeDamage();
  runner->CallSomeSlowFactor(runner->slowFactor);
  if (!runner->CallCheckToDie(potentialDamage)) ToDestroy();
}

void ObstacleRotate::ToDestroy() {
  CustomRagdoll* parts = required.Get(currentObjects, *this, "currentObjects");
  if (!parts) return;
  parts->TurnToKinematic(false);
  parts->ToPushRagdoll(1);
}
