// The enemies' skins: variations of the humanoid's enemy look in colours and hats, and the weapons an
// enemy may carry in its right hand. The skin pool (SkinRandomManager) names them in a level's file and
// draws one for every enemy.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/content/enum_names.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh.h"
#include "game/art/humanoid.h"

namespace art {

/// Variations of the enemy look: the Brawler changes its colours, the others put on a hat as well.
enum class EnemySkin : uint8_t { Brawler, Bandit, Knight, Pirate, Punk };
ENGINE_ENUM_NAMES(EnemySkin, Brawler, Bandit, Knight, Pirate, Punk)

/// Empty hands, or a weapon held out in front of the fist.
enum class EnemyWeapon : uint8_t { None, Club, Sword, Axe };
ENGINE_ENUM_NAMES(EnemyWeapon, None, Club, Sword, Axe)

/// The look of a skin: the enemy's proportions (bulk 1, legs 0.8), so that it fits the enemy's bones.
HumanoidLook LookOfSkin(EnemySkin skin);

/// The weapon's mesh, made once and shared ("EnemyWeapon.Club"); none for EnemyWeapon::None. The grip
/// is at the origin and the weapon points along +y.
std::shared_ptr<engine::Mesh> WeaponMesh(EnemyWeapon weapon);

/// Name of the object that holds the weapon, under the right forearm.
inline constexpr const char* kWeaponObjectName = "Weapon";

/// Puts the weapon in the humanoid's right hand (replacing the one it holds), or empties the hand for
/// EnemyWeapon::None. Does nothing to a humanoid without a right forearm.
void ArmHumanoid(engine::Runtime& runtime, Humanoid& humanoid, EnemyWeapon weapon);

}  // namespace art
