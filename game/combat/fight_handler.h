// FightHandler: runs the boss fight once the runner has handed itself over. A window routine keeps
// the tapping window open for five seconds from the start; the fight routine turns taps into hits
// (each pushes the scene's movers, adds a coin and raises the hit counter), then stuns the boss,
// winds up the finishing kick, slows time almost to a stop, waits for the final tap, throws the boss
// and declares the level won once it has flown.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "game/combat/boss_main.h"
#include "game/combat/clicking_success_controller.h"
#include "game/combat/fighting_success.h"
#include "game/combat/moving_push_object.h"
#include "game/player/characters_player_controller.h"
#include "game/player/moving_object.h"
#include "game/player/runner_links.h"
#include "game/ui/custom_progress_bar_ui.h"

class FightHandler : public engine::Component, public IFightHandler {
 public:
  /// Seconds of the tapping window, counted from the start of the fight.
  static constexpr float timeDuringFighting = 5.0f;
  /// Seconds from the start of the fight to the tap-fast prompt.
  static constexpr float delayBeforeFight = 0.95f;
  /// Extra seconds of the boss's flight per unit of legs.
  static constexpr float defaultPushingFlyTime = 7.0f;

  /// Pushed forward by every hit, in list order.
  std::vector<engine::Ref<MovingPushObject>> movingObjects;
  /// Direction of the per-hit push.
  engine::Vector3 movingToPositions{0, 0, 1};
  /// Length of the per-hit push along movingToPositions.
  float multiCoeffMoving = 1.2f;
  /// Names of the main scene's prompts, taken when a level leaves the two fields unset (a level's
  /// references cannot point into the main scene).
  static constexpr const char* tapFastPromptObject = "Tap Fast Prompt";
  static constexpr const char* finishHimPromptObject = "Finish Him Prompt";

  /// The tap-fast prompt; unset: the loaded scenes' object named tapFastPromptObject.
  engine::Ref<engine::SceneObject> containerOfFightTapFast;
  /// The final-blow prompt; unset: the loaded scenes' object named finishHimPromptObject.
  engine::Ref<engine::SceneObject> finishHimObject;
  /// Scaled seconds after every hit before the next tap counts.
  float minHitDelay = 0.2f;

  /// True while the tapping window is open.
  bool isFight() const { return isFight_; }
  /// The runner's parts and the boss the fight was given (none before the fight).
  CharactersPlayerController* currentCharacterPlayer() const { return currentCharacterPlayer_.Get(); }
  ClickingSuccessController* currentClickingSuccess() const { return currentClickingSuccess_.Get(); }
  FightingSuccess* currentfighting() const { return currentfighting_.Get(); }
  BossMain* currentBoss() const { return currentBoss_.Get(); }
  CustomProgressBarUI* progressBarToHide() const { return progressBarToHide_.Get(); }
  MovingObject* movingObj() const { return movingObj_.Get(); }

  /// Stores the runner's parts and the boss and starts the window and the fight routines.
  void CallToFight(CharactersPlayerController* _characterPlayer, ClickingSuccessController* _clickingSuccess,
                   FightingSuccess* _fightingSuccess, BossMain* _boss, CustomProgressBarUI* _progressBar,
                   MovingObject* _movingObj) override;
  /// True in the frame in which a tap began.
  bool IsInputedToHit() const;

  template <class F>
  void DeclareFields(F& f) {
    f("movingObjects", movingObjects);
    f("movingToPositions", movingToPositions).Finite();
    f("multiCoeffMoving", multiCoeffMoving).Finite();
    f("containerOfFightTapFast", containerOfFightTapFast);
    f("finishHimObject", finishHimObject);
    f("minHitDelay", minHitDelay).NonNegative();
  }

 protected:
  /// A level left mid-fight (the desktop win key) takes down what its fight put up in the main scene.
  void OnDestroy() override;

 private:
  engine::Routine TimeToFightCoroutine();
  engine::Routine FightClickingCoroutine();
  /// One tap: the prompt goes, a light pulse, the movers pushed, a coin, the punch, the counter.
  void HitAction();
  /// The final tap: prompts and counter hidden, win camera, meter off, normal time.
  void FinalHitAction();
  void MovingObjects();
  void CounterHits();
  /// Fills the unset prompts from the loaded scenes, hidden ones included.
  void FindMainScenePrompts();
  void SetActive(const engine::Ref<engine::SceneObject>& object, std::string_view field, bool active);

  /// Base pause of the ending sequence (scaled seconds).
  float delayForFight = 0.3f;
  /// Pause after the finishing kick starts (scaled seconds).
  float delayBeforeFatalityKill = 0.2f;
  /// Least seconds given to the boss's flight.
  float minPushingFlyTime = 3;
  bool isFight_ = false;
  /// From CallToFight until the final tap: the prompts, meter, counter or slowed time may be up.
  bool isFightUnderWay_ = false;

  engine::Ref<CharactersPlayerController> currentCharacterPlayer_;
  engine::Ref<ClickingSuccessController> currentClickingSuccess_;
  engine::Ref<FightingSuccess> currentfighting_;
  engine::Ref<BossMain> currentBoss_;
  engine::Ref<CustomProgressBarUI> progressBarToHide_;
  engine::Ref<MovingObject> movingObj_;
  engine::RequiredReferences required;
};
