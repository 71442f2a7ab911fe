// PlayerController: the runner's driver. Once the run has started it runs forward by itself every
// physics step at the speed of its legs, steers within the track's borders by the drag or the
// joystick, slows after hits, dies of hits its legs are too short for, jumps along jump ways, feeds
// the level progress bar, and glides to the boss and hands its characters to the fight.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/ui/floating_joystick.h"
#include "game/combat/boss_main.h"
#include "game/combat/clicking_success_controller.h"
#include "game/combat/fighting_success.h"
#include "game/feel/ui_take_damage.h"
#include "game/player/characters_player_controller.h"
#include "game/player/jumping_way.h"
#include "game/player/moving_object.h"
#include "game/player/runner_links.h"
#include "game/player/type_of_input.h"
#include "game/ui/lvl_progress_bar.h"

class PlayerController : public engine::Component {
 public:
  /// Name of the main scene's object with the level progress bar, taken when the level leaves
  /// currentLvlProgressBar unset (a level cannot point into the main scene).
  static constexpr const char* levelProgressBarObject = "Level Progress";

  /// Holder of the player characters.
  engine::Ref<CharactersPlayerController> currentCharacterPlayer;
  /// The level progress bar; unset: the main scene's (levelProgressBarObject).
  engine::Ref<LvlProgressBar> currentLvlProgressBar;
  /// The boss fight's tap meter, handed to the fight; unset: the live one of the loaded scenes.
  engine::Ref<ClickingSuccessController> currentClickingSuccess;
  /// The boss fight's hit counter, handed to the fight; unset: the live one of the loaded scenes.
  engine::Ref<FightingSuccess> currentfighting;
  /// The boss fight's driver; unset: the live one of the loaded scenes.
  engine::Ref<IFightHandler> fightingHandler;
  /// The damage flash; unset: the live one of the loaded scenes.
  engine::Ref<UiTakeDamage> currentUiTakeDamage;
  /// Played on landing; may be unset.
  engine::Ref<engine::ParticleSystem> fxOfJump;
  /// Played when the character changes; may be unset.
  engine::Ref<engine::ParticleSystem> fxOnChangedCharacter;
  /// Played when the shield upgrade is bought; may be unset.
  engine::Ref<engine::ParticleSystem> fxOnShieldUp;
  /// Where the steering comes from.
  TypeOfInput currentInputType = TypeOfInput::joystick;
  /// The runner's movement body.
  engine::Ref<MovingObject> currentMovingObjectType;
  /// The runner's root: positions are read and written here.
  engine::Ref<engine::Transform> targetOfMoving;
  /// Read with TypeOfInput::joystick; unset: the live one of the loaded scenes.
  engine::Ref<engine::FloatingJoystick> currentJoystick;
  /// Gain of the touch drag: input per screen-independent pixel dragged (the movement body turns
  /// input into world units, so the sideways travel follows the finger's).
  float sensitiveInputForInputSystem = 0.02f;
  /// Smallest and largest world x of the runner.
  float leftSideClamp = -4;
  float rightSideClamp = 4;
  /// Forward-speed factor by the legs coefficient (-0.5 to 1.2); the base input 0.06 is multiplied
  /// by it. Without keys it is 0 everywhere and the runner does not move forward.
  engine::Curve speedSlowCurve;
  /// A hit kills when the legs coefficient minus the damage is at or below this.
  float limitLegToDie = -0.1f;
  /// Jump progress per second of game time: a jump lasts 1 / jumpingDurationSpeed seconds.
  float jumpingDurationSpeed = 0.5f;
  /// World units per physics step of the glide to the fight position.
  float moveToFightPointSpeed = 0.5f;

  /// Slow-down of a standard hit; the track objects that slow the runner read it.
  float slowFactor = 0.1f;
  /// The run is on: set by the run manager at the first touch, cleared at the fight.
  bool isToMoving = false;
  /// Steering and forward motion are locked (fight, death).
  bool isLockToMove = false;

  /// False once the runner has died.
  bool IsInAlive() const { return isInAlive; }
  /// This step's steering input.
  engine::Vector2 currentInputedVector() const { return currentInputedVector_; }
  /// The present forward-speed factor of the slow-downs (1 at full speed).
  float coeffSlowByFactors() const { return coeffSlowByFactors_; }
  /// World z of the run's start and end markers, taken at the first frame.
  float minProgressValue() const { return minProgressValue_; }
  float maxProgressValue() const { return maxProgressValue_; }
  /// True while a jump or the glide to the fight position is under way.
  bool IsJumping() const { return jumpingCoroutine.IsRunning(); }
  bool IsGlidingToFight() const { return moveToFightPointCoroutine.IsRunning(); }

