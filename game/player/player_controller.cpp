#include "game/player/player_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/economy/upgrade_button_shield.h"
#include "game/feel/cameras_controller.h"
#include "game/feel/cinema_screen_shaker.h"
#include "game/feel/game_sounds.h"
#include "game/feel/taptic.h"
#include "game/player/input_system.h"
#include "game/player/moving_object_positions.h"

namespace {

/// The first live component implementing T in the loaded scenes, or nullptr.
template <class T>
T* FindLive(const engine::Component& from) {
  return from.Owner().GetRuntime().FindObjectOfType<T>();
}

// Goes at most maxDistance along the straight line to the target: from (0, 0, 0) towards (0, 0,
// 10) with 0.5 the result is (0, 0, 0.5). The test for a zero distance keeps the division below
// defined even when maxDistance is negative.
engine::Vector3 MoveTowards(const engine::Vector3& current, const engine::Vector3& target, float maxDistance) {
  const engine::Vector3 gap = target - current;
  const float distance = glm::length(gap);
  // Within reach the target itself is returned, so that the glide ends exactly on it.
  if (distance <= maxDistance || distance == 0) return target;
  return current + gap / distance * maxDistance;
}

}  // namespace

void PlayerController::Init() {
  isLockToMove = false;
  isInAlive = true;
  // Must come before the bar is hidden below, since a level usually leaves the bar unset and this
  // call fills it in.
  FindMainSceneParts();
  if (const IRunMarkers* markers = FindLive<IRunMarkers>(*this)) {
    // A missing marker leaves its end of the range at 0. With both missing the range is empty, and
    // SetLvlProgressBarValue then skips the bar.
    if (const engine::Transform* start = markers->GetStartPoint()) minProgressValue_ = start->Position().z;
    if (const engine::Transform* end = markers->GetEndPoint()) maxProgressValue_ = end->Position().z;
  }
  if (LvlProgressBar* bar = currentLvlProgressBar.Get()) bar->ToHideProgressBar(true);
  // A change of zero percent alters nothing in the legs' target but makes the characters show it.
  if (CharactersPlayerController* holder = required.Get(currentCharacterPlayer, *this, "currentCharacterPlayer"))
    holder->CallSetValueLegsPercent(0);
  // The flag limits the warning to one per controller, even if Init runs again.
  if (speedSlowCurve.Length() == 0 && !warnedNoCurve) {
    warnedNoCurve = true;
    engine::Log::Warning("PlayerController.speedSlowCurve has no keys: the runner will not move forward", &Owner());
  }
}

void PlayerController::FindMainSceneParts() {
  // The screen lives in the main scene and a level's references cannot reach it, so unset ones are
  // looked up among every loaded scene.
  engine::Runtime& runtime = Owner().GetRuntime();
  if (!currentLvlProgressBar) {
    for (const auto& object : runtime.Objects()) {
      // Both the name and the active state must match, and an object that passes but carries no
      // LvlProgressBar does not end the search.
      if (object->Name() != levelProgressBarObject || !object->ActiveInHierarchy()) continue;
      if (LvlProgressBar* bar = object->GetComponent<LvlProgressBar>()) {
        currentLvlProgressBar = bar;
        break;
      }
    }
  }
  // References that are already set are kept; only unset ones are searched for.
  if (!currentUiTakeDamage) currentUiTakeDamage = runtime.FindObjectOfType<UiTakeDamage>();
  if (!currentJoystick) currentJoystick = runtime.FindObjectOfType<engine::FloatingJoystick>();
}

// The steering has to be read before MovingHandler, which consumes it in the same step; swapped,
// the body would react one step late.
void PlayerController::OnPhysicsStep() {
  SetInputVector();
  MovingHandler();
  ToClampPositions();
  AnimatorRunHandler();
  SetLvlProgressBarValue();
}

void PlayerController::SetInputVector() {
  // Cleared first so that a missing joystick or InputSystem means no steering instead of the last
  // step's value.
  currentInputedVector_ = {0, 0};
  if (currentInputType == TypeOfInput::joystick) {
    if (const engine::FloatingJoystick* joystick = currentJoystick.Get()) currentInputedVector_ = joystick->Direction();
  } else if (InputSystem* input = InputSystem::Instance()) {
    const engine::Vector3 filtered = input->FilterVectorByResolution(input->TakeInputedVector());
    // With the default gain of 0.02, a filtered drag of 50 becomes a steering input of 1.
    currentInputedVector_ = engine::Vector2(filtered.x, filtered.y) * sensitiveInputForInputSystem;
  }
}

