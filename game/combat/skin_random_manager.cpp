#include "game/combat/skin_random_manager.h"

#include "engine/core/assert.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

void SkinRandomManager::Init() {
  // Apart from the game's own sequence, which starts from the seed itself.
  draws.Seed(engine::Random::Seed() ^ 0x9E3779B9u);
  // Only the pool the enemies ask keeps its object: a later level's copy goes with its level rather
  // than piling up, one more for every load.
  if (Instance() == this) Owner().GetRuntime().PreserveAcrossLoads(Owner());
}

int SkinRandomManager::GetRandomValue() { return draws.Range(0, static_cast<int>(skinsMeshEnemy.size())); }

art::EnemySkin SkinRandomManager::GetRandomMesh() {
  ENGINE_ASSERT(!skinsMeshEnemy.empty(), "SkinRandomManager::GetRandomMesh(): skinsMeshEnemy is empty");
  return skinsMeshEnemy[static_cast<size_t>(GetRandomValue())];
}

art::EnemySkin SkinRandomManager::GetRandomMesh(int _index) const {
  ENGINE_ASSERT(_index >= 0 && static_cast<size_t>(_index) < skinsMeshEnemy.size(),
                "SkinRandomManager::GetRandomMesh(int): index out of range");
  return skinsMeshEnemy[static_cast<size_t>(_index)];
}

art::EnemyWeapon SkinRandomManager::GetRandomWeaponMesh(int _index) const {
  ENGINE_ASSERT(_index >= 0 && static_cast<size_t>(_index) < skinsWeapons.size(),
                "SkinRandomManager::GetRandomWeaponMesh(): index out of range");
  return skinsWeapons[static_cast<size_t>(_index)];
}
