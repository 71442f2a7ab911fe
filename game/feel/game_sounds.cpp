#include "game/feel/game_sounds.h"

#include <memory>

#include "engine/core/assert.h"
#include "engine/device/audio.h"
#include "engine/ui/button.h"
#include "game/art/sound_effects.h"
#include "game/core/save_load_system.h"

namespace {

// Loud, rare moments sit near full gain; the frequent pickups and presses stay softer.
constexpr GameSounds::Cue kCues[] = {
    {SoundMoment::GatePassedUp, "gate_up", 0.8f},
    {SoundMoment::GatePassedDown, "gate_down", 0.8f},
    {SoundMoment::GemPicked, "gem", 0.6f},
    {SoundMoment::WallKicked, "wall_kick", 0.9f},
    {SoundMoment::WallBurst, "wall_burst", 0.9f},
    {SoundMoment::EnemyKicked, "wall_kick", 0.8f},
    {SoundMoment::RunnerHit, "hit", 0.9f},
    {SoundMoment::FightPunch, "punch", 0.8f},
    {SoundMoment::FinalBlow, "final_blow", 1.0f},
    {SoundMoment::Won, "win", 0.9f},
    {SoundMoment::Lost, "lose", 0.9f},
    {SoundMoment::ButtonPressed, "button", 0.5f},
};

}  // namespace

const GameSounds::Cue& GameSounds::CueOf(SoundMoment moment) {
  for (const Cue& cue : kCues)
    if (cue.moment == moment) return cue;
  ENGINE_ASSERT(false, "GameSounds::CueOf(): a moment without a row in the table");
  return kCues[0];
}

void GameSounds::Play(SoundMoment moment) {
  engine::Audio& audio = engine::Audio::Main();
  // A runtime without the audio system (a test of one level, a tool) still sounds.
  art::AddSoundEffects(audio);
  const Cue& cue = CueOf(moment);
  audio.Play(cue.effect, cue.gain);
}

GameAudioSystem& GameAudioSystem::Install(engine::Runtime& runtime) {
  if (GameAudioSystem* existing = runtime.FindSystem<GameAudioSystem>()) return *existing;
  return static_cast<GameAudioSystem&>(runtime.AdoptSystem(std::make_unique<GameAudioSystem>()));
}

GameAudioSystem::GameAudioSystem()
    : buttonConnection(
          engine::Button::anyClick.Subscribe([](engine::Button&) { GameSounds::Play(SoundMoment::ButtonPressed); })) {
  art::AddSoundEffects(engine::Audio::Main());
}

void GameAudioSystem::FollowSoundSetting() {
  SaveLoadSystem* save = SaveLoadSystem::Instance();
  SaveLoadData* data = save ? save->Data() : nullptr;
  // Bound already, to a tree that still lives: nothing to do (the usual case, every frame).
  if (!data || (data == followedData && settingConnection.IsConnected())) return;
  followedData = data;
  StoredValue<bool>& sound = data->Settings.SoundEnabled;
  engine::Audio::Main().SetMuted(!sound.Value());
  settingConnection = sound.OnValueChanged.Subscribe([](bool enabled) { engine::Audio::Main().SetMuted(!enabled); });
}
