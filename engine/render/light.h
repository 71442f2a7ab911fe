// Light: the scene's directional light (the sun); it shines along its object's forward axis. With
// several enabled, the first one made lights the scene.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Light : public Component {
 public:
  ~Light() override;

  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;

  /// The light of the current runtime's scene: the earliest-made enabled light, or nullptr.
  static Light* Sun();
  /// Increases with each light made.
  uint64_t Serial() const { return serial_; }

  template <class F>
  void DeclareFields(F& f) {
    f("color", color);
    f("intensity", intensity);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t serial_ = NextSerial();
  static uint64_t NextSerial();
};

}  // namespace engine
