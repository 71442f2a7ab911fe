/*
 * Builds state graphs and plays them on the bones below an animator. Each evaluation advances the
 * state times, takes at most one transition, drops the triggers left over, binds bones not met
 * before and then writes the blended pose. Binding must come before posing, because a bone's rest
 * pose is read from its transform the first time a clip names it. Clips resolved through the
 * controller and tracks found in clips are kept until a revision shows that they changed.
 */
#include "engine/anim/animator_state_graph.h"

#include <algorithm>

#include "engine/anim/detail/named_assets.h"
#include "engine/core/assert.h"
#include "engine/core/float_bits.h"
#include "engine/core/scene_object.h"

namespace engine {

std::shared_ptr<AnimatorStateGraph> AnimatorStateGraph::Create(std::string name) {
  std::shared_ptr<AnimatorStateGraph> graph(new AnimatorStateGraph(std::move(name)));
  detail::NamedAssets<AnimatorStateGraph>::Add(graph);
  return graph;
}

std::shared_ptr<AnimatorStateGraph> AnimatorStateGraph::Find(std::string_view name) {
  return detail::NamedAssets<AnimatorStateGraph>::Find(name);
}

// One count serves every controller, so a newer draw is greater than all earlier ones. An override
// shows the greater of its own and its base's number: with separate counts, an override at 5 would
// hide its base going from 2 to 3.
uint64_t RuntimeAnimatorController::NextClipsRevision() {
  static uint64_t last = 0;
  return ++last;
}

void AnimatorStateGraph::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
  ENGINE_ASSERT(StateIndex(name) < 0, "AnimatorStateGraph::AddState(): a state of that name exists already");
  states_.push_back({std::move(name), std::move(clip), speed});
  // Players keep one resolved clip per state; the new revision makes them rebuild that list, so it
  // has an entry for the added state.
  clipsRevision_ = NextClipsRevision();
}

void AnimatorStateGraph::AddTransition(AnimatorTransition transition) {
  ENGINE_ASSERT(transition.from.empty() || StateIndex(transition.from) >= 0,
                "AnimatorStateGraph::AddTransition(): the state it leaves does not exist");
  ENGINE_ASSERT(StateIndex(transition.to) >= 0,
                "AnimatorStateGraph::AddTransition(): the state it enters does not exist");
  const int from = transition.from.empty() ? -1 : StateIndex(transition.from);
  const bool hasTrigger =
      std::any_of(transition.conditions.begin(), transition.conditions.end(),
                  [](const AnimatorCondition& c) { return c.kind == AnimatorCondition::Kind::Trigger; });
  // AddState() appends, so the number found here stays right; ends_ runs parallel to transitions_
  // and spares players the lookup by name.
  ends_.push_back({StateIndex(transition.to), hasTrigger});
  // The size before the push at the end is the index the new transition will get, so that push has
  // to stay last.
  if (from < 0) {
    fromAny_.push_back(transitions_.size());
  } else {
    // Covers the states added so far. With three states the list grows to three; for a fourth
    // added later, TransitionsFrom() answers with an empty list until this grows again.
    fromState_.resize(states_.size());
    fromState_[static_cast<size_t>(from)].push_back(transitions_.size());
  }
  transitions_.push_back(std::move(transition));
}

const std::vector<size_t>& AnimatorStateGraph::TransitionsFrom(int state) const {
  // A state named "" is what an any-state transition names as the one it leaves.
  static const std::vector<size_t> none;
  if (state < 0 || static_cast<size_t>(state) >= states_.size() || states_[static_cast<size_t>(state)].name.empty())
    return fromAny_;
  return static_cast<size_t>(state) < fromState_.size() ? fromState_[static_cast<size_t>(state)] : none;
}

int AnimatorStateGraph::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

AnimatorStatePlayer::AnimatorStatePlayer(std::shared_ptr<RuntimeAnimatorController> controller)
    : controller_(std::move(controller)) {}

void AnimatorStatePlayer::SetRuntimeController(std::shared_ptr<RuntimeAnimatorController> controller) {
  const AnimatorStateGraph* before = controller_ ? controller_->Graph() : nullptr;
  controller_ = std::move(controller);
  // The revision alone would not tell the controllers apart: an override older than its base's
  // last change shows the same number as the base.
  resolvedValid_ = false;
  if ((controller_ ? controller_->Graph() : nullptr) == before) return;
  // Another graph: its state numbers mean other states. The bones keep the rest poses found first.
  state_ = -1;
  stateTime_ = 0;
  previous_ = -1;
}

const AnimatorState* AnimatorStatePlayer::State(int index) const {
  const AnimatorStateGraph* graph = controller_ ? controller_->Graph() : nullptr;
  if (!graph || index < 0 || index >= static_cast<int>(graph->States().size())) return nullptr;
  return &graph->States()[static_cast<size_t>(index)];
}

std::string_view AnimatorStatePlayer::CurrentStateName() const {
  const AnimatorState* state = State(state_ < 0 ? 0 : state_);
  return state ? std::string_view(state->name) : std::string_view();
}

