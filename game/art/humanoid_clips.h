// The humanoid's clips and state graph, posed by turning its bones (Hips, Spine, Head, ArmL/R,
// ForearmL/R, LegL/R of engine/render/humanoid_rig.h): runs of three stride lengths, jump, the two
// running kicks, the fight's hits, fly idle and fatality kick, and what the boss and the enemies use.
// Scene files name them: the graph "Humanoid.Fighter", the clips "Humanoid.<Clip>".
#pragma once

#include <memory>

#include "engine/anim/animator_state_graph.h"

namespace art {

/// Names of the humanoid's clips.
namespace humanoid_clips {
inline constexpr const char* kIdle = "Humanoid.Idle";
/// The run the graph plays; an override controller swaps it for the stride that suits the legs.
inline constexpr const char* kRun = "Humanoid.Run";
/// Quick short steps (short legs) and long bounding strides (long legs).
inline constexpr const char* kRunShort = "Humanoid.RunShort";
inline constexpr const char* kRunLong = "Humanoid.RunLong";
inline constexpr const char* kJump = "Humanoid.Jump";
inline constexpr const char* kKickForward = "Humanoid.KickForward";
inline constexpr const char* kKickRound = "Humanoid.KickRound";
inline constexpr const char* kHit1 = "Humanoid.Hit1";
inline constexpr const char* kHit2 = "Humanoid.Hit2";
inline constexpr const char* kFlyIdle = "Humanoid.FlyIdle";
inline constexpr const char* kFatality = "Humanoid.Fatality";
inline constexpr const char* kTakeDamage = "Humanoid.TakeDamage";
inline constexpr const char* kStun = "Humanoid.Stun";
inline constexpr const char* kFightIdle = "Humanoid.FightIdle";
inline constexpr const char* kAttack = "Humanoid.Attack";
/// The state graph of every fighter, on the fighters' animator parameters.
inline constexpr const char* kFighterGraph = "Humanoid.Fighter";
}  // namespace humanoid_clips

/// Makes (once) and keeps for the run the humanoid's clips and its fighter graph, so that scene
/// files can name them; returns the graph.
std::shared_ptr<engine::AnimatorStateGraph> RegisterHumanoidAnimations();

}  // namespace art
