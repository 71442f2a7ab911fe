// The start screen's icons drawn in code: each one registered under its name, a real shape with soft
// edges the right way up, and the on and off icons of a setting told apart.
#include "game/art/ui_icons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/texture.h"

using engine::Texture;

namespace {

struct Coverage {
  float share = 0;     // of the square, 0 to 1
  int softPixels = 0;  // neither clear nor solid
  float topShare = 0;  // of the covered alpha, in the top half
};

Coverage Measure(const Texture& icon) {
  Coverage c;
  double all = 0, top = 0;
  for (int row = 0; row < icon.Height(); ++row)
    for (int column = 0; column < icon.Width(); ++column) {
      const uint8_t a = icon.Bytes()[static_cast<size_t>(row * icon.Width() + column)];
      all += a;
      if (row < icon.Height() / 2) top += a;
      c.softPixels += a > 0 && a < 255;
    }
  c.share = static_cast<float>(all / (255.0 * icon.Width() * icon.Height()));
  c.topShare = all > 0 ? static_cast<float>(top / all) : 0;
  return c;
}

TEST(UiIconsTest, EveryIconIsARealShapeWithSoftEdges) {
  art::RegisterUiIcons();
  for (const char* name : {"Icon.LegPower", "Icon.Shield", "Icon.Character", "Icon.Gear", "Icon.SoundOn",
                           "Icon.SoundOff", "Icon.VibrationOn", "Icon.VibrationOff"}) {
    SCOPED_TRACE(name);
    const auto icon = Texture::Find(name);
    ASSERT_NE(icon, nullptr) << "scene files name it";
    EXPECT_EQ(icon->Format(), engine::TextureFormat::Alpha8) << "white, so that an image's colour tints it";
    const Coverage c = Measure(*icon);
    EXPECT_GT(c.share, 0.08f) << "too little to read on a button";
    EXPECT_LT(c.share, 0.6f) << "a blot rather than a picture";
    EXPECT_GT(c.softPixels, icon->Width()) << "hard, jagged edges";
  }
}

TEST(UiIconsTest, TheOnAndOffIconsDifferAndPicturesStandUpright) {
  art::RegisterUiIcons();
  for (const auto& [on, off] :
       {std::pair{"Icon.SoundOn", "Icon.SoundOff"}, {"Icon.VibrationOn", "Icon.VibrationOff"}}) {
    SCOPED_TRACE(on);
    EXPECT_NE(Texture::Find(on)->Bytes(), Texture::Find(off)->Bytes());
  }
  // A shield is wider at its top than at its point: the rows are not drawn upside down.
  EXPECT_GT(Measure(*Texture::Find("Icon.Shield")).topShare, 0.55f);
}

}  // namespace
