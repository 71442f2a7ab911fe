/*
 * Writes the fighters' animations as short lists of keyed poses and joins them into one state
 * graph. Each Make function fills a clip through Rotation and Offset, and Make gives the clips to
 * states and then adds the transitions between them. Triggers start moves from any state, bools
 * choose between standing, running and hovering, and one-shot moves leave when they finish. Bones
 * are addressed by name, so the strings must match the rig's. RegisterHumanoidAnimations does all
 * this on its first call and afterwards returns the same graph.
 */
#include "game/art/humanoid_clips.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace art {
namespace {

using namespace humanoid_clips;

// Angles in degrees from the bones' rest poses. A positive x swings a hanging limb back and tips the
// spine or the head forward; a negative x on a forearm bends the elbow, bringing the hand up in
// front. Outward is negative z for the left limbs and positive z for the right ones.
struct Key {
  // Seconds from the clip's start; the lists below are in rising order of time.
  float time;
  Vector3 value;
};

void Rotation(AnimationClip& clip, const char* bone, std::initializer_list<Key> keys) {
  for (const Key& key : keys) clip.AddRotationKey(bone, key.time, key.value);
}

// Keys a shift of the bone in world-sized units, used here only to raise and lower the hips.
void Offset(AnimationClip& clip, const char* bone, std::initializer_list<Key> keys) {
  for (const Key& key : keys) clip.AddOffsetKey(bone, key.time, key.value);
}

Vector3 X(float degrees) { return {degrees, 0, 0}; }

struct Stride {
  float period;  // seconds of two steps
  float legs;    // swing of each leg to either side
  float lean;    // forward lean of the upper body
  float drop;    // how far the hips sink while the legs are spread
};

// Builds a run cycle from four evenly spaced poses: legs spread, passing, spread the other way,
// passing. There is no key at the period itself, because in a loop the pose at time 0 follows the
// last one.
std::shared_ptr<AnimationClip> MakeRun(const char* name, const Stride& s) {
  auto clip = AnimationClip::Create(name, s.period, true);
  // A period of 0.6 puts the keys at 0, 0.15, 0.3 and 0.45.
  const float q = s.period / 4;
  const float arms = s.legs * 0.8f;
  // Negative x is forward, so the left leg starts in front and the right one behind.
  Rotation(*clip, "LegL", {{0, X(-s.legs)}, {q, X(0)}, {2 * q, X(s.legs)}, {3 * q, X(0)}});
  Rotation(*clip, "LegR", {{0, X(s.legs)}, {q, X(0)}, {2 * q, X(-s.legs)}, {3 * q, X(0)}});
  // Each arm swings against the leg of its own side, at four fifths of its angle: 38 degrees for
  // the legs gives 30.4 for the arms.
  Rotation(*clip, "ArmL", {{0, X(arms)}, {q, X(0)}, {2 * q, X(-arms)}, {3 * q, X(0)}});
  Rotation(*clip, "ArmR", {{0, X(-arms)}, {q, X(0)}, {2 * q, X(arms)}, {3 * q, X(0)}});
  // The arm swinging forward bends more at the elbow.
  Rotation(*clip, "ForearmL", {{0, X(-60)}, {2 * q, X(-100)}});
  Rotation(*clip, "ForearmR", {{0, X(-100)}, {2 * q, X(-60)}});
  // The lean stays constant while the chest twists 6 degrees to either side, opposite in sign to
  // the hips' 5, so the shoulders turn against the pelvis.
  Rotation(*clip, "Spine",
           {{0, {s.lean, 6, 0}}, {q, {s.lean, 0, 0}}, {2 * q, {s.lean, -6, 0}}, {3 * q, {s.lean, 0, 0}}});
  // Takes back 60% of the lean so that the face stays up: a lean of 12 gives -7.2, leaving the
  // head 4.8 degrees forward.
  Rotation(*clip, "Head", {{0, X(-s.lean * 0.6f)}});
  Rotation(*clip, "Hips", {{0, {0, -5, 0}}, {q, {0, 0, 0}}, {2 * q, {0, 5, 0}}, {3 * q, {0, 0, 0}}});
  // The body dips at both spreads and rises at both passings, so it bobs twice while each leg
  // swings once.
  Offset(*clip, "Hips", {{0, {0, -s.drop, 0}}, {q, {0, 0.02f, 0}}, {2 * q, {0, -s.drop, 0}}, {3 * q, {0, 0.02f, 0}}});
  return clip;
}

std::shared_ptr<AnimationClip> MakeIdle() {
  auto clip = AnimationClip::Create(kIdle, 2, true);
  // Two keys make a breath: one second out to the pose and, through the loop, one second back.
  Rotation(*clip, "Spine", {{0, X(0)}, {1, X(3)}});
  Rotation(*clip, "Head", {{0, X(0)}, {1, X(-2)}});
  Rotation(*clip, "ArmL", {{0, {0, 0, 0}}, {1, {0, 0, -3}}});
  Rotation(*clip, "ArmR", {{0, {0, 0, 0}}, {1, {0, 0, 3}}});
  Offset(*clip, "Hips", {{0, {0, 0, 0}}, {1, {0, -0.01f, 0}}});
  return clip;
}

std::shared_ptr<AnimationClip> MakeJump() {
  auto clip = AnimationClip::Create(kJump, 0.8f, false);
  Rotation(*clip, "Spine", {{0, X(20)}, {0.2f, X(-5)}, {0.5f, X(10)}, {0.8f, X(8)}});
  // The left knee side leads: it tucks to -70 while the right leg first trails at 20, so the legs
  // are not a mirrored pair in the air. The clip ends short of the rest pose and leaves the
  // remainder to the blend into the next state.
  Rotation(*clip, "LegL", {{0, X(-10)}, {0.2f, X(-50)}, {0.5f, X(-70)}, {0.8f, X(-20)}});
  Rotation(*clip, "LegR", {{0, X(-10)}, {0.2f, X(20)}, {0.5f, X(-40)}, {0.8f, X(-10)}});
  Rotation(*clip, "ArmL", {{0, X(30)}, {0.2f, {-160, 0, -10}}, {0.5f, {-120, 0, -30}}, {0.8f, X(-60)}});
  Rotation(*clip, "ArmR", {{0, X(30)}, {0.2f, {-160, 0, 10}}, {0.5f, {-120, 0, 30}}, {0.8f, X(-60)}});
  Rotation(*clip, "ForearmL", {{0, X(-40)}, {0.5f, X(-30)}, {0.8f, X(-60)}});
  Rotation(*clip, "ForearmR", {{0, X(-40)}, {0.5f, X(-30)}, {0.8f, X(-60)}});
  // Starts in a crouch 0.08 low and is back at normal height by 0.2; there are no later keys
  // because the clip moves only the pose here.
  Offset(*clip, "Hips", {{0, {0, -0.08f, 0}}, {0.2f, {0, 0, 0}}});
  return clip;
}

std::shared_ptr<AnimationClip> MakeKickForward() {
  auto clip = AnimationClip::Create(kKickForward, 0.55f, false);
  // Winds up 25 degrees back, strikes just past horizontal at 0.18 and stays high until 0.35
  // before coming down.
  Rotation(*clip, "LegR", {{0, X(25)}, {0.18f, X(-95)}, {0.35f, X(-80)}, {0.55f, X(0)}});
  Rotation(*clip, "LegL", {{0, X(0)}, {0.18f, X(10)}, {0.55f, X(0)}});
  // The torso leans back as the leg goes up, as a counterweight, and ends tipped forward.
  Rotation(*clip, "Spine", {{0, X(5)}, {0.18f, X(-18)}, {0.35f, X(-12)}, {0.55f, X(10)}});
  Rotation(*clip, "ArmL", {{0, X(0)}, {0.18f, {40, 0, -30}}, {0.55f, X(0)}});
  Rotation(*clip, "ArmR", {{0, X(0)}, {0.18f, {40, 0, 30}}, {0.55f, X(0)}});
  return clip;
}

std::shared_ptr<AnimationClip> MakeKickRound() {
  auto clip = AnimationClip::Create(kKickRound, 0.6f, false);
  // One whole turn on the standing leg; 360 degrees is the rest pose again.
  Rotation(*clip, "Hips", {{0, {0, 0, 0}}, {0.3f, {0, 180, 0}}, {0.6f, {0, 360, 0}}});
  // The leg is held 70 degrees out to the side from 0.15 to 0.45, the middle half of the clip, and
  // the turning hips carry it around because it hangs under them.
  Rotation(*clip, "LegR", {{0, {0, 0, 0}}, {0.15f, {-30, 0, 70}}, {0.45f, {-30, 0, 70}}, {0.6f, {0, 0, 0}}});
  Rotation(*clip, "Spine", {{0, {0, 0, 0}}, {0.2f, {0, 0, -15}}, {0.45f, {0, 0, -15}}, {0.6f, {0, 0, 0}}});
  Rotation(*clip, "ArmL", {{0, {0, 0, 0}}, {0.2f, {0, 0, -50}}, {0.6f, {0, 0, 0}}});
  Rotation(*clip, "ArmR", {{0, {0, 0, 0}}, {0.2f, {0, 0, 50}}, {0.6f, {0, 0, 0}}});
  return clip;
}

// A straight punch of one arm from the guard; the torso turns the punching shoulder forward.
std::shared_ptr<AnimationClip> MakePunch(const char* name, float length, bool right) {
  auto clip = AnimationClip::Create(name, length, false);
  const char* arm = right ? "ArmR" : "ArmL";
  const char* forearm = right ? "ForearmR" : "ForearmL";
  const char* guardArm = right ? "ArmL" : "ArmR";
  const char* guardForearm = right ? "ForearmL" : "ForearmR";
  // The blow lands at 35% of the length, so the arm goes out faster than it returns: at 0.1225 for
  // a 0.35 clip and at 0.175 for the 0.5 one.
  const float hit = length * 0.35f;
  // At the hit the upper arm is level and the elbow straight; both ends are the guard pose, with
  // the same bends as in the fight idle, so punches join up without a jolt.
  Rotation(*clip, arm, {{0, X(-40)}, {hit, X(-90)}, {length, X(-40)}});
  Rotation(*clip, forearm, {{0, X(-110)}, {hit, X(0)}, {length, X(-110)}});
  // A single key holds the other arm in the guard for the whole clip.
  Rotation(*clip, guardArm, {{0, X(-40)}});
  Rotation(*clip, guardForearm, {{0, X(-110)}});
  Rotation(*clip, "Spine", {{0, {8, 0, 0}}, {hit, {12, right ? -25.0f : 25.0f, 0}}, {length, {8, 0, 0}}});
  return clip;
}

std::shared_ptr<AnimationClip> MakeFlyIdle() {
  auto clip = AnimationClip::Create(kFlyIdle, 1.2f, true);
  Rotation(*clip, "ArmL", {{0, {0, 0, -70}}, {0.6f, {0, 0, -55}}});
  Rotation(*clip, "ArmR", {{0, {0, 0, 70}}, {0.6f, {0, 0, 55}}});
  Rotation(*clip, "ForearmL", {{0, X(-20)}});
  Rotation(*clip, "ForearmR", {{0, X(-20)}});
  // The legs drift between 15 and 25 degrees back in opposite phase, so they do not move as one.
  Rotation(*clip, "LegL", {{0, X(15)}, {0.6f, X(25)}});
  Rotation(*clip, "LegR", {{0, X(25)}, {0.6f, X(15)}});
  Rotation(*clip, "Spine", {{0, X(5)}});
  Offset(*clip, "Hips", {{0, {0, 0, 0}}, {0.6f, {0, 0.06f, 0}}});
  return clip;
}

std::shared_ptr<AnimationClip> MakeFatality() {
  auto clip = AnimationClip::Create(kFatality, 1, false);
  // Holds the leg drawn back until 0.45, then swings it through 175 degrees in 0.15 seconds. It
  // ends still raised, and the transition out of the state brings it down.
  Rotation(*clip, "LegR", {{0, X(45)}, {0.45f, X(45)}, {0.6f, X(-130)}, {1, X(-110)}});
  Rotation(*clip, "Spine", {{0, X(15)}, {0.45f, X(20)}, {0.6f, X(-25)}, {1, X(-20)}});
  Rotation(*clip, "ArmL", {{0, X(-60)}, {0.45f, X(-60)}, {0.6f, {60, 0, -40}}, {1, {60, 0, -40}}});
  Rotation(*clip, "ArmR", {{0, X(50)}, {0.45f, X(50)}, {0.6f, {60, 0, 40}}, {1, {60, 0, 40}}});
  return clip;
}

std::shared_ptr<AnimationClip> MakeTakeDamage() {
  auto clip = AnimationClip::Create(kTakeDamage, 0.4f, false);
  // Snaps back in 0.1 seconds and recovers over the remaining 0.3.
  Rotation(*clip, "Spine", {{0, X(0)}, {0.1f, X(-22)}, {0.4f, X(0)}});
  Rotation(*clip, "Head", {{0, X(0)}, {0.1f, X(-15)}, {0.4f, X(0)}});
  Rotation(*clip, "ArmL", {{0, {0, 0, 0}}, {0.1f, {0, 0, -40}}, {0.4f, {0, 0, 0}}});
  Rotation(*clip, "ArmR", {{0, {0, 0, 0}}, {0.1f, {0, 0, 40}}, {0.4f, {0, 0, 0}}});
  return clip;
}

std::shared_ptr<AnimationClip> MakeStun() {
  auto clip = AnimationClip::Create(kStun, 1.2f, true);
  // The head rolls opposite to the spine's sway, with z of 12 against -5, which gives a dazed
  // wobble.
  Rotation(*clip, "Head", {{0, {10, 0, 12}}, {0.6f, {10, 0, -12}}});
  Rotation(*clip, "Spine", {{0, {10, 0, -5}}, {0.6f, {10, 0, 5}}});
  Rotation(*clip, "ArmL", {{0, {0, 0, -15}}});
  Rotation(*clip, "ArmR", {{0, {0, 0, 15}}});
  return clip;
}

std::shared_ptr<AnimationClip> MakeFightIdle() {
  auto clip = AnimationClip::Create(kFightIdle, 0.8f, true);
  Rotation(*clip, "ArmL", {{0, {-40, 0, -10}}});
  Rotation(*clip, "ArmR", {{0, {-40, 0, 10}}});
  Rotation(*clip, "ForearmL", {{0, X(-110)}});
  Rotation(*clip, "ForearmR", {{0, X(-110)}});
  Rotation(*clip, "Spine", {{0, X(8)}});
  // A fixed stance with the left foot ahead; only the hips' small bob below keeps the figure
  // alive.
  Rotation(*clip, "LegL", {{0, X(-10)}});
  Rotation(*clip, "LegR", {{0, X(10)}});
  Offset(*clip, "Hips", {{0, {0, 0, 0}}, {0.4f, {0, -0.03f, 0}}});
  return clip;
}

struct Made {
  std::vector<std::shared_ptr<AnimationClip>> clips;
  std::shared_ptr<AnimatorStateGraph> graph;
};

AnimatorCondition Trigger(const char* name) { return {AnimatorCondition::Kind::Trigger, name}; }
AnimatorCondition If(const char* name) { return {AnimatorCondition::Kind::If, name}; }
AnimatorCondition IfNot(const char* name) { return {AnimatorCondition::Kind::IfNot, name}; }
// Carries no parameter name, since it depends on the state's own clip.
AnimatorCondition Finished() { return {AnimatorCondition::Kind::Finished, {}}; }

Made Make() {
  Made made;
  // Stores a reference in the result and hands the clip on, so one expression both keeps it and
  // gives it to a state.
  auto keep = [&](std::shared_ptr<AnimationClip> clip) {
    made.clips.push_back(clip);
    return clip;
  };
  auto graph = AnimatorStateGraph::Create(kFighterGraph);
  graph->AddState("Idle", keep(MakeIdle()));
  graph->AddState("Run", keep(MakeRun(kRun, {0.6f, 38, 12, 0.06f})));
  // The short and long runs belong to no state; the clips list is what holds them.
  keep(MakeRun(kRunShort, {0.42f, 24, 8, 0.03f}));
  keep(MakeRun(kRunLong, {0.8f, 52, 14, 0.1f}));
  graph->AddState("Jump", keep(MakeJump()));
  graph->AddState("KickForward", keep(MakeKickForward()));
  graph->AddState("KickRound", keep(MakeKickRound()));
  graph->AddState("Hit1", keep(MakePunch(kHit1, 0.35f, true)));
  graph->AddState("Hit2", keep(MakePunch(kHit2, 0.35f, false)));
  graph->AddState("FlyIdle", keep(MakeFlyIdle()));
  graph->AddState("Fatality", keep(MakeFatality()));
  graph->AddState("TakeDamage", keep(MakeTakeDamage()));
  graph->AddState("Stun", keep(MakeStun()));
  graph->AddState("FightIdle", keep(MakeFightIdle()));
  graph->AddState("Attack", keep(MakePunch(kAttack, 0.5f, true)));

  // The fighters' triggers (combat/character.h) and the player's hits start their moves from anywhere.
  const std::pair<const char*, const char*> moves[] = {
      {"IsJumpTrigger", "Jump"},
      {"IsRunKickForward", "KickForward"},
      {"IsRunKickRound", "KickRound"},
      {"IsHit1", "Hit1"},
      {"IsHit2", "Hit2"},
      {"IsFatalityKick", "Fatality"},
      {"IsTakeDamage", "TakeDamage"},
      {"IsStun", "Stun"},
      {"IsFightIdle", "FightIdle"},
      {"IsAttack", "Attack"},
  };
  // The empty source name stands for any state, so a trigger can interrupt a move halfway; the
  // 0.08 second blend is short to make it respond at once.
  for (const auto& [trigger, state] : moves) graph->AddTransition({"", state, {Trigger(trigger)}, 0.08f});

  // With both bools set, hovering wins: Idle and Run each lead to FlyIdle, and IsWalk offers no
  // way out of it. When hovering ends, a runner passes through Idle on the way to Run.
  graph->AddTransition({"Idle", "FlyIdle", {If("IsFlyIdle")}, 0.2f});
  graph->AddTransition({"Run", "FlyIdle", {If("IsFlyIdle")}, 0.2f});
  graph->AddTransition({"FlyIdle", "Idle", {IfNot("IsFlyIdle")}, 0.2f});
  graph->AddTransition({"Idle", "Run", {If("IsWalk")}, 0.15f});
  graph->AddTransition({"Run", "Idle", {IfNot("IsWalk")}, 0.2f});
  // Stun and FightIdle loop, so they are not among the finishing moves below. Walking ends
  // FightIdle, while Stun is left only through another trigger.
  graph->AddTransition({"FightIdle", "Run", {If("IsWalk")}, 0.15f});
  // A finished move goes back to hovering, running or standing, whichever the bools ask for.
  for (const char* move : {"Jump", "KickForward", "KickRound", "Hit1", "Hit2", "Fatality", "TakeDamage", "Attack"}) {
    graph->AddTransition({move, "FlyIdle", {Finished(), If("IsFlyIdle")}, 0.15f});
    graph->AddTransition({move, "Run", {Finished(), If("IsWalk")}, 0.12f});
    // This condition also holds whenever one of the two above does, so it is added last as the
    // fallback.
    graph->AddTransition({move, "Idle", {Finished()}, 0.2f});
  }
  made.graph = graph;
  return made;
}

}  // namespace

std::shared_ptr<AnimatorStateGraph> RegisterHumanoidAnimations() {
  // The static holds the clips and the graph for the rest of the run.
  static const Made made = Make();
  return made.graph;
}

}  // namespace art
