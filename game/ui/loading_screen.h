// LoadingScreen: "Loading", "Loading.", "Loading.." and "Loading..." in turn while it is shown, as
// opaque as the curtain it sits on, so it comes and goes with the curtain.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

class LoadingScreen : public engine::Component {
 public:
  engine::Ref<engine::Text> loadingLabel;
  /// The curtain whose alpha the label takes each frame; none leaves the label's alpha alone.
  engine::Ref<engine::Graphic> curtain;
  /// The word before the dots.
  std::string loadingText = "Loading";
  /// Dot steps per second of game time.
  float dotsSpeed = 1;

  /// The number of dots shown at a game time: floor((time x dotsSpeed) mod 4), 0 to 3.
  int DotsAt(float time) const;

  template <class F>
  void DeclareFields(F& f) {
    f("loadingLabel", loadingLabel);
    f("curtain", curtain);
    f("loadingText", loadingText);
    f("dotsSpeed", dotsSpeed);
  }

 protected:
  void OnFrame() override;
  /// After the frame's fades have moved the curtain.
  void OnLateFrame() override;
};
