// FkOffset: turns bones by an Euler offset on top of the animated pose (a character's lean into a
// turn). It works in the late-frame hooks, after the animators have posed the bones.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class FkOffset : public Component {
 public:
  /// Names of the bones turned, looked for below this object (depth first, the first match).
  std::vector<std::string> bones;
  /// Euler degrees (z, then x, then y) applied after each bone's own local rotation.
  Vector3 offset{0, 0, 0};

  template <class F>
  void DeclareFields(F& f) {
    f("bones", bones);
    f("offset", offset);
  }

 protected:
  void OnLateFrame() override;
  /// Gives the bones back their pose without the offset.
  void OnDisable() override;

 private:
  struct Turned {
    std::string name;
    Ref<Transform> bone;
    // The bone's rotation before the offset, and the one this component wrote: when the bone still
    // holds the written one, nothing posed it since, and the offset starts again from `base`
    // rather than piling up.
    Quaternion base{1, 0, 0, 0};
    Quaternion written{1, 0, 0, 0};
    bool applied = false;
  };
  void Bind();

  std::vector<Turned> turned_;
};

}  // namespace engine
