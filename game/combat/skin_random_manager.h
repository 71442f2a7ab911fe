// SkinRandomManager: the pools of skins and weapons the enemies are dressed from. The first one
// created is the one the enemies ask; it keeps its (top-level) object across level loads, so the
// pools it holds are the same on every level that follows.
#pragma once

#include <vector>

#include "game/art/enemy_skins.h"
#include "game/core/singletons.h"

class SkinRandomManager : public MonoSingletoneBehaviour<SkinRandomManager> {
 public:
  /// The skins an enemy may wear; must not be empty for GetRandomMesh().
  std::vector<art::EnemySkin> skinsMeshEnemy;
  /// The weapons an enemy may hold.
  std::vector<art::EnemyWeapon> skinsWeapons;

  /// Uniform in [0, size of skinsMeshEnemy), drawn from the game's seeded random source.
  int GetRandomValue() const;
  /// A skin drawn uniformly from skinsMeshEnemy (asserts the pool is not empty).
  art::EnemySkin GetRandomMesh() const;
  /// The skin at _index (asserts a valid index).
  art::EnemySkin GetRandomMesh(int _index) const;
  /// The weapon at _index of skinsWeapons (asserts a valid index).
  art::EnemyWeapon GetRandomWeaponMesh(int _index) const;

  template <class F>
  void DeclareFields(F& f) {
    f("skinsMeshEnemy", skinsMeshEnemy);
    f("skinsWeapons", skinsWeapons);
  }

 protected:
  /// The registered pool keeps its object across level loads.
  void Init() override;
};
