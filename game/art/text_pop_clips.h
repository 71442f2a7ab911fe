// The floating text's pop: a label (a bone named "Label" below the animator) springs up standing
// from lying flat, floats a moment and flies off upwards. Scene files name the graph
// "TextPop"; its trigger "IsShow" plays the pop again from the start each time it is set.
#pragma once

#include <memory>

#include "engine/anim/animator_state_graph.h"

namespace art {

namespace text_pop_clips {
inline constexpr const char* kGraph = "TextPop";
inline constexpr const char* kShow = "TextPop.Show";
/// The bone the clip moves.
inline constexpr const char* kLabelBone = "Label";
inline constexpr const char* kShowTrigger = "IsShow";
/// Seconds of the pop; after it the label holds its last pose, high above the track.
inline constexpr float kShowLength = 0.9f;
}  // namespace text_pop_clips

/// Makes (once) and keeps for the run the pop clip and its graph, so that scene files can name them;
/// returns the graph.
std::shared_ptr<engine::AnimatorStateGraph> RegisterTextPopAnimations();

}  // namespace art
