// Animator: the bool and trigger parameters by name that game code drives a model's animation with,
// and a bounded record of every change. A controller (clips, blends) can be plugged in: a state graph
// through SetRuntimeAnimatorController, or any AnimatorController; without one each evaluation simply
// consumes the pending triggers, as if every trigger started its transition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Animator;
class RuntimeAnimatorController;

enum class AnimatorParameterKind { Bool, Trigger };

/// A parameter as the animator holds it; for a trigger, `value` is whether it is pending.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterKind kind = AnimatorParameterKind::Bool;
  bool value = false;
};

/// One change made through SetBool, SetTrigger or ResetTrigger.
struct AnimatorRecord {
  /// Runtime::FrameCount() when the change was made.
  uint64_t frame = 0;
  std::string parameter;
  AnimatorParameterKind kind = AnimatorParameterKind::Bool;
  /// The bool's new value; true for SetTrigger, false for ResetTrigger.
  bool value = false;
  friend bool operator==(const AnimatorRecord&, const AnimatorRecord&) = default;
};

/// What plays an animator's clips. The animation system evaluates it once per frame (frame step 7)
/// with the frame's scaled time multiplied by the animator's speed; it takes the triggers its
/// transitions use through Animator::ConsumeTrigger.
class AnimatorController {
 public:
  virtual ~AnimatorController() = default;
  virtual void Evaluate(Animator& animator, float deltaSeconds) = 0;
};

class Animator : public Component {
 public:
  ~Animator() override;

  /// Playback rate of the clips; 1 is normal speed.
  float speed = 1;

  /// Sets a bool parameter (made on first use). A name already used as a trigger is left as it is,
  /// with a warning.
  void SetBool(std::string_view name, bool value);
  /// The bool's value; false for unknown names and for triggers.
  bool GetBool(std::string_view name) const;
  /// Marks a trigger pending until an evaluation consumes it or ResetTrigger clears it (made on
  /// first use). A name already used as a bool is left as it is, with a warning.
  void SetTrigger(std::string_view name);
  /// Clears a pending trigger; recorded even when nothing was pending.
  void ResetTrigger(std::string_view name);
  /// True while the trigger is set and not yet consumed.
  bool IsTriggerPending(std::string_view name) const;
  /// Takes a pending trigger (controllers call this when a transition uses it); true when it was
  /// pending.
  bool ConsumeTrigger(std::string_view name);

  /// The parameters met so far, in order of first use.
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  /// The latest changes, oldest first; at most kHistoryLimit of them (older ones are dropped).
  const std::deque<AnimatorRecord>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }
  static constexpr size_t kHistoryLimit = 1024;

  /// Hands the animator a controller (it owns it); nullptr removes it. Copies made by Instantiate
  /// start without one.
  void SetController(std::unique_ptr<AnimatorController> controller) { controller_ = std::move(controller); }
  AnimatorController* Controller() const { return controller_.get(); }

  /// Plays a state graph, or an override of one, on the bones below this object (controller:
  /// AnimatorStatePlayer); nullptr stops it. A controller that plays the same graph as the present
  /// one carries on in the present state (only its clips change); another graph starts at its first
  /// state.
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
  /// What SetRuntimeAnimatorController handed over last; nullptr when none or after SetController.
  std::shared_ptr<RuntimeAnimatorController> GetRuntimeAnimatorController() const;

  /// One evaluation of `deltaSeconds` of scaled time: the controller, or else every pending trigger
  /// is consumed. The animation system calls this for enabled animators; a disabled one keeps its
  /// triggers pending.
  void Evaluate(float deltaSeconds);

  template <class F>
  void DeclareFields(F& f) {
    f("speed", speed);
    // The state graph by name; an unknown name leaves the animator without one, with a warning.
    f.Property(
        "controller", [this] { return ControllerName(); },
        [this](const std::string& name) { SetControllerByName(name); });
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Leave();
  std::string ControllerName() const;
  void SetControllerByName(const std::string& name);
  AnimatorParameter* Find(std::string_view name);
  const AnimatorParameter* Find(std::string_view name) const;
  /// The parameter of that name and kind, made when missing; nullptr (with a warning) when the name
  /// is taken by the other kind.
  AnimatorParameter* Use(std::string_view name, AnimatorParameterKind kind, const char* caller);
  void Record(std::string_view name, AnimatorParameterKind kind, bool value);

  std::vector<AnimatorParameter> parameters_;
  std::deque<AnimatorRecord> history_;
  std::unique_ptr<AnimatorController> controller_;
  bool listed_ = false;  // in the animation system's list
};

}  // namespace engine
