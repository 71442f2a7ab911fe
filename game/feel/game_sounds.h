// GameSounds: which moment of the game plays which effect, in one table, and GameAudio, the component
// that makes the effects at start-up, lets the stored sound setting rule the device (muted from the
// first frame while it is off, following every change at once) and gives every UI button press its
// sound. The effects themselves are the art's (game/art/sound_effects.h).
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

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

class GameAudio : public engine::Component {
 public:
  template <class F>
  void DeclareFields(F&) {}

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  /// Mutes the device as the stored setting says and follows its changes; false without save data.
  bool FollowSoundSetting();

  engine::Connection settingConnection;
  engine::Connection buttonConnection;
};
