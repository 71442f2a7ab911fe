/*
 * Drives a flame and its trigger zone as one switch from an endless routine, which OnFirstFrame
 * starts after forcing both off, so a currentState loaded as true does not start the trap burning.
 */
#include "game/track/flameflower.h"

#include "engine/core/random.h"
#include "game/core/game_manager.h"

void Flameflower::OnFirstFrame() {
  TurnTriggerBurn(false);
  StartRoutine(FlamethrowerBehaviour());
}

void Flameflower::TurnTriggerBurn(bool _newState) {
  currentState = _newState;
  if (engine::SceneObject* zone = containerTriggerBurn.Get()) zone->SetActive(_newState);
  if (engine::ParticleSystem* fire = fxFire.Get()) {
    if (_newState) {
      fire->Play();
    } else {
      fire->Stop();
    }
  }
}

engine::Routine Flameflower::FlamethrowerBehaviour() {
  co_await engine::WaitSeconds(engine::Random::Range(0.2f, timeOfFlamethrowing));
  for (;;) {
    // Without a run manager (a test bench, a decor scene) the level never ends.
    const GameManager* run = GameManager::Instance();
    // Checked once per cycle: with the default times, a level ending just after this test is
    // noticed about 3 s later.
    if (run && run->isEndGame()) {
      TurnTriggerBurn(false);
      co_return;
    }
    TurnTriggerBurn(true);
    co_await engine::WaitSeconds(timeOfFlamethrowing);
    TurnTriggerBurn(false);
    co_await engine::WaitSeconds(timeOfDelay);
  }
}
