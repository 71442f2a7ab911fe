// The pickups' idle motion: the model (a bone named "Model" below the animator) sways a little about
// the vertical and bobs up and down, so that gems catch the eye and the light. Scene files name the
// graph "PickupSway"; it plays from the start without any parameter.
#pragma once

#include <memory>

#include "engine/anim/animator_state_graph.h"

namespace art {

namespace pickup_clips {
inline constexpr const char* kGraph = "PickupSway";
inline constexpr const char* kSway = "PickupSway.Sway";
/// The bone the clip moves.
inline constexpr const char* kModelBone = "Model";
/// Seconds of one sway there and back; the bob goes up and down twice in it.
inline constexpr float kSwayLength = 2;
}  // namespace pickup_clips

/// Makes (once) and keeps for the run the sway clip and its graph, so that scene files can name
/// them; returns the graph.
std::shared_ptr<engine::AnimatorStateGraph> RegisterPickupAnimations();

}  // namespace art
