// LoadingScreen: "Loading", "Loading.", "Loading.." and "Loading..." in turn while it is shown.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class LoadingScreen : public engine::Component {
 public:
  engine::Ref<engine::Text> loadingLabel;
  /// The word before the dots.
  std::string loadingText = "Loading";
  /// Dot steps per second of game time.
  float dotsSpeed = 1;

  /// The number of dots shown at a game time: floor((time x dotsSpeed) mod 4), 0 to 3.
  int DotsAt(float time) const;

  template <class F>
  void DeclareFields(F& f) {
    f("loadingLabel", loadingLabel);
    f("loadingText", loadingText);
    f("dotsSpeed", dotsSpeed);
  }

 protected:
  void OnFrame() override;
};
