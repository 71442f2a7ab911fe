// The save data tree: everything the game keeps between runs. Written as one JSON text under the
// preference key "Data"; field names and order are the text's, so they must not change.
#pragma once

#include <vector>

#include "game/core/stored_value.h"

struct GameData {
  /// Zero-based number of the level to play next.
  StoredValue<int> Level{0};
  /// The player's coin balance.
  StoredValue<int> Coins{0};
  StoredValue<bool> TutorialShown{false};

  template <class F>
  void DeclareFields(F& f) {
    f("Level", Level);
    f("Coins", Coins);
    f("TutorialShown", TutorialShown);
  }
};

struct SettingsData {
  StoredValue<bool> SoundEnabled{true};
  StoredValue<bool> VibrationEnabled{true};

  template <class F>
  void DeclareFields(F& f) {
    f("SoundEnabled", SoundEnabled);
    f("VibrationEnabled", VibrationEnabled);
  }
};

struct TutorialData {
  /// Numbers of the tutorials the player has finished, in the order finished.
  StoredValue<std::vector<int>> Passed;

  template <class F>
  void DeclareFields(F& f) {
    f("Passed", Passed);
  }
};

struct SaveLoadData {
  GameData Game;
  SettingsData Settings;
  ::TutorialData TutorialData;

  template <class F>
  void DeclareFields(F& f) {
    f("Game", Game);
    f("Settings", Settings);
    f("TutorialData", TutorialData);
  }
};