std::shared_ptr<AnimationClip> AnimatorStatePlayer::CurrentClip() const {
  const AnimatorState* state = State(state_ < 0 ? 0 : state_);
  return state ? controller_->Resolve(state->clip) : nullptr;
}

// Every condition must hold, so a transition without conditions holds at once. Triggers are only
// looked at here; Evaluate() consumes them once the transition is taken.
bool AnimatorStatePlayer::Holds(const AnimatorTransition& transition, const Animator& animator,
                                const AnimationClip* currentClip) const {
  for (const AnimatorCondition& condition : transition.conditions) {
    switch (condition.kind) {
      case AnimatorCondition::Kind::Trigger:
        if (!animator.IsTriggerPending(condition.parameter)) return false;
        break;
      case AnimatorCondition::Kind::If:
        if (!animator.GetBool(condition.parameter)) return false;
        break;
      case AnimatorCondition::Kind::IfNot:
        if (animator.GetBool(condition.parameter)) return false;
        break;
      case AnimatorCondition::Kind::Finished: {
        const AnimationClip* clip = currentClip;
        // stateTime_ runs at the state's speed and is not wrapped: a clip of 1 second at speed 2
        // is finished after 0.5 seconds of animator time. A looping clip is never finished, while
        // a state without a clip counts as finished at once.
        if (clip && (clip->IsLooping() || stateTime_ < clip->Length())) return false;
        break;
      }
    }
  }
  return true;
}

// A fade interrupted by another timed transition starts over from the present state alone; the
// state it was fading from is dropped.
void AnimatorStatePlayer::Enter(int state, float duration) {
  if (duration > 0 && state_ >= 0) {
    previous_ = state_;
    previousTime_ = stateTime_;
    fade_ = 0;
    fadeDuration_ = duration;
  } else {
    previous_ = -1;
  }
  state_ = state;
  stateTime_ = 0;
}

