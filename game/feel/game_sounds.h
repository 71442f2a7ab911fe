// GameSounds: which moment of the game plays which effect, in one table, and GameAudioSystem, which
// makes the effects at start-up, lets the stored sound setting rule the device (muted from the first
// frame while it is off, following every change at once) and gives every UI button press its sound.
// The effects themselves are the art's (game/art/sound_effects.h).
#pragma once

#include "engine/core/event.h"
#include "engine/core/runtime.h"

struct SaveLoadData;

/// The moments that sound.
enum class SoundMoment {
  GatePassedUp,
  GatePassedDown,
  GemPicked,
  WallKicked,
  WallBurst,
  EnemyKicked,
  RunnerHit,
  FightPunch,
  FinalBlow,
  Won,
  Lost,
  ButtonPressed,
};

struct GameSounds {
  /// The effect and gain of a moment, as the table gives them.
  struct Cue {
    SoundMoment moment;
    const char* effect;
    float gain;
  };
  /// The cue of a moment.
  static const Cue& CueOf(SoundMoment moment);
  /// Plays the moment's effect on the game's audio (making the effects first if no GameAudio has).
  static void Play(SoundMoment moment);
};

/// The game's sound rules for one runtime, installed beside the UI and camera systems: the effects are
/// made at the device's rate when it is installed, the device is muted while the stored sound setting
/// is off (read as soon as the save data exists, before the first physics step or UI dispatch after it,
/// then followed through its change event, at once), and every UI button press plays its sound.
/// A frame system rather than a scene component, so that the scenes and their objects stay as they are.
class GameAudioSystem final : public engine::FrameSystem {
 public:
  /// The runtime's system, made and handed to the runtime on the first call (at start-up).
  static GameAudioSystem& Install(engine::Runtime& runtime);
  GameAudioSystem();

  void PhysicsStep(float) override { FollowSoundSetting(); }
  void DispatchUi() override { FollowSoundSetting(); }
  void EndOfFrame() override { FollowSoundSetting(); }

 private:
  /// Binds to the save data of the registered save system once it is there (again when it changes).
  void FollowSoundSetting();

  const SaveLoadData* followedData = nullptr;
  engine::Connection settingConnection;
  engine::Connection buttonConnection;
};