  /// The run manager's first touch: shows the level progress bar.
  void CallToStart();
  void SetMovingState(bool _argNew) { isToMoving = _argNew; }
  CharactersPlayerController* GetCharacterPlayerController() const { return currentCharacterPlayer.Get(); }
  /// The selected character's legs coefficient; 0 without characters.
  float GetValueOfLegs();
  /// All characters' legs change by that many percent, with effects.
  void CallIncrementLegsValuePercent(float _argPercent);
  /// Slows by _decrementSpeedCoeff until waitingAfterSlow scaled seconds after the latest slow-down.
  void CallSomeSlowFactor(float _decrementSpeedCoeff);
  /// The damage flash, then a medium haptic pulse.
  void CallTakeDamage();
  /// CallTakeDamage(), then a slow-down of slowFactor.
  void CallSlowAndUiShow();
  /// The legs lose the damage (after the shield) in percent; true, after the runner has died, when
  /// the legs from before this hit minus the damage are at or below limitLegToDie.
  bool CallCheckToDie(float _potentialDamage);
  /// The forward running kick of every character.
  void CallHitTheWall();
  /// The round running kick of every character.
  void CallToNpcHit();
  /// The runner has run off an edge into a gap: the run is lost at once, as by a fatal hit, and the
  /// body drops into the pit (carried on a little by its own momentum) until its feet are at
  /// _bottomY, world height. Nothing once the runner is dead.
  void CallToFallIntoGap(float _bottomY);
  /// Starts a jump along the way, replacing a jump under way.
  void CallSetJumpingProcedure(JumpingWay* _jumpingWay);
  /// Stops the run, glides to _positionfight and hands the characters over to the fight driver.
  void CallToFight(BossMain* _boss, engine::Vector3 _positionfight);
  /// The character upgrade: shows the character at _index, then plays fxOnChangedCharacter.
  void CallToChangeCharacter(int _index);
  /// The shield upgrade was bought: plays fxOnShieldUp.
  void CallToShieldUp();

  template <class F>
  void DeclareFields(F& f) {
    f.Required("currentCharacterPlayer", currentCharacterPlayer);
    f("currentLvlProgressBar", currentLvlProgressBar);
    f("currentClickingSuccess", currentClickingSuccess);
    f("currentfighting", currentfighting);
    f("fightingHandler", fightingHandler);
    f("currentUiTakeDamage", currentUiTakeDamage);
    f("fxOfJump", fxOfJump);
    f("fxOnChangedCharacter", fxOnChangedCharacter);
    f("fxOnShieldUp", fxOnShieldUp);
    f("currentInputType", currentInputType);
    f.Required("currentMovingObjectType", currentMovingObjectType);
    f.Required("targetOfMoving", targetOfMoving);
    f("currentJoystick", currentJoystick);
    f("sensitiveInputForInputSystem", sensitiveInputForInputSystem);
    f("leftSideClamp", leftSideClamp);
    f("rightSideClamp", rightSideClamp);
    f("speedSlowCurve", speedSlowCurve);
    f("limitLegToDie", limitLegToDie);
    f("jumpingDurationSpeed", jumpingDurationSpeed);
    f("moveToFightPointSpeed", moveToFightPointSpeed);
  }

 protected:
  void OnFirstFrame() override { Init(); }
  void OnPhysicsStep() override;

  /// Set-up at the first frame: alive and unlocked, the progress range, the bar hidden, the legs
  /// shown at their present target.
  void Init();

 private:
  void FindMainSceneParts();
  void SetInputVector();
  bool IsInputting() const;
  void MovingHandler();
  float MovingForwardSpeed();
  void ToClampPositions();
  void AnimatorRunHandler();
  void SetLvlProgressBarValue();
  void DieAndLoseProcedure();
  /// What the character does as the run is lost: thrown as a ragdoll, or dropping into a pit.
  enum class CharacterEnd { Thrown, Drops };
  /// Stops the runner, loses the level and turns to the death camera.
  void LoseTheRun(CharacterEnd end);
  engine::Routine SlowReturnCoroutine();
  engine::Routine JumpingCoroutine(engine::Ref<JumpingWay> _jumpingWay);
  engine::Routine MoveToFightPointCoroutine(engine::Vector3 _positionfight);
  engine::Routine FallCoroutine(float _bottomY);

  engine::Vector2 currentInputedVector_{0, 0};
  /// Base forward input.
  float standartMoveSpeedPlayerController = 0.06f;
  float minProgressValue_ = 0;
  float maxProgressValue_ = 0;
  float coeffSlowByFactors_ = 1;
  float defaultCoeffSlowByFactors = 1;
  /// Scaled seconds after the latest slow-down until full speed returns.
  float waitingAfterSlow = 0.3f;
  bool isInAlive = true;
  engine::RoutineHandle jumpingCoroutine;
  engine::RoutineHandle moveToFightPointCoroutine;
  engine::RoutineHandle slowlingFactorCoroutine;
  engine::RoutineHandle fallingCoroutine;
  bool warnedNoCurve = false;
  engine::RequiredReferences required;
};
