// A humanoid rig: the bones of a two-armed, two-legged figure as plain child transforms, so that
// clips and forward-kinematics offsets turn its parts by turning the bones by name. What hangs on
// the bones (meshes, renderers) is up to the caller, bone by bone, as the rig is built.
//
//   <root>              feet at its origin, facing +z
//     Model             lifted and scaled as a whole
//       Hips            at the top of the legs
//         Spine
//           Head
//           ArmL, ArmR            shoulders
//             ForearmL, ForearmR  elbows
//         LegL, LegR      hip joints
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace engine {

/// Where the bones sit, world units from their parent bone.
struct HumanoidProportions {
  /// Hips above the feet.
  float legLength = 0.8f;
  /// Spine above the hips.
  float spineRise = 0.02f;
  /// Head, and shoulders, above the spine.
  float spineToNeck = 0.6f;
  float spineToShoulder = 0.52f;
  /// Each shoulder and each hip joint off the middle, along x.
  float shoulderOffset = 0.32f;
  float hipOffset = 0.12f;
  /// Elbow below the shoulder.
  float upperArm = 0.3f;
  /// Degrees the arms hang away from the body.
  float armSpread = 8;
};

enum class HumanoidBone : uint8_t { Spine, Head, ArmL, ArmR, ForearmL, ForearmR, LegL, LegR };

/// The bones of a rig; missing ones stay none.
struct HumanoidRig {
  Ref<SceneObject> root;
  Ref<SceneObject> model;
  Ref<Transform> hips, spine, head, armL, armR, forearmL, forearmR, legL, legR;
};

/// Called once per bone as soon as it exists, with the bone's object, to hang parts on it.
using DressHumanoidBone = std::function<void(HumanoidBone, SceneObject&)>;

/// Builds a rig named `name` at the parent's origin (or at the top of the active scene).
HumanoidRig BuildHumanoidRig(Runtime& runtime, std::string name, const HumanoidProportions& proportions,
                             Transform* parent = nullptr, const DressHumanoidBone& dress = {});

/// The bones of a rig made by BuildHumanoidRig (or a copy of one), found by their names under `root`.
HumanoidRig FindHumanoidRig(SceneObject& root);

}  // namespace engine
