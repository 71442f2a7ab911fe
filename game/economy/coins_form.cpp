#include "game/economy/coins_form.h"

#include <string>

#include "game/core/save_load_system.h"
#include "game/core/stored_numbers.h"

void CoinsForm::InitStart() {
  coinsCountInGame = 0;
  if (!SaveLoadSystem::Instance()) return;  // no save data: the counter stays at zero
  StoredValue<int>& coins = SLS::Data().Game.Coins;
  SetCoinsCount(coins.Value());
  coinsConnection = coins.OnValueChanged.Subscribe([this](int value) { SetCoinsCount(value); });
}

void CoinsForm::OnDestroy() {
  // The save system keeps its object across scene loads; a destroyed counter must leave its event.
  coinsConnection.Reset();
}

void CoinsForm::IncrementCoins(int _value) {
  // A full purse stays full: the balance never wraps to a debt.
  coinsCountValueAll = SaturatingAdd(coinsCountValueAll, _value);
  coinsCountInGame = SaturatingAdd(coinsCountInGame, _value);
  FireIncrement();
  SetCoinsCount(coinsCountValueAll);
}

void CoinsForm::IncrementCoinsBonus(int _value) {
  coinsCountValueAll = SaturatingAdd(coinsCountValueAll, _value);
  FireIncrement();
  SetCoinsCount(coinsCountValueAll);
}

void CoinsForm::FireIncrement() {
  if (engine::Animator* animator = coinAnimatorPanel.Get()) animator->SetTrigger(isIncrementTrigger);
}

void CoinsForm::SetCoinsCount(int _count) {
  coinsCountValueAll = _count;
  if (engine::Text* label = coinsCount.Get()) label->text = std::to_string(_count);
  // Setting the value it already holds does nothing, which ends the echo through the change event.
  if (SaveLoadSystem::Instance()) SLS::Data().Game.Coins.SetValue(coinsCountValueAll);
}
