#include "game/ui/ui_scale_animation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/easings_helper.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
// Share of the pop spent growing to the overshoot; the rest settles back to the full size.
constexpr float kPopRise = 0.6f;

/// Plays an animator's parameters through its UiScaleAnimation, for as long as that component lives.
class UiScaleController final : public engine::AnimatorController {
 public:
  explicit UiScaleController(engine::Ref<UiScaleAnimation> host) : host_(std::move(host)) {}

  void Evaluate(engine::Animator& animator, float deltaSeconds) override {
    if (UiScaleAnimation* look = host_.Get(); look && look->IsEnabled()) look->Advance(animator, deltaSeconds);
    // A trigger nothing here plays is dropped, so it cannot fire a pop long after it was set.
    std::vector<std::string> pending;
    for (const engine::AnimatorParameter& parameter : animator.Parameters())
      if (parameter.kind == engine::AnimatorParameterKind::Trigger && parameter.value)
        pending.push_back(parameter.name);
    for (const std::string& name : pending) animator.ConsumeTrigger(name);
  }

 private:
  engine::Ref<UiScaleAnimation> host_;
};

}  // namespace

void UiScaleAnimation::OnCreate() {
  engine::Animator* target = animator.Get();
  if (!target) target = GetComponent<engine::Animator>();
  if (!target) {
    engine::Log::Warning("UiScaleAnimation: no animator to play; the element keeps its size", &Owner());
    return;
  }
  played = engine::Ref<engine::Animator>(target);
  target->SetController(std::make_unique<UiScaleController>(engine::Ref<UiScaleAnimation>(this)));
}

void UiScaleAnimation::OnEnable() {
  if (!popOnShow) return;
  showElapsed = 0;
  ApplyScale();  // the frame it is shown, the element grows from showFrom, not from its last size
}

void UiScaleAnimation::OnDestroy() {
  // The animator may outlive this look; it goes back to plain parameters.
  if (engine::Animator* target = played.Get()) target->SetController(nullptr);
}

float UiScaleAnimation::PopScale() const {
  if (showElapsed < 0 || showDuration <= 0 || showElapsed >= showDuration) return 1;
  const float u = showElapsed / showDuration;
  if (u < kPopRise) {
    const float rise = u / kPopRise;
    return showFrom + (showOvershoot - showFrom) * (1 - (1 - rise) * (1 - rise));  // eases out into the overshoot
  }
  const float settle = EasingsHelper::EaseValue((u - kPopRise) / (1 - kPopRise), EaseType::easeInOutSine);
  return showOvershoot + (1 - showOvershoot) * settle;
}

float UiScaleAnimation::CurrentScale() const {
  const float throb = pulsePeriod > 0 ? 0.5f * (1 - std::cos(kTwoPi * pulsePhase / pulsePeriod)) : 0.0f;
  return PopScale() * (1 + pulseAmount * pulseWeight * throb);
}

void UiScaleAnimation::Advance(engine::Animator& animatorPlayed, float deltaSeconds) {
  const float dt = std::max(realTime ? engine::Time::unscaledDeltaTime : deltaSeconds, 0.0f);
  if (showElapsed >= 0) showElapsed += dt;
  // Taken after the advance, so a pop starts from nothing on the frame it is asked for.
  if (animatorPlayed.ConsumeTrigger(showTrigger)) showElapsed = 0;

  const float target = pulseWhileShown || animatorPlayed.GetBool(pulseBool) ? 1.0f : 0.0f;
  const float fadeStep = pulseFade > 0 ? dt / pulseFade : 1.0f;
  pulseWeight =
      target > pulseWeight ? std::min(target, pulseWeight + fadeStep) : std::max(target, pulseWeight - fadeStep);
  if (pulseWeight > 0) {
    pulsePhase = pulsePeriod > 0 ? std::fmod(pulsePhase + dt, pulsePeriod) : 0.0f;
  } else {
    pulsePhase = 0;  // the next throb starts from the element's own size
  }
  ApplyScale();
}

void UiScaleAnimation::ApplyScale() {
  engine::Transform& transform = GetTransform();
  const float scale = CurrentScale();
  const engine::Vector3 present = transform.LocalScale();
  transform.SetLocalScale({scale, scale, present.z});
}
