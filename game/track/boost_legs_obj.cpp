#include "game/track/boost_legs_obj.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "game/feel/game_sounds.h"
#include "game/feel/taptic.h"

void BoostLegsObj::CommunicateFunc() {
  InteractObj::CommunicateFunc();
  Taptic::Light();
  GameSounds::Play(percentOfIncrement >= 0 ? SoundMoment::GatePassedUp : SoundMoment::GatePassedDown);
  ToBoost();
}

void BoostLegsObj::ToBoost() {
  // A gate with a forgotten text or model still boosts: the legs are what the player plays for.
  if (TextEffect* text = required.Get(currentTextEffectPrefab, *this, "currentTextEffectPrefab"))
    text->SetText(ReturnPrefixText(percentOfIncrement) + ValueToShow());
  PlayerController* runner = bufferPlayerControllerTriggered.Get();
  if (runner) runner->CallIncrementLegsValuePercent(percentOfIncrement);
  if (engine::ParticleSystem* fx = fxOfBoost.Get()) fx->Play();
  if (runner && isCalledSlowandUiDamage) runner->CallSlowAndUiShow();
  if (engine::SceneObject* model = required.Get(boostModelObject, *this, "boostModelObject")) engine::Destroy(*model);
}

std::string BoostLegsObj::ValueToShow() const {
  if (onlyUiIntShow != defaultValue) return std::to_string(onlyUiIntShow);
  // Out of int's range the cast would be undefined; no sensible gate gets there.
  const float percent = std::isfinite(percentOfIncrement) ? std::clamp(percentOfIncrement, -1e9f, 1e9f) : 0.0f;
  return std::to_string(static_cast<int>(percent) / defaultCratnostValue);
}

std::string BoostLegsObj::ReturnPrefixText(float _value) { return _value >= 0 ? positiveprefix : negativeprefix; }
