// WinUI: the win screen. It reveals the level score, the bonus multiplier and the reward (score ×
// multiplier, rounded halves to even), counts the reward up, adds it to the coins, and then shows the
// button that starts the next level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/canvas_group_ui.h"

/// `value` rounded to the nearest integer, halves to the even neighbour (10.5 gives 10, 13.5 gives 14).
int RoundHalfToEven(float value);
/// The values the count-up shows on its way to `target`: 1, 3, 6, 10, ... while below the target,
/// then the target itself; just the target when it is 0 or less.
std::vector<int> CountUpValues(int target);

class WinUI : public CanvasGroupUI {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> effects;
  /// The continue button.
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> lvlScoreText;
  engine::Ref<engine::Text> multiplierBonusText;
  engine::Ref<engine::Text> totalText;
  /// [0] score text, [1] multiplier text, [2] reward text, [3] switched on at the end; missing ones are skipped.
  std::vector<engine::Ref<engine::Animator>> textAnimations;
  static constexpr std::string_view animIsIncrementingBool = "IsIncrementing";
  static constexpr std::string_view animIsShow = "IsShow";
  int valueLvlScore = 1;
  float valueMultiplayerRewardBonus = 1;
  /// Unrounded reward.
  float valueTotalReward = 1;
  /// Text after the multiplier.
  std::string postFixExtraBonus = "x";
  /// Pause between the reveal steps, scaled seconds.
  static constexpr float timeStepShowDelay = 0.5f;

  /// Fades in, enables the button, plays the effects, reads the score and starts the reveal.
  void Show() override;
  /// Fades out, disables the button and starts the next level.
  void Hide() override;
  /// Reads the level score and the multiplier and computes the unrounded reward.
  void SetLvlScore();
  /// The reward: valueTotalReward rounded, halves to even.
  int CalculateLvlRewards() const { return RoundHalfToEven(valueTotalReward); }
  /// Their sum; the reward does not use it.
  int FormulaOfTotal(int _lvlReward, int _lvlKills) const { return _lvlReward + _lvlKills; }

  template <class F>
  void DeclareFields(F& f) {
    CanvasGroupUI::DeclareFields(f);
    f("effects", effects);
    f("button", button);
    f("lvlScoreText", lvlScoreText);
    f("multiplierBonusText", multiplierBonusText);
    f("totalText", totalText);
    f("textAnimations", textAnimations);
    f("postFixExtraBonus", postFixExtraBonus);
  }

 protected:
  /// The scene cannot bind a click to Hide, so the screen listens to its own button (once shown).
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowingUiProcedure();
  engine::Connection clickConnection;
  void PlayEffects();
  void SetText(const engine::Ref<engine::Text>& label, const std::string& text);
  void SetBoolAt(size_t index, bool value);
  void ShowAt(size_t index);
  void SetButtonObjectActive(bool active);
};
