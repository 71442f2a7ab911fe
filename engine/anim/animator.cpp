/*
 * Stores parameters in a flat list by name, where the first setter to use a name creates the entry
 * and fixes its kind. Setters also append to the history. An evaluation passes scaled time to the
 * controller, which reads and consumes those parameters, or drops pending triggers when there is
 * none. Enabling puts the animator on the runtime's animation system list; disabling or destroying
 * takes it off.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation_system.h"
#include "engine/anim/animator_state_graph.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {
const char* KindName(AnimatorParameterKind kind) { return kind == AnimatorParameterKind::Bool ? "bool" : "trigger"; }
}  // namespace

void Animator::SetBool(std::string_view name, bool value) {
  // The pointer leads into parameters_, so it holds only until another parameter is added;
  // Record() touches just the history.
  AnimatorParameter* parameter = Use(name, AnimatorParameterKind::Bool, "SetBool");
  if (!parameter) return;
  parameter->value = value;
  Record(name, AnimatorParameterKind::Bool, value);
}

bool Animator::GetBool(std::string_view name) const {
  const AnimatorParameter* parameter = Find(name);
  return parameter && parameter->kind == AnimatorParameterKind::Bool && parameter->value;
}

void Animator::SetTrigger(std::string_view name) {
  AnimatorParameter* parameter = Use(name, AnimatorParameterKind::Trigger, "SetTrigger");
  if (!parameter) return;
  parameter->value = true;
  Record(name, AnimatorParameterKind::Trigger, true);
}

void Animator::ResetTrigger(std::string_view name) {
  AnimatorParameter* parameter = Use(name, AnimatorParameterKind::Trigger, "ResetTrigger");
  if (!parameter) return;
  parameter->value = false;
  Record(name, AnimatorParameterKind::Trigger, false);
}

bool Animator::IsTriggerPending(std::string_view name) const {
  const AnimatorParameter* parameter = Find(name);
  return parameter && parameter->kind == AnimatorParameterKind::Trigger && parameter->value;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  // Consuming is not written to the history, which therefore shows what callers set and not what
  // transitions used.
  AnimatorParameter* parameter = Find(name);
  if (!parameter || parameter->kind != AnimatorParameterKind::Trigger || !parameter->value) return false;
  parameter->value = false;
  return true;
}

void Animator::Evaluate(float deltaSeconds) {
  if (controller_) {
    // The animator's rate is applied here and a state's own rate later, so the two multiply: speed
    // 2 with a state speed of 0.5 plays at the normal rate.
    controller_->Evaluate(*this, deltaSeconds * speed);
    return;
  }
  for (AnimatorParameter& parameter : parameters_)
    if (parameter.kind == AnimatorParameterKind::Trigger) parameter.value = false;
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
  // Null when there is no controller or one of another type. Passing nullptr leaves such a foreign
  // controller in place, while a real runtime controller replaces it.
  auto* player = dynamic_cast<AnimatorStatePlayer*>(controller_.get());
  if (!controller) {
    if (player) controller_.reset();
    return;
  }
  if (player) {
    // The existing player is kept because it remembers the bones' rest poses; a new one would read
    // them from bones that are already posed.
    player->SetRuntimeController(std::move(controller));
  } else {
    controller_ = std::make_unique<AnimatorStatePlayer>(std::move(controller));
  }
}

std::shared_ptr<RuntimeAnimatorController> Animator::GetRuntimeAnimatorController() const {
  auto* player = dynamic_cast<AnimatorStatePlayer*>(controller_.get());
  return player ? player->RuntimeController() : nullptr;
}

std::string Animator::ControllerName() const {
  const std::shared_ptr<RuntimeAnimatorController> controller = GetRuntimeAnimatorController();
  const AnimatorStateGraph* graph = controller ? controller->Graph() : nullptr;
  return graph ? graph->Name() : std::string();
}

void Animator::SetControllerByName(const std::string& name) {
  if (name.empty()) {
    SetRuntimeAnimatorController(nullptr);
    return;
  }
  std::shared_ptr<AnimatorStateGraph> graph = AnimatorStateGraph::Find(name);
  if (!graph) Log::Warning("Animator: no state graph named \"" + name + "\"; the animator plays none", &Owner());
  // An unknown name arrives here as null, so a graph that was playing is stopped as well.
  SetRuntimeAnimatorController(std::move(graph));
}

Animator::~Animator() { Leave(); }

void Animator::OnEnable() {
  AnimationSystem::Of(Owner().GetRuntime()).Add(*this);
  listed_ = true;
}

void Animator::OnDisable() { Leave(); }

// Reached from both OnDisable() and the destructor. The listed_ flag makes the second call do
// nothing, and an animator that was never enabled does not reach for its owner.
void Animator::Leave() {
  if (!listed_) return;
  listed_ = false;
  // Looks the system up without creating it, since leaving should not bring one into being.
  if (AnimationSystem* system = AnimationSystem::Find(Owner().GetRuntime())) system->Remove(*this);
}

AnimatorParameter* Animator::Find(std::string_view name) {
  for (AnimatorParameter& parameter : parameters_)
    if (parameter.name == name) return &parameter;
  return nullptr;
}

const AnimatorParameter* Animator::Find(std::string_view name) const { return const_cast<Animator*>(this)->Find(name); }

AnimatorParameter* Animator::Use(std::string_view name, AnimatorParameterKind kind, const char* caller) {
  if (AnimatorParameter* parameter = Find(name)) {
    // The first use of a name decides its kind for good: after SetBool("hit", true),
    // SetTrigger("hit") warns and changes nothing.
    if (parameter->kind == kind) return parameter;
    std::string text = "Animator::";
    text.append(caller).append("(): parameter \"").append(name).append("\" is a ");
    text.append(KindName(parameter->kind)).append(", not a ").append(KindName(kind)).append("; ignored");
    Log::Warning(text, &Owner());
    return nullptr;
  }
  parameters_.push_back({std::string(name), kind, false});
  return &parameters_.back();
}

// A full history loses its oldest entry before the new one goes in, so change 1025 pushes out
// change 1.
void Animator::Record(std::string_view name, AnimatorParameterKind kind, bool value) {
  // Bounded: game code sets some parameters every physics step for a whole run.
  if (history_.size() == kHistoryLimit) history_.pop_front();
  history_.push_back({Owner().GetRuntime().FrameCount(), std::string(name), kind, value});
}

}  // namespace engine
