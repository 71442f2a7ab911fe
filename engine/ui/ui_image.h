// UiImage: a UI picture: a sprite (or a plain colour without one) with optional rounded corners, shown
// whole or in part by its fill amount (progress bars, radial timers).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/asset_library.h"
#include "engine/render/screen_canvas.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

/// Declares a scene setting that names a sprite by its texture's key (the whole texture is shown):
/// `DeclareSpriteField(f, "doneSprite", doneSprite, *this)`. An unknown key leaves the sprite empty and
/// logs a warning naming it and the object.
template <class F>
void DeclareSpriteField(F& f, std::string_view name, Sprite& sprite, const Component& owner) {
  f.Property(
      name, [&sprite] { return AssetLibrary<Texture>::KeyOf(sprite.texture.get()); },
      [&sprite, &owner, name](const std::string& key) {
        sprite = Sprite{key.empty() ? nullptr : AssetLibrary<Texture>::Find(key)};
        if (!key.empty() && !sprite.texture)
          Log::Warning(std::string(name) + ": no texture named \"" + key + "\"", &owner.Owner());
      });
}

class UiImage : public Graphic {
 public:
  /// What is shown, tinted by the colour; no texture shows the plain colour.
  Sprite sprite;
  /// Corner radius in reference units.
  float cornerRadius = 0;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Share shown, 0 to 1.
  float fillAmount = 1;
  /// Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
  /// 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  /// Radial fills run clockwise from their origin.
  bool fillClockwise = true;

  void Draw(ScreenCanvas& canvas, const Rect& rect, float alpha, float scale) const override;

  template <class F>
  void DeclareFields(F& f) {
    Graphic::DeclareFields(f);
    DeclareSpriteField(f, "sprite", sprite, *this);
    f("cornerRadius", cornerRadius);
    f("fillMethod", fillMethod);
    f("fillAmount", fillAmount);
    f("fillOrigin", fillOrigin);
    f("fillClockwise", fillClockwise);
  }
};

}  // namespace engine
