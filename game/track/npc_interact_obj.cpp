#include "game/track/npc_interact_obj.h"

#include "game/feel/cinema_screen_shaker.h"
#include "game/feel/taptic.h"
#include "game/player/characters_player_controller.h"

void NpcInteractObj::CommunicateFunc() {
  InteractObj::CommunicateFunc();
  PlayerController* runner = bufferPlayerControllerTriggered.Get();
  if (!runner) return;
  if (CharactersPlayerController* characters = runner->GetCharacterPlayerController()) characters->CallToNpcEnemyHit();
}

void NpcInteractObj::CommunicateAfterDelay() {
  InteractObj::CommunicateAfterDelay();
  // Read now, not at the contact: the legs may have changed during the delay.
  PlayerController* runner = bufferPlayerControllerTriggered.Get();
  const float legs = runner ? runner->GetValueOfLegs() : 0.0f;
  if (CustomRagdoll* body = required.Get(currentCustomRagdoll, *this, "currentCustomRagdoll")) {
    body->TurnToKinematic(false);
    body->ToPushRagdoll(legs);
  }
  Taptic::Medium();
  if (CinemaScreenShaker* shaker = CinemaScreenShaker::Instance()) shaker->ShakeIt(1);
}
