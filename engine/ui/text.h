// Text: a UI label: a UTF-8 text placed in its rectangle by alignment, at a font size given in
// reference units, in the element's colour, optionally outlined.
#pragma once

#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/render/screen_canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  /// What the label shows.
  std::string text;
  /// Em size in reference units.
  float fontSize = 40;
  bool bold = false;
  TextAlign alignment = TextAlign::Left;
  TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
  /// Breaks lines at spaces to fit the rectangle's width.
  bool wrap = true;
  float lineSpacing = 1;
  /// Outline thickness in reference units (0: none) and its colour.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};
  /// Null: DejaVu Sans (bold when `bold`).
  std::shared_ptr<Font> font;

  void Draw(ScreenCanvas& canvas, const Rect& rect, float alpha, float scale) const override;

  template <class F>
  void DeclareFields(F& f) {
    Graphic::DeclareFields(f);
    f("text", text);
    f("fontSize", fontSize);
    f("bold", bold);
    f("alignment", alignment);
    f("verticalAlignment", verticalAlignment);
    f("wrap", wrap);
    f("lineSpacing", lineSpacing);
    f("outlineWidth", outlineWidth);
    f("outlineColor", outlineColor);
  }
};

}  // namespace engine
