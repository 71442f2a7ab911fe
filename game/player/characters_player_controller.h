// CharactersPlayerController: the holder of the runner's characters. Only the selected one is shown;
// every request of the player controller and of the boss fight goes to each character of the list,
// shown or not, so that a switch shows the same legs and animation state.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "game/combat/damageable.h"
#include "game/player/character_player.h"

class CharactersPlayerController : public engine::Component {
 public:
  /// Animator bool of the hovering pose.
  static constexpr const char* isFlyIdle = "IsFlyIdle";

  /// All characters, in selection order.
  std::vector<engine::Ref<CharacterPlayer>> charactersList;
  /// The selected character; none until the first selection or CurrentCharacterPlayer().
  engine::Ref<CharacterPlayer> currentCharacterPlayer;

  /// The selected character; when none is, selects the first shown one of the list, else the first
  /// (activating nothing). nullptr for an empty list.
  CharacterPlayer* CurrentCharacterPlayer();
  /// The legs coefficient of CurrentCharacterPlayer(); 0 without a character.
  float GetValueOfLegs();
  /// The selected character's lean; nothing while none is selected.
  void SetFkOffsetCharacter(engine::Vector2 _inputVector);
  /// Hides every character and shows and selects the one at _index; an index outside the list is
  /// reported and changes nothing.
  void CallToChangeCharacter(int _index);

  // Sent to every character of the list, in list order.
  /// The fighter's death: ragdoll, push with coefficient 1.
  void CallToDie();
  void CallSetToRunTrigger(bool _newState);
  void CallSetValueLegsPercent(float _incrementValue);
  void CallSetJumptrigger(bool _newState);
  void CallToFlyIdle(bool _newState);
  void CallToHitTarget();
  void CallToWallDestroy();
  void CallToNpcEnemyHit();
  void CallSetTargetInterface(IDamageable* _damageable);
  void CallToFatalityKill();

  template <class F>
  void DeclareFields(F& f) {
    f("charactersList", charactersList);
  }

 private:
  template <class Action>
  void ForEach(Action action) {
    for (const engine::Ref<CharacterPlayer>& ref : charactersList)
      if (CharacterPlayer* character = ref.Get()) action(*character);
  }
};
