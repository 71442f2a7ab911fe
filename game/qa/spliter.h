// Spliter: a labelled separator row of the scene hierarchy for designers. In play it moves its
// children to the top of the scene, so that grouping under a separator changes nothing at run time.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/font.h"

class Spliter : public engine::Component {
 public:
  const engine::Color& TextColor() const { return textColor; }
  const engine::Color& BackgroundColor() const { return backgroundColor; }
  engine::TextAlign TextAlignment() const { return textAlignment; }
  bool Extend() const { return extend; }

  template <class F>
  void DeclareFields(F& f) {
    f("textColor", textColor);
    f("backgroundColor", backgroundColor);
    f("textAlignment", textAlignment);
    f("extend", extend);
  }

 protected:
  /// Detaches every child (keeping its place in the world).
  void OnFrame() override;

 private:
  engine::Color textColor = engine::Color::White();
  engine::Color backgroundColor{0, 0, 0, 1};
  engine::TextAlign textAlignment = engine::TextAlign::Center;
  bool extend = false;
};
