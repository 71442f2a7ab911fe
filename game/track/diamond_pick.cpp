#include "game/track/diamond_pick.h"

#include "game/economy/coins_form.h"
#include "game/economy/score_lvl_controller.h"
#include "game/feel/game_sounds.h"
#include "game/feel/taptic.h"

void DiamondPick::CommunicateFunc() {
  InteractObj::CommunicateFunc();
  if (engine::SceneObject* model = diamondObj.Get()) model->SetActive(false);
  // A level played without its score or counter (a test scene, a broken main scene) still picks up.
  if (ScoreLvlController* score = ScoreLvlController::Instance()) score->IncrementScoreInLvl(1);
  if (CoinsForm* coins = CoinsForm::Instance()) coins->IncrementCoins();
  Taptic::Light();
  GameSounds::Play(SoundMoment::GemPicked);
}
