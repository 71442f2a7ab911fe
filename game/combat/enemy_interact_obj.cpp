/*
 * Chooses between a kick and a punch at contact and finishes a kick in a second, delayed call.
 * wasKicked carries the choice from the first call to the second, so after a punch the delayed
 * call stops early.
 */
#include "game/combat/enemy_interact_obj.h"

#include "game/combat/enemies_manager.h"
#include "game/economy/upgrade_button_shield.h"
#include "game/feel/cinema_screen_shaker.h"
#include "game/feel/taptic.h"

void EnemyInteractObj::CommunicateFunc() {
  InteractObj::CommunicateFunc();
  PlayerController* runner = bufferPlayerControllerTriggered.Get();
  CharacterEnemy* enemy = required.Get(currentEnemy, *this, "currentEnemy");
  if (!runner || !enemy || !enemy->IsInAlive()) return;
  if (runner->GetValueOfLegs() >= minLegsToKick) {
    wasKicked = true;
    runner->CallToNpcHit();
    return;
  }
  enemy->CallAttackSomething(&runner->Owner());
  runner->CallTakeDamage();
  runner->CallSomeSlowFactor(runner->slowFactor);
  // The legs are cut only when the check returns false. With legsPercentLost at 10, a coeffShield
  // of 0.5 would make the loss 5 percent.
  if (!runner->CallCheckToDie(potentialDamage))
    runner->CallIncrementLegsValuePercent(-legsPercentLost * (1 - UpgradeButtonShield::coeffShield));
}

void EnemyInteractObj::CommunicateAfterDelay() {
  InteractObj::CommunicateAfterDelay();
  if (!wasKicked) return;
  // An enemy that has died since the kick (thrown by something else) is not thrown, felt or counted again.
  CharacterEnemy* enemy = currentEnemy.Get();
  if (!enemy || !enemy->IsInAlive()) return;
  enemy->CallToDie();
  Taptic::Medium();
  if (CinemaScreenShaker* shaker = CinemaScreenShaker::Instance()) shaker->ShakeIt(1);
  if (EnemiesManager* enemies = EnemiesManager::Instance()) enemies->GetCountOfKills();
}
