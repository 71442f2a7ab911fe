// HumanoidModel: a humanoid of one of the game's looks, built under its object when it is created, so
// that a scene file places a runner, an enemy or the boss with one entry.
#pragma once

#include <cstdint>

#include "engine/content/enum_names.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/art/enemy_skins.h"
#include "game/art/humanoid.h"

namespace art {

enum class HumanoidKind : uint8_t { RunnerA, RunnerB, Enemy, Boss };
ENGINE_ENUM_NAMES(HumanoidKind, RunnerA, RunnerB, Enemy, Boss)

/// The look of each kind.
HumanoidLook LookOf(HumanoidKind kind);

class HumanoidModel : public engine::Component {
 public:
  HumanoidKind look = HumanoidKind::RunnerA;

  /// The built parts (bones, leg meshes, markers, materials), from creation on.
  const Humanoid& Parts() const { return parts_; }
  /// Dresses the built humanoid in another look of the same proportions (an enemy's skin).
  void Dress(const HumanoidLook& chosen) { DressHumanoid(parts_, chosen); }
  /// Puts the weapon in the right hand, or empties it (EnemyWeapon::None).
  void Arm(EnemyWeapon weapon) { ArmHumanoid(Owner().GetRuntime(), parts_, weapon); }

  template <class F>
  void DeclareFields(F& f) {
    f("look", look);
  }

 protected:
  /// Builds the humanoid as a child, unless a copy of this object already brought one.
  void OnCreate() override;

 private:
  Humanoid parts_;
};

}  // namespace art
