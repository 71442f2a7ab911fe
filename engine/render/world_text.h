// WorldText: a text label placed in the world (a value on a sign, a floating "+1"). It lies in its
// object's x-y plane, reading along +x and facing -z (towards a camera that looks along +z), or it
// turns to face the camera when `billboard` is set.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/font.h"

namespace engine {

class WorldText : public Component {
 public:
  ~WorldText() override;

  /// UTF-8; '\n' breaks lines.
  std::string text;
  /// Height of the em square in world units (before the object's scale).
  float characterSize = 1;
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  bool bold = true;
  /// An outline around the glyphs, in em units (0 to about 0.12); 0 draws none.
  float outlineWidth = 0.06f;
  Color outlineColor{0, 0, 0, 0.85f};
  bool billboard = false;

  /// The font it draws with (DejaVu Sans, bold or regular), or nullptr when none is installed.
  std::shared_ptr<Font> GetFont() const;

  template <class F>
  void DeclareFields(F& f) {
    f("text", text);
    f("characterSize", characterSize);
    f("color", color);
    f("align", align);
    f("verticalAlign", verticalAlign);
    f("bold", bold);
    f("outlineWidth", outlineWidth);
    f("outlineColor", outlineColor);
    f("billboard", billboard);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