// Asks the input source itself, not currentInputedVector_, so it can be true while the lock has
// already zeroed the vector; MovingHandler then still gets x = 0.
bool PlayerController::IsInputting() const {
  if (currentInputType == TypeOfInput::joystick) {
    const engine::FloatingJoystick* joystick = currentJoystick.Get();
    return joystick && glm::length(joystick->Direction()) != 0;
  }
  const InputSystem* input = InputSystem::Instance();
  return input && input->IsNowInputed();
}

void PlayerController::MovingHandler() {
  if (isLockToMove) currentInputedVector_ = {0, 0};
  float x = 0;
  if (IsInputting()) {
    x = currentInputedVector_.x;
  } else {
    currentInputedVector_ = {0, 0};
  }
  float y = MovingForwardSpeed();
  // The input's own y is never used: forward motion is automatic.
  if (!isToMoving) {
    // Before the run and in the fight the body gets no input at all, yet currentInputedVector_
    // keeps its value, so outside the lock the characters are still handed the steering for their
    // lean.
    x = 0;
    y = 0;
  }
  if (MovingObject* body = required.Get(currentMovingObjectType, *this, "currentMovingObjectType"))
    body->SetInputVector({x, y, 0});
  if (CharactersPlayerController* holder = currentCharacterPlayer.Get())
    holder->SetFkOffsetCharacter(currentInputedVector_);
}

// Multiplies the base input by the slow-down factor and the curve's value at the present legs:
// with a curve value of 1 and one slow-down of 0.1 it is 0.9 × 0.06 = 0.054.
float PlayerController::MovingForwardSpeed() {
  if (isLockToMove) return 0;
  return coeffSlowByFactors_ * standartMoveSpeedPlayerController * speedSlowCurve.Evaluate(GetValueOfLegs());
}

// Limits only x; height and forward position pass through untouched. With the default borders an x
// of 4.3 is set back to 4, while one inside them causes no write to the transform.
void PlayerController::ToClampPositions() {
  engine::Transform* target = required.Get(targetOfMoving, *this, "targetOfMoving");
  if (!target) return;
  engine::Vector3 position = target->Position();
  const float clamped = position.x < leftSideClamp    ? leftSideClamp
                        : position.x > rightSideClamp ? rightSideClamp
                                                      : position.x;
  if (clamped == position.x) return;
  position.x = clamped;
  target->SetPosition(position);
}

void PlayerController::AnimatorRunHandler() {
  if (CharactersPlayerController* holder = currentCharacterPlayer.Get()) holder->CallSetToRunTrigger(isToMoving);
}

void PlayerController::SetLvlProgressBarValue() {
  LvlProgressBar* bar = currentLvlProgressBar.Get();
  const engine::Transform* target = targetOfMoving.Get();
  // Without a range (no run manager, or markers at one z) there is no share to show.
  if (!bar || !target || maxProgressValue_ == minProgressValue_) return;
  // With markers at z 10 and 110, a runner at z 60 gives 0.5. The share is not limited here: at z
  // 0 it would be -0.1.
  bar->SetProgressBarValue((target->Position().z - minProgressValue_) / (maxProgressValue_ - minProgressValue_));
}

void PlayerController::CallToStart() {
  if (LvlProgressBar* bar = currentLvlProgressBar.Get()) bar->ToHideProgressBar(false);
}

float PlayerController::GetValueOfLegs() {
  CharactersPlayerController* holder = currentCharacterPlayer.Get();
  // Without a holder the speed curve is evaluated at 0, so a missing character does not by itself
  // stop the runner.
  return holder ? holder->GetValueOfLegs() : 0.0f;
}

void PlayerController::CallIncrementLegsValuePercent(float _argPercent) {
  if (CharactersPlayerController* holder = required.Get(currentCharacterPlayer, *this, "currentCharacterPlayer"))
    holder->CallSetValueLegsPercent(_argPercent);
}

// Slow-downs add up, and each one restarts the wait. Two of 0.1 in quick succession take the
// factor from 1 to 0.9 to 0.8, and it returns to 1 in one jump, 0.3 seconds after the second.
void PlayerController::CallSomeSlowFactor(float _decrementSpeedCoeff) {
  coeffSlowByFactors_ -= _decrementSpeedCoeff;
  if (slowlingFactorCoroutine) StopRoutine(slowlingFactorCoroutine);
  slowlingFactorCoroutine = StartRoutine(SlowReturnCoroutine());
}

