// PickupModel: a gem or a coin built under its object when it is created (see pickups.h), for scene
// files.
#pragma once

#include <cstdint>

#include "engine/content/enum_names.h"
#include "engine/core/component.h"

namespace art {

enum class PickupKind : uint8_t { Gem, Coin };
ENGINE_ENUM_NAMES(PickupKind, Gem, Coin)

class PickupModel : public engine::Component {
 public:
  PickupKind kind = PickupKind::Coin;

  template <class F>
  void DeclareFields(F& f) {
    f("kind", kind);
  }

 protected:
  /// Builds the pickup as a child, unless a copy of this object already brought one.
  void OnCreate() override;
};

}  // namespace art
