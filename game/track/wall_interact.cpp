#include "game/track/wall_interact.h"

#include "game/feel/cinema_screen_shaker.h"
#include "game/feel/game_sounds.h"
#include "game/feel/taptic.h"
#include "game/player/characters_player_controller.h"

void WallInteract::CommunicateFunc() {
  InteractObj::CommunicateFunc();
  PlayerController* runner = bufferPlayerControllerTriggered.Get();
  if (!runner) return;
  if (runner->CallCheckToDie(potentialDamage)) {
    runner->CallTakeDamage();
    runner->CallSomeSlowFactor(runner->slowFactor);
  } else {
    GameSounds::Play(SoundMoment::WallKicked);
    if (CharactersPlayerController* characters = runner->GetCharacterPlayerController())
      characters->CallToWallDestroy();
  }
}

void WallInteract::CommunicateAfterDelay() {
  // A runner who has died since the contact (here or on anything else) leaves the wall standing and
  // quiet. A runner gone with its level reads as not alive too.
  const PlayerController* runner = bufferPlayerControllerTriggered.Get();
  if (!runner || !runner->IsInAlive()) return;
  InteractObj::CommunicateAfterDelay();
  if (CustomRagdoll* wall = required.Get(currentWall, *this, "currentWall")) {
    wall->TurnToKinematic(false);
    wall->ToPushWithTorque();
  }
  Taptic::Medium();
  GameSounds::Play(SoundMoment::WallBurst);
  if (CinemaScreenShaker* shaker = CinemaScreenShaker::Instance()) shaker->ShakeIt(1);
}