engine::Routine PlayerController::SlowReturnCoroutine() {
  co_await engine::WaitSeconds(waitingAfterSlow);
  coeffSlowByFactors_ = defaultCoeffSlowByFactors;
  // Emptied so that the next slow-down does not try to stop a routine that has already ended.
  slowlingFactorCoroutine = {};
}

void PlayerController::CallTakeDamage() {
  if (UiTakeDamage* flash = currentUiTakeDamage.Get()) flash->CallTakeDamage();
  Taptic::Medium();
  GameSounds::Play(SoundMoment::RunnerHit);
}

void PlayerController::CallSlowAndUiShow() {
  CallTakeDamage();
  CallSomeSlowFactor(slowFactor);
}

// The shield takes its share off first: with coeffShield 0.5, a potential damage of 0.4 counts as
// 0.2. Legs at 0.05 then come to -0.15, which is below the default limit of -0.1, so the runner
// dies; legs at 0.2 come to 0 and it survives.
bool PlayerController::CallCheckToDie(float _potentialDamage) {
  const float damage = (1 - UpgradeButtonShield::coeffShield) * _potentialDamage;
  CharactersPlayerController* holder = required.Get(currentCharacterPlayer, *this, "currentCharacterPlayer");
  if (holder) holder->CallSetValueLegsPercent(-damage);
  // The easing of this hit has only just started: the legs still read as before it.
  const float legs = holder ? holder->GetValueOfLegs() : 0.0f;
  if (legs - damage <= limitLegToDie) {
    DieAndLoseProcedure();
    return true;
  }
  return false;
}

void PlayerController::DieAndLoseProcedure() { LoseTheRun(CharacterEnd::Thrown); }

void PlayerController::LoseTheRun(CharacterEnd end) {
  isLockToMove = true;
  isInAlive = false;
  // The body stops taking input in this very step, whichever of the two physics-step hooks runs first.
  // (Its smoothed velocity dies away by itself: a runner falling into a pit carries on a stride over
  // the edge as it drops.)
  if (MovingObject* body = currentMovingObjectType.Get()) body->SetInputVector({0, 0, 0});
  if (ILoseTrigger* lose = FindLive<ILoseTrigger>(*this)) lose->CallToLoseGame();
  CharactersPlayerController* holder = currentCharacterPlayer.Get();
  if (holder) {
    // A pit has no ragdoll: the floor beside it would catch one. The character drops with its arms up.
    if (end == CharacterEnd::Thrown)
      holder->CallToDie();
    else
      holder->CallSetJumptrigger(true);
  }
  // The thrown or falling character leaves the follow camera behind: another one watches it fall.
  CharacterPlayer* fallen = holder ? holder->CurrentCharacterPlayer() : nullptr;
  if (CamerasController* cameras = CamerasController::Instance())
    cameras->TurnToDeathCamera(fallen ? &fallen->Owner().GetTransform() : nullptr);
}

void PlayerController::CallToFallIntoGap(float _bottomY) {
  if (!isInAlive) return;
  LoseTheRun(CharacterEnd::Drops);
  Taptic::Medium();
  GameSounds::Play(SoundMoment::RunnerHit);
  if (jumpingCoroutine) StopRoutine(jumpingCoroutine);
  fallingCoroutine = StartRoutine(FallCoroutine(_bottomY));
}

engine::Routine PlayerController::FallCoroutine(float _bottomY) {
  constexpr float gravity = 9.81f;
  float speed = 0;
  for (;;) {
    engine::Transform* target = targetOfMoving.Get();
    if (!target) break;
    speed += gravity * engine::Time::fixedDeltaTime;
    engine::Vector3 position = target->Position();
    position.y = std::max(_bottomY, position.y - speed * engine::Time::fixedDeltaTime);
    target->SetPosition(position);
    if (position.y <= _bottomY) break;
    co_await engine::NextPhysicsStep();
  }
  fallingCoroutine = {};
}

void PlayerController::CallHitTheWall() {
  if (CharactersPlayerController* holder = required.Get(currentCharacterPlayer, *this, "currentCharacterPlayer"))
    holder->CallToWallDestroy();
}

void PlayerController::CallToNpcHit() {
  if (CharactersPlayerController* holder = required.Get(currentCharacterPlayer, *this, "currentCharacterPlayer"))
    holder->CallToNpcEnemyHit();
}

