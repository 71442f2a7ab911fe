// The runner's ties to the parts of a run that are built on top of it: the run manager's start and
// end markers, the lose trigger and the boss fight's driver. Each is an interface that the later
// component implements; the player controller finds the live one among the loaded scenes'
// components when it needs it, and skips the call while there is none.
#pragma once

#include "engine/core/transform.h"

class BossMain;
class CharactersPlayerController;
class ClickingSuccessController;
class CustomProgressBarUI;
class FightingSuccess;
class MovingObject;

/// The run manager's markers of the track, from which the runner's progress is measured.
class IRunMarkers {
 public:
  virtual ~IRunMarkers() = default;
  /// The start marker, or nullptr when unset.
  virtual engine::Transform* GetStartPoint() const = 0;
  /// The end marker, or nullptr when unset.
  virtual engine::Transform* GetEndPoint() const = 0;
};

/// Ends the run as lost: the first trigger of a run wins, later calls do nothing.
class ILoseTrigger {
 public:
  virtual ~ILoseTrigger() = default;
  virtual void CallToLoseGame() = 0;
};

/// Takes the runner over for the boss fight.
class IFightHandler {
 public:
  virtual ~IFightHandler() = default;
  /// The runner's characters, its tap meter and hit counter, the boss, the level progress bar and
  /// the movement body; any of them may be null when the runner lacks it.
  virtual void CallToFight(CharactersPlayerController* _characterPlayer, ClickingSuccessController* _clickingSuccess,
                           FightingSuccess* _fightingSuccess, BossMain* _boss, CustomProgressBarUI* _progressBar,
                           MovingObject* _movingObj) = 0;
};
