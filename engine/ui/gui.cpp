/*
 * Draws a label by copying the GuiStyle into a TextStyle and handing the text to a screen canvas.
 * The overload without a canvas looks up the current runtime's renderer and forwards to the other
 * one.
 */
#include "engine/ui/gui.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_canvas.h"

namespace engine {

void Gui::Label(const Rect& topLeftRect, std::string_view text, const GuiStyle& style) {
  Runtime* runtime = Runtime::Current();
  RenderSystem* renderer = runtime ? runtime->FindSystem<RenderSystem>() : nullptr;
  if (renderer) Label(renderer->Canvas(), topLeftRect, text, style);
}

void Gui::Label(ScreenCanvas& canvas, const Rect& topLeftRect, std::string_view text, const GuiStyle& style) {
  TextStyle textStyle;
  textStyle.size = style.fontSize;
  textStyle.color = style.color;
  textStyle.align = style.alignment;
  textStyle.verticalAlign = style.verticalAlignment;
  textStyle.bold = style.bold;
  textStyle.wrap = style.wrap;
  // Flips y to a bottom-left origin: on a 1920 high screen, y 10 and height 20 give 1890.
  const Rect box(topLeftRect.x, static_cast<float>(Screen::height) - topLeftRect.y - topLeftRect.height,
                 topLeftRect.width, topLeftRect.height);
  canvas.DrawText(text, box, textStyle);
}

}  // namespace engine