void PlayerController::CallSetJumpingProcedure(JumpingWay* _jumpingWay) {
  // The replaced jump is cut off before its landing part, so it plays no landing effects and does
  // not reset the jump trigger; the new jump does both when it ends.
  if (jumpingCoroutine) StopRoutine(jumpingCoroutine);
  jumpingCoroutine = StartRoutine(JumpingCoroutine(engine::Ref<JumpingWay>(_jumpingWay)));
}

engine::Routine PlayerController::JumpingCoroutine(engine::Ref<JumpingWay> _jumpingWay) {
  if (CharactersPlayerController* holder = currentCharacterPlayer.Get()) holder->CallSetJumptrigger(true);
  float t = 0;
  do {
    // Both references are read again in each step because either object may disappear during the
    // wait; the jump then runs out its time without moving the runner.
    engine::Transform* target = targetOfMoving.Get();
    if (JumpingWay* way = _jumpingWay.Get(); way && target)
      target->SetPosition(way->GetPositionByJumpingWay(target->Position(), t));
    co_await engine::NextPhysicsStep();
    t += engine::Time::fixedDeltaTime * jumpingDurationSpeed;
  } while (t < 1);
  // The runner is not placed at the end of the arc: the body carries on from its last point.
  Taptic::Light();
  if (engine::ParticleSystem* fx = fxOfJump.Get()) fx->Play();
  if (CinemaScreenShaker* shaker = CinemaScreenShaker::Instance()) shaker->ShakeItHard();
  if (CharactersPlayerController* holder = currentCharacterPlayer.Get()) holder->CallSetJumptrigger(false);
  jumpingCoroutine = {};
}

void PlayerController::CallToFight(BossMain* _boss, engine::Vector3 _positionfight) {
  isToMoving = false;
  isLockToMove = true;
  MovingObject* body = required.Get(currentMovingObjectType, *this, "currentMovingObjectType");
  if (body) {
    body->TurnGravity(false);
    // The run stops here: a body left with its last input (or a position body with its smoothed
    // one) would keep carrying the runner while it glides, and off the fight position after.
    body->SetInputVector({0, 0, 0});
    if (auto* positions = dynamic_cast<MovingObjectPositions*>(body)) positions->customTransformPosVelocity = {0, 0, 0};
  }
  // From here the glide sets the position itself, which is why gravity and the body's input were
  // switched off first.
  moveToFightPointCoroutine = StartRoutine(MoveToFightPointCoroutine(_positionfight));
  CharactersPlayerController* holder = required.Get(currentCharacterPlayer, *this, "currentCharacterPlayer");
  if (holder) holder->CallSetTargetInterface(_boss);
  IFightHandler* handler = fightingHandler.Get();
  // The handler found here serves this call only, whereas the meter and the counter found below
  // are stored in their fields.
  if (!handler) handler = FindLive<IFightHandler>(*this);
  // The meter and the counter are screen parts that a level may not reach, as the handler may be.
  if (!currentClickingSuccess) currentClickingSuccess = FindLive<ClickingSuccessController>(*this);
  if (!currentfighting) currentfighting = FindLive<FightingSuccess>(*this);
  if (handler)
    handler->CallToFight(holder, currentClickingSuccess.Get(), currentfighting.Get(), _boss,
                         currentLvlProgressBar.Get(), body);
}

// The exact comparison can end the loop because MoveTowards returns the target itself once it is
// within reach; 10 units at 0.5 per step take 20 steps. The fight position's x must lie between
// the side clamps: ToClampPositions keeps running during the glide and would pull the runner off
// it again.
engine::Routine PlayerController::MoveToFightPointCoroutine(engine::Vector3 _positionfight) {
  for (;;) {
    engine::Transform* target = targetOfMoving.Get();
    if (!target || target->Position() == _positionfight) break;
    target->SetPosition(MoveTowards(target->Position(), _positionfight, moveToFightPointSpeed));
    co_await engine::NextPhysicsStep();
  }
  moveToFightPointCoroutine = {};
}

void PlayerController::CallToChangeCharacter(int _index) {
  if (CharactersPlayerController* holder = required.Get(currentCharacterPlayer, *this, "currentCharacterPlayer"))
    holder->CallToChangeCharacter(_index);
  // Plays even when there is no holder to change the character.
  if (engine::ParticleSystem* fx = fxOnChangedCharacter.Get()) fx->Play();
}

void PlayerController::CallToShieldUp() {
  if (engine::ParticleSystem* fx = fxOnShieldUp.Get()) fx->Play();
}
