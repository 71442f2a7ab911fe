// SkinRandomManager: the pools of skins and weapons the enemies are dressed from. The first one
// created is the one the enemies ask; it keeps its (top-level) object across level loads, so the
// pools it holds are the same on every level that follows. The enemies' draws (skins, weapons, their
// patrols' pauses) come from a stream of its own, seeded from the game's seed: replays stay
// deterministic, and placing an enemy does not reshuffle the level's other draws (where a wall's
// bricks fly, say).
#pragma once

#include <vector>

#include "engine/core/random.h"
#include "game/art/enemy_skins.h"
#include "game/core/singletons.h"

class SkinRandomManager : public MonoSingletoneBehaviour<SkinRandomManager> {
 public:
  /// The skins an enemy may wear; must not be empty for GetRandomMesh().
  std::vector<art::EnemySkin> skinsMeshEnemy;
  /// The weapons an enemy may hold.
  std::vector<art::EnemyWeapon> skinsWeapons;

  /// The enemies' own random stream, seeded from the game's seed when the pool was created.
  engine::RandomStream& Draws() { return draws; }
  /// Uniform in [0, size of skinsMeshEnemy), drawn from the enemies' stream.
  int GetRandomValue();
  /// A skin drawn uniformly from skinsMeshEnemy (asserts the pool is not empty).
  art::EnemySkin GetRandomMesh();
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

 private:
  engine::RandomStream draws;
};
