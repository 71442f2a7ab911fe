#include "game/combat/boss_fight.h"

#include "game/core/game_manager.h"
#include "game/feel/cameras_controller.h"

void BossFight::CommunicateFunc() {
  InteractObj::CommunicateFunc();
  BossFightProcedure();
}

void BossFight::BossFightProcedure() {
  isUsed = true;
  BossMain* boss = required.Get(currentBoss, *this, "currentBoss");
  if (boss) boss->CallToFight();
  // The run manager's runner, not the one of the contact: the fight belongs to the level's player.
  GameManager* manager = GameManager::Instance();
  PlayerController* runner = manager ? manager->GetPlayerController() : nullptr;
  const engine::Transform* point = required.Get(pointOfFightPosition, *this, "pointOfFightPosition");
  if (runner && point) runner->CallToFight(boss, point->Position());
  if (CamerasController* cameras = CamerasController::Instance()) cameras->TurnToBossfightCamera();
}
