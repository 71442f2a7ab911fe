// The low-poly humanoid of the runner, the enemies and the boss: torso, head, arms and legs, each a
// mesh on a bone of the engine's humanoid rig (engine/render/humanoid_rig.h), so that animation and
// forward-kinematics offsets turn the parts by turning the bones. The legs are skinned meshes whose
// blend shape 0 lengthens them (weight 100 doubles the leg; other weights extrapolate), with the two
// markers the legs controller measures the lift from.
//
//   <look name>         the rig's root, feet at its origin, facing +z
//     Model             lifted and scaled as the legs grow
//       Hips            at the top of the legs
//         Spine           torso
//           Head
//           ArmL, ArmR      shoulders (upper arms)
//             ForearmL, ForearmR   elbows (forearms and hands)
//         LegL, LegR      hips (skinned legs with shoes)
//     ShapePoint0       at the feet: the reference height at blend weight 0
//     ShapePoint1       as far above as the legs lengthen at weight 100
#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/render/humanoid_rig.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh.h"

namespace art {

/// Horns: a bald head with two horns in the hair colour and a frowning brow (the boss). The hats
/// (Helmet, Bandana, TopHat) and the Mohawk take their colour from `cap`, the enemies' skins wear them.
enum class HairStyle : uint8_t { Short, Cap, Ponytail, Bald, Horns, Helmet, Bandana, TopHat, Mohawk };

struct HumanoidLook {
  /// Names the look's meshes and materials ("RunnerA.Body", "RunnerA.Legs").
  std::string name = "Runner";
  engine::Color skin{1.00f, 0.80f, 0.64f};
  engine::Color hair{0.36f, 0.22f, 0.12f};
  engine::Color shirt{1.00f, 0.52f, 0.10f};
  /// The stripe across the chest and the sleeve ends.
  engine::Color accent{0.97f, 0.97f, 0.97f};
  engine::Color pants{0.14f, 0.24f, 0.62f};
  engine::Color shoes{0.97f, 0.97f, 0.97f};
  /// The cap's colour, for HairStyle::Cap.
  engine::Color cap{0.92f, 0.16f, 0.20f};
  HairStyle hairStyle = HairStyle::Short;
  /// Width of the body (1 for the runner; the boss is broader).
  float bulk = 1;
  /// From the hips to the soles, world units, at blend weight 0.
  float legLength = 0.8f;

  /// The two player looks, the enemy and the boss.
  static HumanoidLook RunnerA();
  static HumanoidLook RunnerB();
  static HumanoidLook Enemy();
  static HumanoidLook Boss();
};

/// What BuildHumanoid made: the rig's bones, and the parts of the look on them.
struct Humanoid : engine::HumanoidRig {
  engine::Ref<engine::SkinnedMesh> legMeshL, legMeshR;
  engine::Ref<engine::Transform> shapePoint0, shapePoint1;
  /// Shared by every humanoid of the look: the body's, and the legs' (the one "_Mutation" tints).
  std::shared_ptr<engine::Material> bodyMaterial;
  std::shared_ptr<engine::Material> legsMaterial;
};

/// Dresses a built humanoid in another look: every part takes that look's mesh and material, the bones
/// stay where they are (so looks of another bulk or leg length would not fit their bones).
void DressHumanoid(Humanoid& humanoid, const HumanoidLook& look);

/// Builds a humanoid of the look at the parent's origin (or at the top of the active scene). Meshes and
/// materials are made once per look name and shared, so a crowd draws in a few instanced calls.
Humanoid BuildHumanoid(engine::Runtime& runtime, const HumanoidLook& look, engine::Transform* parent = nullptr);

/// Makes (once) the meshes and materials of the look, as its first BuildHumanoid or DressHumanoid
/// would, so that no level start or mid-run dressing has to.
void PrepareHumanoidLook(const HumanoidLook& look);

/// The parts of a humanoid tree made by BuildHumanoid (or a copy of one), found by their names;
/// missing parts stay none.
Humanoid FindHumanoid(engine::SceneObject& root);

/// How far the legs of a look lengthen at blend weight 100.
float LegGrowth(const HumanoidLook& look);

}  // namespace art
