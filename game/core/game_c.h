// GameC: runs the game from level to level. One frame after its first frame it announces that the
// game is set up and starts the stored level; it then offers advancing, restarting and ending a level.
// The current level number lives only in the save data.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/singletons.h"

class GameC : public engine::Component {
 public:
  static GameC* Instance() { return instance.Get(); }

  /// Raised once, one frame after this controller's first frame.
  engine::Event<> OnInitComplite;
  /// Raised at every level start with the stored (zero-based) level number.
  engine::Event<int> OnLevelStart;
  /// Raised by LevelEnd: true when the player won.
  engine::Event<bool> OnLevelEnd;

  /// Starts the stored level: reports the start to analytics and raises OnLevelStart.
  void LoadLevel();
  /// Stores the next level number (a save request), then starts it.
  void NextLevel();
  /// Starts the stored level again.
  void RestartLevel();
  /// Reports the result to analytics and raises OnLevelEnd.
  void LevelEnd(bool playerWin);

  /// The (zero-based) level the next game plays instead of the stored one, for a designer's
  /// `--level N`; none plays the stored level. The choice is never written into the save: restarts
  /// replay it, and only winning on from it stores the level after it. Set before the main scene loads.
  static void SetStartLevel(std::optional<int> level) { startLevel = level; }

  template <class F>
  void DeclareFields(F&) {}

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void UnloadLevel(bool nextLvl);

  static inline FirstWinsInstance<GameC> instance;
  static inline std::optional<int> startLevel;
  /// The level played in place of the stored one until the player wins on from it.
  std::optional<int> playedLevel;
  engine::Connection analyticsConnection;
};
