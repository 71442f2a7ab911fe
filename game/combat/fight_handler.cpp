/*
 * Scripts the boss fight as two routines that share isFight_: one holds it true for the length of
 * the tapping window, the other lands hits while it stays true and then plays the ending.
 * CallToFight stores the participants before it starts either routine. The fight routine advances
 * through timed waits and through taps, first those that land hits and then the one that releases
 * the finish. isFightUnderWay_ covers the stretch from the start to that last tap, and OnDestroy
 * reads it to decide whether there is anything to take down.
 */
#include "game/combat/fight_handler.h"

#include <string_view>

#include "engine/core/runtime.h"

#include "game/combat/fight_tap.h"
#include "game/core/game_manager.h"
#include "game/core/win_manager.h"
#include "game/economy/coins_form.h"
#include "game/feel/cameras_controller.h"
#include "game/feel/cinema_screen_shaker.h"
#include "game/feel/game_sounds.h"
#include "game/feel/slow_mo_manager.h"
#include "game/feel/taptic.h"

void FightHandler::CallToFight(CharactersPlayerController* _characterPlayer,
                               ClickingSuccessController* _clickingSuccess, FightingSuccess* _fightingSuccess,
                               BossMain* _boss, CustomProgressBarUI* _progressBar, MovingObject* _movingObj) {
  isFightUnderWay_ = true;
  currentCharacterPlayer_ = _characterPlayer;
  currentClickingSuccess_ = _clickingSuccess;
  currentfighting_ = _fightingSuccess;
  currentBoss_ = _boss;
  progressBarToHide_ = _progressBar;
  movingObj_ = _movingObj;
  // The prompts are looked up before the routines start, because the fight routine reaches them
  // through these two fields alone.
  FindMainScenePrompts();
  StartRoutine(TimeToFightCoroutine());
  StartRoutine(FightClickingCoroutine());
}

void FightHandler::FindMainScenePrompts() {
  // The prompts wait hidden in the main scene until the fight shows them, so hidden objects count.
  auto findByName = [this](engine::Ref<engine::SceneObject>& field, std::string_view name) {
    if (field) return;
    for (const auto& object : Owner().GetRuntime().Objects()) {
      // An object about to be destroyed may still carry the name, so it is passed over; the first
      // remaining match wins, and with no match the field stays unset.
      if (object->IsDestroyPending() || object->Name() != name) continue;
      field = engine::Ref<engine::SceneObject>(object.get());
      return;
    }
  };
  findByName(containerOfFightTapFast, tapFastPromptObject);
  findByName(finishHimObject, finishHimPromptObject);
}

bool FightHandler::IsInputedToHit() const { return TapBeganThisFrame(); }

engine::Routine FightHandler::TimeToFightCoroutine() {
  isFight_ = true;
  co_await engine::WaitSeconds(timeDuringFighting);
  isFight_ = false;
}

engine::Routine FightHandler::FightClickingCoroutine() {
  if (CharactersPlayerController* holder = currentCharacterPlayer_.Get()) holder->CallSetJumptrigger(true);
  // The window is already running during this wait, which leaves about 5 - 0.95 = 4.05 seconds of
  // it for taps.
  co_await engine::WaitSeconds(delayBeforeFight);

  SetActive(containerOfFightTapFast, "containerOfFightTapFast", true);
  if (CharactersPlayerController* holder = currentCharacterPlayer_.Get()) {
    holder->CallSetJumptrigger(false);
    holder->CallToFlyIdle(true);
  }
  if (ClickingSuccessController* meter = currentClickingSuccess_.Get()) meter->CallTurnOnclickingSuccess(true);
  if (FightingSuccess* counter = currentfighting_.Get()) counter->CallTurnOn(true);

  // A tap awaited when the window closes still lands: the window is tested between hits only.
  while (isFight_) {
    co_await engine::WaitUntil([this] { return IsInputedToHit(); });
    HitAction();
    // At 0.2 this caps the fight at about five hits a second; a tap that begins during the pause
    // is not looked at and is lost.
    co_await engine::WaitSeconds(minHitDelay);
  }

  if (BossMain* boss = currentBoss_.Get()) boss->CallToStun();
  if (GameManager* manager = GameManager::Instance()) manager->CallShowBonusRewardObj(true);
  if (CustomProgressBarUI* bar = progressBarToHide_.Get()) bar->ToHideProgressBar(true);
  co_await engine::WaitSeconds(2 * delayForFight);

  if (CharactersPlayerController* holder = currentCharacterPlayer_.Get()) holder->CallToFatalityKill();
  co_await engine::WaitSeconds(delayBeforeFatalityKill);

  if (SlowMoManager* slowMo = SlowMoManager::Instance()) slowMo->CallToFreezeLerpSlowMo();
  // Scaled seconds: the freeze stretches this pause.
  co_await engine::WaitSeconds(delayForFight);

  SetActive(finishHimObject, "finishHimObject", true);
  co_await engine::WaitUntil([this] { return IsInputedToHit(); });
  FinalHitAction();
  co_await engine::WaitSeconds(delayForFight);

  if (MovingObject* body = movingObj_.Get()) body->TurnGravity(true);
  if (CinemaScreenShaker* shaker = CinemaScreenShaker::Instance()) shaker->ShakeItHard();
  // The reference is asked again after the waits, since its object may have gone meanwhile;
  // without a runner the legs count as 0.
  CharactersPlayerController* holder = currentCharacterPlayer_.Get();
  const float legs = holder ? holder->GetValueOfLegs() : 0.0f;
  if (BossMain* boss = currentBoss_.Get()) boss->CallDieAndPush(legs);
  // The legs are read again: an easing still under way lengthens or shortens the flight.
  holder = currentCharacterPlayer_.Get();
  const float flightLegs = holder ? holder->GetValueOfLegs() : 0.0f;
  // Legs of 0.5 give 3 + 0.5 * 7 = 6.5 seconds of flight before the win; legs of 0 leave the bare
  // 3.
  co_await engine::WaitSeconds(minPushingFlyTime + flightLegs * defaultPushingFlyTime);

  if (WinManager* win = WinManager::Instance()) win->CallToWinGame();
}

