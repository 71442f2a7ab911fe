/*
 * Passes the runner's requests on to its looks and keeps track of which one is selected.
 * Animation, leg and fight requests go through ForEach, which skips empty list entries, so hidden
 * looks stay in step with the shown one. Reading the legs and leaning concern the selected look
 * alone. That selection is set either by an explicit switch or by the first call that needs a
 * current character.
 */
#include "game/player/characters_player_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

CharacterPlayer* CharactersPlayerController::CurrentCharacterPlayer() {
  // An existing selection is returned without looking at which object is active.
  if (currentCharacterPlayer || charactersList.empty()) return currentCharacterPlayer.Get();
  // The look the scene shows; the first of the list when none is shown.
  for (const engine::Ref<CharacterPlayer>& character : charactersList)
    if (character && character->Owner().ActiveSelf()) return (currentCharacterPlayer = character).Get();
  // The first entry may itself be empty, so callers still have to check the result for null.
  currentCharacterPlayer = charactersList.front();
  return currentCharacterPlayer.Get();
}

float CharactersPlayerController::GetValueOfLegs() {
  // This read can make the selection as a side effect.
  CharacterPlayer* character = CurrentCharacterPlayer();
  return character ? character->GetValueOfLegs() : 0.0f;
}

void CharactersPlayerController::SetFkOffsetCharacter(engine::Vector2 _inputVector) {
  // Unlike the legs read, this never selects. In PlayerController's step the forward speed reads
  // the legs first, unless movement is locked, so a look is normally selected by then.
  if (CharacterPlayer* character = currentCharacterPlayer.Get()) character->SetFkOffsetCharacter(_inputVector);
}

void CharactersPlayerController::CallToChangeCharacter(int _index) {
  // Checked before anything is hidden: a bad index from an upgrade must not leave the runner invisible.
  if (_index < 0 || _index >= static_cast<int>(charactersList.size()) || !charactersList[static_cast<size_t>(_index)]) {
    engine::Log::Error("CharactersPlayerController.CallToChangeCharacter: no character " + std::to_string(_index),
                       &Owner());
    return;
  }
  // Hiding comes first because the chosen look is in the list too; showing it earlier would hide
  // it again. Choosing the look already shown switches it off and on.
  ForEach([](CharacterPlayer& character) { character.Owner().SetActive(false); });
  currentCharacterPlayer = charactersList[static_cast<size_t>(_index)];
  currentCharacterPlayer->Owner().SetActive(true);
}

void CharactersPlayerController::CallToDie() {
  ForEach([](CharacterPlayer& c) { c.CallToDie(); });
}
void CharactersPlayerController::CallSetToRunTrigger(bool _newState) {
  ForEach([=](CharacterPlayer& c) { c.CallSetToRunTrigger(_newState); });
}
void CharactersPlayerController::CallSetValueLegsPercent(float _incrementValue) {
  ForEach([=](CharacterPlayer& c) { c.CallSetValueLegsPercent(_incrementValue); });
}
void CharactersPlayerController::CallSetJumptrigger(bool _newState) {
  ForEach([=](CharacterPlayer& c) { c.CallSetJumptrigger(_newState); });
}
void CharactersPlayerController::CallToFlyIdle(bool _newState) {
  ForEach([=](CharacterPlayer& c) { c.CallToFlyIdle(_newState); });
}
void CharactersPlayerController::CallToHitTarget() {
  ForEach([](CharacterPlayer& c) { c.CallToHitTarget(); });
}
void CharactersPlayerController::CallToWallDestroy() {
  ForEach([](CharacterPlayer& c) { c.CallToWallDestroy(); });
}
void CharactersPlayerController::CallToNpcEnemyHit() {
  ForEach([](CharacterPlayer& c) { c.CallToNpcEnemyHit(); });
}
void CharactersPlayerController::CallSetTargetInterface(IDamageable* _damageable) {
  ForEach([=](CharacterPlayer& c) { c.CallSetTargetInterface(_damageable); });
}
void CharactersPlayerController::CallToFatalityKill() {
  ForEach([](CharacterPlayer& c) { c.CallToFatalityKill(); });
}
