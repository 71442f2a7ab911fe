/*
 * Builds tweens, strings them into sequences and advances the sequences once a frame. A Sequence
 * handle and the TweenSystem share one SequenceState: handles change its settings and flags, and
 * EvaluateAnimation reads them, moves time on through Advance, and lets Apply turn the targets.
 * Apply works out each step's total turn from the time alone and adds just the difference from
 * what that step applied before. States marked killed or completed are dropped from the list at
 * the end of a pass.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

// The system's list holds a reference of its own, so a sequence plays on when its creator drops
// every handle.
struct SequenceState {
  std::vector<Tween> steps;
  float duration = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  bool playing = true;
  bool killed = false;
  bool completed = false;
  int completedLoops = 0;
  double elapsed = 0;
  uint64_t createdFrame = 0;
  std::function<void()> onComplete;

  bool Active() const { return !killed && !completed; }

  // One lost target ends the whole sequence, even if its own step is over; intervals have none and
  // are passed by. This runs before Advance, as Apply dereferences the targets unchecked.
  bool TargetsAlive() const {
    for (const Tween& step : steps) {
      if (!step.hasTarget_) continue;
      const Transform* target = step.target_.Get();
      if (!target || target->IsDestroyPending() || target->Owner().IsDestroyPending()) return false;
    }
    return true;
  }

  // Puts every step where it belongs at `loop` (0-based) and time `t` into that loop.
  void Apply(int loop, float t) {
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const float at = backwards ? duration - t : t;
    for (Tween& step : steps) {
      if (!step.hasTarget_) continue;
      // Not clamped here: Evaluate does that, so steps already passed stay at 1 and later ones at
      // 0, and a long frame that jumps over a step within a loop still applies it in full. A step
      // without duration switches from 0 to 1 at its start.
      const float progress =
          step.duration_ > 0 ? (at - step.start_) / step.duration_ : (at >= step.start_ ? 1.0f : 0.0f);
      float share = Evaluate(step.ease_, progress);
      // A linear 90 degree step that is halfway through loop 2 stands at a share of 2.5, so 225
      // degrees in total.
      if (loopType == LoopType::Incremental) share += static_cast<float>(loop);
      const Vector3 wanted = step.degrees_ * share;
      const Vector3 delta = wanted - step.applied_;
      step.applied_ = wanted;
      if (delta == Vector3(0, 0, 0)) continue;
      Transform& target = *step.target_;
      if (step.space_ == RotateSpace::Self) {
        // The local delta goes on the right to turn about the target's own axes, the world one on
        // the left; normalizing stops rounding errors from building up over many frames.
        target.SetLocalRotation(glm::normalize(target.LocalRotation() * EulerDegrees(delta)));
      } else {
        target.SetRotation(glm::normalize(EulerDegrees(delta) * target.Rotation()));
      }
    }
  }

  // Returns true when the sequence completed in this advance.
  bool Advance(double seconds) {
    elapsed += seconds;
    if (duration <= 0) {
      // Loops of nothing take no time: one pass to the end, whatever the loop count.
      Apply(0, 0);
      completedLoops = 1;
      return true;
    }
    const double played = elapsed / duration;
    // With a duration of 2 and 3 loops, 5 seconds give played 2.5, so loop 2 at time 1; at 6
    // seconds loop is 3 and the sequence stops exactly at the end of loop 2. Negative loops skip
    // the end test.
    const int64_t loop = static_cast<int64_t>(std::floor(played));
    if (loops >= 0 && loop >= loops) {
      Apply(loops - 1, duration);
      completedLoops = loops;
      return true;
    }
    completedLoops = static_cast<int>(std::min<int64_t>(loop, INT32_MAX));
    Apply(completedLoops, static_cast<float>(elapsed - static_cast<double>(loop) * duration));
    return false;
  }
};

Tween Tween::RotateBy(Transform& target, const Vector3& eulerDegrees, float seconds, RotateSpace space) {
  ENGINE_ASSERT(seconds >= 0, "Tween::RotateBy(): the duration is negative");
  Tween tween;
  tween.target_ = Ref<Transform>(target);
  tween.hasTarget_ = true;
  tween.degrees_ = eulerDegrees;
  tween.space_ = space;
  tween.duration_ = seconds;
  return tween;
}

Tween Tween::Interval(float seconds) {
  ENGINE_ASSERT(seconds >= 0, "Tween::Interval(): the duration is negative");
  Tween tween;
  tween.duration_ = seconds;
  return tween;
}

Sequence Sequence::Create() {
  Runtime* runtime = Runtime::Current();
  ENGINE_ASSERT(runtime, "Sequence::Create(): no runtime");
  return Create(*runtime);
}

Sequence Sequence::Create(Runtime& runtime) {
  TweenSystem* system = runtime.FindSystem<TweenSystem>();
  ENGINE_ASSERT(system, "Sequence::Create(): the runtime has no TweenSystem (TweenSystem::Install at start-up)");
  auto state = std::make_shared<SequenceState>();
  state->createdFrame = runtime.FrameCount();
  (system->advancing_ ? system->added_ : system->sequences_).push_back(state);
  return Sequence(std::move(state));
}

Sequence& Sequence::Append(Tween tween) {
  if (!IsActive()) return *this;
  // Steps of 2, 0.5 and 1 seconds start at 0, 2 and 2.5 and make a loop of 3.5.
  tween.start_ = state_->duration;
  tween.applied_ = {0, 0, 0};
  state_->duration += tween.duration_;
  state_->steps.push_back(std::move(tween));
  return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
  if (!IsActive()) return *this;
  state_->loops = loops < 0 ? -1 : std::max(loops, 1);
  state_->loopType = type;
  return *this;
}

Sequence& Sequence::SetIgnoreTimeScale(bool ignore) {
  if (IsActive()) state_->ignoreTimeScale = ignore;
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  if (IsActive()) state_->onComplete = std::move(callback);
  return *this;
}

void Sequence::Play() {
  if (IsActive()) state_->playing = true;
}

void Sequence::Pause() {
  if (IsActive()) state_->playing = false;
}

void Sequence::Kill() {
  if (IsActive()) state_->killed = true;
}

bool Sequence::IsActive() const { return state_ && state_->Active(); }
bool Sequence::IsPlaying() const { return IsActive() && state_->playing; }
float Sequence::Duration() const { return state_ ? state_->duration : 0; }
int Sequence::CompletedLoops() const { return state_ ? state_->completedLoops : 0; }

TweenSystem& TweenSystem::Install(Runtime& runtime) {
  if (TweenSystem* existing = runtime.FindSystem<TweenSystem>()) return *existing;
  return static_cast<TweenSystem&>(runtime.AdoptSystem(std::make_unique<TweenSystem>()));
}

int TweenSystem::ActiveCount() const {
  int count = 0;
  for (const auto& list : {&sequences_, &added_})
    for (const auto& state : *list) count += state->Active() ? 1 : 0;
  return count;
}

void TweenSystem::KillAll() {
  for (const auto& list : {&sequences_, &added_})
    for (const auto& state : *list) state->killed = true;
}

void TweenSystem::EvaluateAnimation() {
  advancing_ = true;
  // By index: completion callbacks may kill sequences (flags) or make new ones (into added_).
  for (size_t i = 0; i < sequences_.size(); ++i) {
    SequenceState& state = *sequences_[i];
    if (!state.Active() || !state.playing || state.createdFrame >= Time::frameCount) continue;
    if (!state.TargetsAlive()) {
      state.killed = true;
      continue;
    }
    if (state.Advance(state.ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime)) {
      state.completed = true;
      if (state.onComplete) {
        // Moved out first, so what the callback captured, perhaps a handle to this same sequence,
        // is freed after the call instead of keeping the state alive.
        auto callback = std::move(state.onComplete);
        callback();
      }
    }
  }
  advancing_ = false;
  std::erase_if(sequences_, [](const auto& state) { return !state->Active(); });
  sequences_.insert(sequences_.end(), added_.begin(), added_.end());
  added_.clear();
}

}  // namespace engine