void FightHandler::HitAction() {
  SetActive(containerOfFightTapFast, "containerOfFightTapFast", false);
  Taptic::Light();
  GameSounds::Play(SoundMoment::FightPunch);
  MovingObjects();
  if (CoinsForm* coins = CoinsForm::Instance()) coins->IncrementCoins();
  if (CharactersPlayerController* holder = currentCharacterPlayer_.Get()) holder->CallToHitTarget();
  CounterHits();
}

void FightHandler::FinalHitAction() {
  // From here on OnDestroy does nothing, so a level left during the boss's flight skips the
  // clean-up that this method does itself.
  isFightUnderWay_ = false;
  SetActive(finishHimObject, "finishHimObject", false);
  Taptic::Medium();
  GameSounds::Play(SoundMoment::FinalBlow);
  if (FightingSuccess* counter = currentfighting_.Get()) counter->CallTurnOn(false);
  if (CamerasController* cameras = CamerasController::Instance()) cameras->TurnToWinCamera();
  if (ClickingSuccessController* meter = currentClickingSuccess_.Get()) meter->CallTurnOnclickingSuccess(false);
  // Time has to be normal again before the fight routine's remaining waits, which count scaled
  // seconds and would otherwise drag.
  if (SlowMoManager* slowMo = SlowMoManager::Instance()) slowMo->ResetSlowmo();
}

void FightHandler::OnDestroy() {
  if (!isFightUnderWay_) return;
  // Whatever is already gone (the whole game ending) is skipped without a report.
  if (engine::SceneObject* prompt = containerOfFightTapFast.Get()) prompt->SetActive(false);
  if (engine::SceneObject* prompt = finishHimObject.Get()) prompt->SetActive(false);
  if (FightingSuccess* counter = currentfighting_.Get()) counter->CallTurnOn(false);
  if (ClickingSuccessController* meter = currentClickingSuccess_.Get()) meter->CallTurnOnclickingSuccess(false);
  if (SlowMoManager* slowMo = SlowMoManager::Instance()) slowMo->ResetSlowmo();
}

void FightHandler::MovingObjects() {
  // The direction is not normalised, so its length counts too: (0, 0, 1) gives 1.2 along z per
  // hit, (0, 0, 2) would give 2.4.
  const engine::Vector3 push = movingToPositions * multiCoeffMoving;
  for (const engine::Ref<MovingPushObject>& ref : movingObjects)
    if (MovingPushObject* mover = ref.Get()) mover->MoveByVector(push);
}

void FightHandler::CounterHits() {
  if (FightingSuccess* counter = currentfighting_.Get()) counter->IncrementHits(1);
}

void FightHandler::SetActive(const engine::Ref<engine::SceneObject>& object, std::string_view field, bool active) {
  // The field name tells the lookup which prompt is meant; OnDestroy goes round this path to stay
  // quiet about missing ones.
  if (engine::SceneObject* target = required.Get(object, *this, field)) target->SetActive(active);
}
