#include "game/track/npc_interact_obj.h"

#include <algorithm>

#include "game/feel/cinema_screen_shaker.h"
#include "game/feel/game_sounds.h"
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
  // Read now, not at the contact: the legs may have changed during the delay. Legs shorter than at
  // the start (below 0) throw as legs of 0 do: a coefficient below -0.2 would turn the push round and
  // pull the kicked figure back through the runner.
  PlayerController* runner = bufferPlayerControllerTriggered.Get();
  const float legs = runner ? std::max(0.0f, runner->GetValueOfLegs()) : 0.0f;
  if (CustomRagdoll* body = required.Get(currentCustomRagdoll, *this, "currentCustomRagdoll")) {
    body->TurnToKinematic(false);
    body->ToPushRagdoll(legs);
  }
  Taptic::Medium();
  GameSounds::Play(SoundMoment::EnemyKicked);
  if (CinemaScreenShaker* shaker = CinemaScreenShaker::Instance()) shaker->ShakeIt(1);
}
