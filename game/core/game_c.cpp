#include "game/core/game_c.h"

#include "engine/core/time.h"
#include "game/core/analytics_helper.h"
#include "game/core/coroutine_template.h"
#include "game/core/save_load_system.h"
#include "game/core/stored_numbers.h"

void GameC::OnCreate() {
  instance.Register(this);
  playedLevel = startLevel;
}

void GameC::OnFirstFrame() {
  engine::Application::targetFrameRate = 60;
  analyticsConnection = OnInitComplite.Subscribe(&AnalyticsHelper::Init);
  // Waiting one frame lets every component of the main scene run its creation and first-frame hooks
  // (and subscribe to these events) before the first level starts.
  CoroutineTemplate::DoAfterNextFrameCoroutine(this, [this] {
    OnInitComplite.Raise();
    LoadLevel();
  });
}

void GameC::LoadLevel() {
  const int level = playedLevel ? *playedLevel : SLS::Data().Game.Level.Value();
  AnalyticsHelper::StartLevel();
  OnLevelStart.Raise(level);
}

void GameC::UnloadLevel(bool nextLvl) {
  if (nextLvl) {
    StoredValue<int>& level = SLS::Data().Game.Level;
    // Winning on from a level picked on the command line stores the one after it, as if the player
    // had come that far; from then on the save leads. The last int stays the level to play rather
    // than wrap to a negative one.
    const int played = playedLevel ? *playedLevel : level.Value();
    playedLevel.reset();
    level.SetValue(SaturatingAdd(played, 1));
  }
}

void GameC::NextLevel() {
  UnloadLevel(true);
  LoadLevel();
}

void GameC::RestartLevel() { LoadLevel(); }

void GameC::LevelEnd(bool playerWin) {
  if (playerWin) {
    AnalyticsHelper::CompleteLevel();
  } else {
    AnalyticsHelper::FailLevel();
  }
  OnLevelEnd.Raise(playerWin);
}