namespace {
// Depth first, so the first match in child order wins; the root itself is not tested.
Transform* FindBone(Transform& root, std::string_view name) {
  for (Transform* child : root.Children()) {
    if (child->Owner().Name() == name) return child;
    if (Transform* found = FindBone(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void AnimatorStatePlayer::Evaluate(Animator& animator, float deltaSeconds) {
  const AnimatorStateGraph* graph = controller_ ? controller_->Graph() : nullptr;
  if (graph && !graph->States().empty()) {
    if (!State(state_)) Enter(0, 0);
    stateTime_ += deltaSeconds * State(state_)->speed;
    if (const AnimatorState* previous = State(previous_)) {
      previousTime_ += deltaSeconds * previous->speed;
      // The fade runs on plain deltaSeconds, unlike the state times, so its length does not depend
      // on the states' speeds.
      fade_ += deltaSeconds;
      if (fade_ >= fadeDuration_) previous_ = -1;
    }

    // Any-state transitions first, then the present state's own, in the order they were added.
    // Most frames no trigger is pending: the moves started from any state need not look theirs up.
    const bool triggersPending =
        std::any_of(animator.Parameters().begin(), animator.Parameters().end(),
                    [](const AnimatorParameter& p) { return p.kind == AnimatorParameterKind::Trigger && p.value; });
    const std::vector<AnimatorTransition>& transitions = graph->Transitions();
    const std::vector<AnimatorStateGraph::TransitionEnds>& ends = graph->Ends();
    const AnimationClip* currentClip = ResolvedClip(*graph, state_);
    size_t taken = transitions.size();
    for (int pass = 0; pass < 2 && taken == transitions.size(); ++pass) {
      for (const size_t i : graph->TransitionsFrom(pass == 0 ? -1 : state_)) {
        // A transition waiting for a trigger cannot hold while none is pending.
        if (ends[i].hasTrigger && !triggersPending) continue;
        // Otherwise an any-state move on a bool would enter the present state again at each
        // evaluation while the bool is true, holding its time at 0. One with a trigger may restart
        // the state, since taking it uses the trigger up.
        if (pass == 0 && ends[i].to == state_ && !ends[i].hasTrigger) continue;
        if (Holds(transitions[i], animator, currentClip)) {
          taken = i;
          break;
        }
      }
    }
    if (taken < transitions.size()) {
      for (const AnimatorCondition& condition : transitions[taken].conditions)
        if (condition.kind == AnimatorCondition::Kind::Trigger) animator.ConsumeTrigger(condition.parameter);
      Enter(ends[taken].to, transitions[taken].duration);
    }
  }

  // Triggers that no transition used are dropped as well, graph or not, so one set too early does
  // not fire later. The names are copied first because consuming changes the parameters being
  // walked.
  std::vector<std::string> pending;
  for (const AnimatorParameter& parameter : animator.Parameters())
    if (parameter.kind == AnimatorParameterKind::Trigger && parameter.value) pending.push_back(parameter.name);
  for (const std::string& name : pending) animator.ConsumeTrigger(name);

  if (!graph || graph->States().empty()) return;
  const AnimationClip* clip = ResolvedClip(*graph, state_);
  const bool fading = State(previous_) != nullptr;
  const AnimationClip* previousClip = fading ? ResolvedClip(*graph, previous_) : nullptr;
  BindClipBones(animator, clip);
  if (fading) BindClipBones(animator, previousClip);
  Pose(clip, fading, previousClip);
}

// The plain pointers rely on the controller keeping its clips alive; replacing or removing one
// draws a new revision, so the list is rebuilt before an old pointer is handed out again.
const AnimationClip* AnimatorStatePlayer::ResolvedClip(const AnimatorStateGraph& graph, int state) {
  const uint64_t revision = controller_->ClipsRevision();
  if (!resolvedValid_ || resolvedRevision_ != revision) {
    resolved_.clear();
    for (const AnimatorState& s : graph.States()) resolved_.push_back(controller_->Resolve(s.clip).get());
    resolvedRevision_ = revision;
    resolvedValid_ = true;
  }
  return resolved_[static_cast<size_t>(state)];
}

void AnimatorStatePlayer::BindClipBones(Animator& animator, const AnimationClip* clip) {
  if (!clip) return;
  // The revision is part of the mark, so a clip that gains a key has its tracks searched for new
  // bones again.
  const std::pair<const AnimationClip*, uint64_t> asBound{clip, clip->Revision()};
  if (std::find(boundClips_.begin(), boundClips_.end(), asBound) != boundClips_.end()) return;
  bool allFound = true;
  for (const BoneTrack& track : clip->Tracks()) {
    const bool known = std::any_of(bones_.begin(), bones_.end(), [&](const Bone& b) { return b.name == track.bone; });
    // Its transform may already hold a pose, and reading it again would take that pose for rest.
    if (known) continue;
    // A bone missing now is looked for again next time: the model may be built later.
    Transform* found = FindBone(animator.Owner().GetTransform(), track.bone);
    if (!found) {
      allFound = false;
      continue;
    }
    bones_.push_back({track.bone, Ref<Transform>(found), found->LocalRotation(), found->LocalPosition(), {}, {}});
  }
  if (allFound) boundClips_.push_back(asBound);
}

const BoneTrack* AnimatorStatePlayer::TrackOf(const std::string& bone, TrackFound& found, const AnimationClip& clip) {
  // Adding a track can move the clip's track list in memory, but each added key also changes the
  // revision, so the pointer is then found anew. A null answer is kept too: the clip leaves this
  // bone alone.
  if (found.clip != &clip || found.revision != clip.Revision()) found = {&clip, clip.Revision(), clip.FindTrack(bone)};
  return found.track;
}

void AnimatorStatePlayer::Pose(const AnimationClip* clip, bool fading, const AnimationClip* previousClip) {
  // Enter() sets fade_ to 0, so the evaluation that starts a fade still shows the state just left.
  // With a duration of 0.4, a next step of 0.1 gives a weight of 0.25; once fade_ reaches 0.4 the
  // previous state is gone and the weight is 1.
  const float weight = fading && fadeDuration_ > 0 ? std::clamp(fade_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
  const float clipTime = clip ? clip->LocalTime(stateTime_) : 0;
  const float previousClipTime = previousClip ? previousClip->LocalTime(previousTime_) : 0;
  for (Bone& bone : bones_) {
    Transform* transform = bone.transform.Get();
    if (!transform) continue;
    // Bones the clip leaves alone go back to rest, so nothing of an earlier state lingers.
    BonePose pose;
    if (const BoneTrack* track = clip ? TrackOf(bone.name, bone.track, *clip) : nullptr)
      pose = clip->Sample(*track, clipTime);
    if (fading) {
      BonePose from;
      if (const BoneTrack* track = previousClip ? TrackOf(bone.name, bone.previousTrack, *previousClip) : nullptr)
        from = previousClip->Sample(*track, previousClipTime);
      // The shorter way round: q and -q are the same rotation.
      Quaternion to = pose.rotation;
      if (glm::dot(from.rotation, to) < 0) to = -to;
      pose.rotation = glm::slerp(from.rotation, to, weight);
      pose.offset = glm::mix(from.offset, pose.offset, weight);
    }
    // A bone held still is not written: its transform keeps its version, so nothing that watches
    // the bones (physics, shadows) sees it move. One that both turns and moves (the hips of a
    // stride) is written once, so its subtree is marked and versioned once.
    const Quaternion rotation = bone.restRotation * pose.rotation;
    const Vector3 position = bone.restPosition + pose.offset;
    // Compared with what the transform holds now, not with the last pose written, so a bone moved
    // by other code is put back.
    const bool turned = !SameBits(transform->LocalRotation(), rotation);
    const bool moved = !SameBits(transform->LocalPosition(), position);
    if (turned && moved) {
      transform->SetLocalPlacement(position, rotation, transform->LocalScale());
    } else if (turned) {
      transform->SetLocalRotation(rotation);
    } else if (moved) {
      transform->SetLocalPosition(position);
    }
  }
}

}  // namespace engine
