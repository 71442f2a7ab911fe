// AnimatorStateGraph: the states an animator moves through (each plays a clip) and the transitions
// between them on its parameters, shared by every animator that plays it. RuntimeAnimatorController
// is what an animator is handed: a graph itself, or an override controller that swaps some of the
// graph's clips (animator_override_controller.h). AnimatorStatePlayer plays one on one animator.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class AnimatorStateGraph;

/// A graph to play, with the clips it plays.
class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;
  /// The graph played, or nullptr (an override built on nothing).
  virtual const AnimatorStateGraph* Graph() const = 0;
  /// The clip played where the graph names `original`; nullptr stays nullptr.
  virtual std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& original) const = 0;
  /// Grows whenever Resolve may answer otherwise for a state of the graph (a state added, a clip
  /// swapped here or in a base): while it holds, a player keeps the clips it resolved. Two overrides
  /// of one base can show the same number, so a player that is given another controller resolves
  /// afresh whatever the number.
  virtual uint64_t ClipsRevision() const = 0;

 protected:
  static uint64_t NextClipsRevision();
};

/// One test of a transition.
struct AnimatorCondition {
  enum class Kind {
    /// The trigger is pending; taking the transition consumes it.
    Trigger,
    /// The bool is true.
    If,
    /// The bool is false.
    IfNot,
    /// The state's clip, not looping, has played to its end.
    Finished,
  };
  Kind kind = Kind::Trigger;
  std::string parameter;
};

struct AnimatorTransition {
  /// The state it leaves; empty for any state (tested before the present state's own ones). An
  /// any-state transition into the present state is taken only on a trigger, which restarts it.
  std::string from;
  std::string to;
  /// All must hold.
  std::vector<AnimatorCondition> conditions;
  /// Seconds of cross-fade from the pose left behind.
  float duration = 0.1f;
};

struct AnimatorState {
  std::string name;
  /// Null leaves the bones at rest.
  std::shared_ptr<AnimationClip> clip;
  /// Playback rate of the clip in this state.
  float speed = 1;
};

class AnimatorStateGraph final : public RuntimeAnimatorController,
                                 public std::enable_shared_from_this<AnimatorStateGraph> {
 public:
  /// A new graph listed under its name for Find().
  static std::shared_ptr<AnimatorStateGraph> Create(std::string name);
  /// The live graph with this name, or nullptr.
  static std::shared_ptr<AnimatorStateGraph> Find(std::string_view name);

  const std::string& Name() const { return name_; }

  /// Adds a state; the first one added is where an animator starts. A name used twice is a
  /// programmer's mistake.
  void AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1);
  /// Adds a transition, tested after the ones added before it. Unknown states are a programmer's
  /// mistake.
  void AddTransition(AnimatorTransition transition);

  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  /// The index of a state, or -1.
  int StateIndex(std::string_view name) const;
  /// For each transition (as Transitions()), the index of the state it enters, so that players tell
  /// states apart without comparing names, and whether it waits for a trigger (the states each
  /// leaves are in TransitionsFrom).
  struct TransitionEnds {
    int to = 0;
    bool hasTrigger = false;
  };
  const std::vector<TransitionEnds>& Ends() const { return ends_; }
  /// The transitions (indices into Transitions(), in the order added) that leave a state; -1 or a
  /// state without a name: those that leave any state.
  const std::vector<size_t>& TransitionsFrom(int state) const;

  const AnimatorStateGraph* Graph() const override { return this; }
  std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& original) const override {
    return original;
  }
  uint64_t ClipsRevision() const override { return clipsRevision_; }

 private:
  explicit AnimatorStateGraph(std::string name) : name_(std::move(name)) {}
  std::string name_;
  uint64_t clipsRevision_ = NextClipsRevision();
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<TransitionEnds> ends_;
  std::vector<size_t> fromAny_;
  std::vector<std::vector<size_t>> fromState_;  // by state index
};

/// Plays a runtime controller's graph on an animator: each evaluation advances the state's clip,
/// takes the first transition whose conditions hold, and poses the bones below the animator's
/// object (found by name) from their rest poses, cross-fading after a transition. Pending triggers
/// that no transition took in an evaluation are dropped, so a stale one cannot fire later.
class AnimatorStatePlayer final : public AnimatorController {
 public:
  explicit AnimatorStatePlayer(std::shared_ptr<RuntimeAnimatorController> controller);

  /// Plays another runtime controller; on the same graph the state and its time carry on.
  void SetRuntimeController(std::shared_ptr<RuntimeAnimatorController> controller);
  const std::shared_ptr<RuntimeAnimatorController>& RuntimeController() const { return controller_; }

  /// The present state's name (the first state's before the first evaluation; empty without a graph).
  std::string_view CurrentStateName() const;
  /// Seconds the present state has played (its speed applied).
  float StateTime() const { return stateTime_; }
  /// The clip the present state plays now (after overrides), or nullptr.
  std::shared_ptr<AnimationClip> CurrentClip() const;

  void Evaluate(Animator& animator, float deltaSeconds) override;

 private:
  /// A bone's track in one clip as last looked up (nullptr: the clip leaves the bone alone); it
  /// holds while the clip keeps its revision, as tracks come only with keys.
  struct TrackFound {
    const AnimationClip* clip = nullptr;
    uint64_t revision = 0;
    const BoneTrack* track = nullptr;
  };
  struct Bone {
    std::string name;
    Ref<Transform> transform;
    Quaternion restRotation{1, 0, 0, 0};
    Vector3 restPosition{0, 0, 0};
    TrackFound track;          // in the present clip
    TrackFound previousTrack;  // in the clip faded out of
  };
  static const BoneTrack* TrackOf(const std::string& bone, TrackFound& found, const AnimationClip& clip);
  const AnimatorState* State(int index) const;
  bool Holds(const AnimatorTransition& transition, const Animator& animator, const AnimationClip* currentClip) const;
  void Enter(int state, float duration);
  /// The clip the state plays (after overrides), or nullptr; `state` is a state of the graph.
  const AnimationClip* ResolvedClip(const AnimatorStateGraph& graph, int state);
  void BindClipBones(Animator& animator, const AnimationClip* clip);
  /// Poses the bones from the present clip, cross-faded from the previous one while `fading`.
  void Pose(const AnimationClip* clip, bool fading, const AnimationClip* previousClip);

  std::shared_ptr<RuntimeAnimatorController> controller_;
  int state_ = -1;
  float stateTime_ = 0;
  // The state faded out of after a transition, while the fade lasts.
  int previous_ = -1;
  float previousTime_ = 0;
  float fade_ = 0;
  float fadeDuration_ = 0;
  std::vector<Bone> bones_;
  /// The clip of each state as the runtime controller resolved it at `resolvedRevision_` (looked up
  /// again when that changes, not every frame). The controller holds them while its revision holds,
  /// so the player does not share in them: a clip dropped there is freed as before.
  std::vector<const AnimationClip*> resolved_;
  uint64_t resolvedRevision_ = 0;
  bool resolvedValid_ = false;
  /// Clips (at a revision) whose every track has found its bone: nothing more to look for.
  std::vector<std::pair<const AnimationClip*, uint64_t>> boundClips_;
};

}  // namespace engine
