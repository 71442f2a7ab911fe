// CoinsForm: the coins counter on screen and the one place where coins are earned. Its label and
// mirror follow the stored Coins value, which every change writes back through the save system.
#pragma once

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/core/singletons.h"

class CoinsForm : public MonoSingletoneBehaviour<CoinsForm> {
 public:
  /// Shows the coin total.
  engine::Ref<engine::Text> coinsCount;
  /// Plays the increment animation; may be empty.
  engine::Ref<engine::Animator> coinAnimatorPanel;
  static constexpr std::string_view isIncrementTrigger = "IsIncrement";

  /// Adds one coin earned in this level (a gem, a boss-fight hit).
  void IncrementCoins() { IncrementCoins(1); }
  /// Adds `_value` coins without counting them as earned in the level (the level reward).
  void IncrementCoinsBonus(int _value);
  /// Forgets the coins earned in the level.
  void ToResetCoinForGame() { coinsCountInGame = 0; }
  /// Coins earned through IncrementCoins since the first frame or the last ToResetCoinForGame.
  int CoinsCountInGame() const { return coinsCountInGame; }
  /// The total as the counter knows it.
  int CoinsCountValueAll() const { return coinsCountValueAll; }

  template <class F>
  void DeclareFields(F& f) {
    f("coinsCount", coinsCount);
    f("coinAnimatorPanel", coinAnimatorPanel);
  }

 protected:
  void InitStart() override;
  void OnDestroy() override;

 private:
  void IncrementCoins(int _value);
  /// The single write path to the label and the store; also the store's change handler.
  void SetCoinsCount(int _count);
  void FireIncrement();

  int coinsCountValueAll = 0;
  int coinsCountInGame = 0;
  engine::Connection coinsConnection;
};
