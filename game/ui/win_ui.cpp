/*
 * Runs the win screen from Show to the click that leaves it. Show stores the score, multiplier and
 * reward in members, and the reveal routine reads them over the following seconds. The routine
 * pays the coins before it brings the button back, and the button's click leads to Hide, which
 * asks the game for the next level.
 */
#include "game/ui/win_ui.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/text.h"
#include "game/core/game_c.h"
#include "game/economy/bonuses_controller.h"
#include "game/economy/coins_form.h"
#include "game/economy/score_lvl_controller.h"

int RoundHalfToEven(float value) {
  // nearbyint follows the default rounding mode, which rounds halves to the even neighbour.
  return static_cast<int>(std::nearbyint(value));
}

// The steps grow by one each time, so large rewards need few values. For 4 the list is 1, 3, 6, 4:
// the sum passes the target before the exact value closes it.
std::vector<int> CountUpValues(int target) {
  std::vector<int> shown;
  int value = 0;
  int step = 1;
  while (value < target) {
    value += step;
    ++step;
    shown.push_back(value);
  }
  // The last triangular number may pass the target; the exact target is shown at the end.
  shown.push_back(target);
  return shown;
}

void WinUI::Show() {
  CanvasGroupUI::Show();
  if (engine::Button* b = button.Get()) b->interactable = true;
  PlayEffects();
  // Must come before the routine, which shows these values and pays from them.
  SetLvlScore();
  StartRoutine(ShowingUiProcedure());
}

void WinUI::Hide() {
  CanvasGroupUI::Hide();
  if (engine::Button* b = button.Get()) b->interactable = false;
  if (GameC* game = GameC::Instance()) game->NextLevel();
}

void WinUI::SetLvlScore() {
  const ScoreLvlController* score = ScoreLvlController::Instance();
  valueLvlScore = score ? score->ScoreInLvl : 0;
  valueMultiplayerRewardBonus = BonusesController::currentMaxBonusValue();
  // A score of 7 at 1.5 gives 10.5, which CalculateLvlRewards turns into 10. Without a score
  // controller the reward is 0.
  valueTotalReward = valueMultiplayerRewardBonus * static_cast<float>(valueLvlScore);
}

void WinUI::PlayEffects() {
  for (const engine::Ref<engine::ParticleSystem>& effect : effects) {
    if (engine::ParticleSystem* fx = effect.Get()) fx->Play();
  }
}

void WinUI::SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

void WinUI::SetBoolAt(size_t index, bool value) {
  if (index >= textAnimations.size()) return;
  if (engine::Animator* animator = textAnimations[index].Get()) animator->SetBool(animIsIncrementingBool, value);
}

void WinUI::ShowAt(size_t index) {
  if (index >= textAnimations.size()) return;
  if (engine::Animator* animator = textAnimations[index].Get()) animator->SetTrigger(animIsShow);
}

void WinUI::SetButtonObjectActive(bool active) {
  if (engine::Button* b = button.Get()) b->Owner().SetActive(active);
}

engine::Routine WinUI::ShowingUiProcedure() {
  // The button stays hidden for the whole reveal, so the coins are added before the player can leave.
  SetButtonObjectActive(false);
  SetText(lvlScoreText, "");
  SetText(multiplierBonusText, "");
  SetText(totalText, "");
  co_await engine::WaitSeconds(0.25f);

  SetText(lvlScoreText, std::to_string(valueLvlScore));
  ShowAt(0);
  co_await engine::WaitSeconds(timeStepShowDelay);

  SetText(multiplierBonusText, engine::FormatFloat(valueMultiplayerRewardBonus) + postFixExtraBonus);
  ShowAt(1);
  co_await engine::WaitSeconds(timeStepShowDelay);

  const int target = CalculateLvlRewards();
  int shown = 0;
  int step = 1;
  SetText(totalText, std::to_string(shown));
  ShowAt(2);
  co_await engine::WaitSeconds(timeStepShowDelay);

  SetBoolAt(2, true);
  // Same stepping as CountUpValues, written out here, so the two change together. A reward of 100
  // takes 14 physics steps, ending on 105, and the line after the loop puts 100 back.
  while (shown < target) {
    shown += step;
    SetText(totalText, std::to_string(shown));
    ++step;
    PlayEffects();
    co_await engine::NextPhysicsStep();
  }
  SetText(totalText, std::to_string(target));
  SetBoolAt(2, false);
  co_await engine::WaitSeconds(timeStepShowDelay);

  // Pays target, not shown, which may have run past it.
  if (CoinsForm* coins = CoinsForm::Instance()) coins->IncrementCoinsBonus(target);
  SetButtonObjectActive(true);
  SetBoolAt(3, true);
}

void WinUI::OnFirstFrame() {
  engine::Button* b = button.Get();
  if (!b) return;
  clickConnection = b->onClick.Subscribe([this] { Hide(); });
}

// The click handler captures this, so it must not stay subscribed after the screen is gone.
void WinUI::OnDestroy() { clickConnection.Reset(); }
