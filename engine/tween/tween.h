// Tweens: sequences of timed changes driven by the frames (scaled time by default), such as turning a
// decoration by an Euler rotation once or forever. A sequence stops by itself when its target is
// destroyed.
//
//   TweenSystem::Install(runtime);                          // once, by the executable
//   Sequence spin = Sequence::Create();
//   spin.Append(Tween::RotateBy(GetTransform(), {0, 360, 0}, 2).SetEase(Ease::Linear)).SetLoops(-1);
//   ...
//   spin.Kill();
//
// A sequence plays as soon as it is made and advances from the frame after (frame step 7, before the
// late-frame hooks). Rotations are relative and blendable: each update turns the target by what the
// tween adds since the last one, so other changes of the rotation mix in rather than being overwritten,
// and turns beyond 360 degrees are whole turns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"

namespace engine {

/// How a looping sequence starts its next loop.
enum class LoopType : uint8_t {
  /// From the start again: relative rotations turn back by their amount (invisible for whole turns).
  Restart,
  /// Forwards, then backwards, and so on.
  Yoyo,
  /// From where the last loop ended: a rotation keeps adding its amount.
  Incremental,
};
ENGINE_ENUM_NAMES(LoopType, Restart, Yoyo, Incremental)

/// About which axes a rotation turns: the target's own, or the world's.
enum class RotateSpace : uint8_t { Self, World };
ENGINE_ENUM_NAMES(RotateSpace, Self, World)

/// One step of a sequence: a change of a target over a duration with an ease. Build with the factory
/// functions; Append it to a sequence.
class Tween {
 public:
  /// Turns `target` by Euler degrees (z, then x, then y, as EulerDegrees) over `seconds`.
  static Tween RotateBy(Transform& target, const Vector3& eulerDegrees, float seconds,
                        RotateSpace space = RotateSpace::Self);
  /// Waits for `seconds` (a pause between steps).
  static Tween Interval(float seconds);

  /// The ease of this step; OutQuad unless set, as tween libraries have it.
  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Ease GetEase() const { return ease_; }
  /// Seconds the step lasts.
  float Duration() const { return duration_; }

 private:
  friend class Sequence;
  friend struct SequenceState;
  Tween() = default;

  Ref<Transform> target_;
  bool hasTarget_ = false;
  Vector3 degrees_{0, 0, 0};
  RotateSpace space_ = RotateSpace::Self;
  float duration_ = 0;
  Ease ease_ = Ease::OutQuad;
  // Filled when appended: where the step starts in its sequence, and how much it has turned so far.
  float start_ = 0;
  Vector3 applied_{0, 0, 0};
};

struct SequenceState;

/// A handle to a sequence of tweens played one after another. Copies share the sequence; a default
/// handle, or one whose sequence was killed or completed, is inactive and ignores every call.
class Sequence {
 public:
  Sequence() = default;
  /// A new playing sequence in the tween system of the current runtime. Without a runtime or a
  /// TweenSystem in it, a programmer's mistake.
  static Sequence Create();
  static Sequence Create(Runtime& runtime);

  /// Adds a step after the last one.
  Sequence& Append(Tween tween);
  /// Plays the sequence `loops` times (-1: without end; 0 counts as 1).
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Advance by real rather than scaled time (menus while the game is slowed or frozen).
  Sequence& SetIgnoreTimeScale(bool ignore);
  /// Called once when the last loop ends (never for endless loops, nor for a killed sequence).
  Sequence& OnComplete(std::function<void()> callback);

  /// Continues a paused sequence.
  void Play();
  /// Holds the sequence where it is until Play.
  void Pause();
  /// Stops the sequence where it is, for good; its targets keep their present placement.
  void Kill();

  /// Neither killed nor completed.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  /// Seconds of one loop.
  float Duration() const;
  /// Loops played to their end so far.
  int CompletedLoops() const;

  friend bool operator==(const Sequence& a, const Sequence& b) { return a.state_ == b.state_; }

 private:
  explicit Sequence(std::shared_ptr<SequenceState> state) : state_(std::move(state)) {}
  std::shared_ptr<SequenceState> state_;
};

/// Advances every sequence of a runtime at frame step 7 (FrameSystem::EvaluateAnimation).
class TweenSystem final : public FrameSystem {
 public:
  /// The runtime's tween system, made and handed to the runtime on the first call.
  static TweenSystem& Install(Runtime& runtime);

  /// Sequences that are neither killed nor completed.
  int ActiveCount() const;
  /// Kills every sequence of this system.
  void KillAll();

  void EvaluateAnimation() override;

 private:
  friend class Sequence;
  std::vector<std::shared_ptr<SequenceState>> sequences_;
  // Made while the sequences advance (a completion callback that starts another): joined after.
  std::vector<std::shared_ptr<SequenceState>> added_;
  bool advancing_ = false;
};

}  // namespace engine
