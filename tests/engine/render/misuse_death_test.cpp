// Pixels and material properties out of range stop at an assertion naming the function, rather than
// reading or writing memory that is not the image's.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "tests/support/misuse.h"

using namespace engine;

namespace {

// Makes calls that break a precondition of Image, Texture or Material and expects the process to
// die with the message in the row. Rows miss narrowly where they can: a 4 by 2 image ends at x = 3
// and y = 1, and 15 bytes are one short of 4 * 4. The messages are regular expressions, hence the
// escaped parentheses.
const testing_support::Misuse kMisuses[] = {
    {"PixelWrittenPastTheRightEdge", [] { Image(4, 2).SetPixel(4, 0, Color::White()); },
     "Image::SetPixel\\(\\): pixel outside the image"},
    {"PixelWrittenBelowTheBottom", [] { Image(4, 2).SetPixel(0, -1, Color::White()); },
     "Image::SetPixel\\(\\): pixel outside the image"},
    {"PixelReadPastTheTop", [] { (void)Image(4, 2).GetPixel(0, 2); }, "Image::GetPixel\\(\\): pixel outside the image"},
    {"ImageOfNegativeSize", [] { Image(-1, 3); }, "Image::Image\\(\\): negative size"},
    {"TextureOfAnEmptyImage", [] { (void)Texture::Create("Empty", Image()); }, "Texture::Create\\(\\): empty image"},
    {"AlphaTextureShorterThanItsSize", [] { (void)Texture::CreateAlpha("Glyphs", 4, 4, std::vector<uint8_t>(15)); },
     "Texture::CreateAlpha\\(\\): the bytes do not match the size"},
    {"PropertyNameOfAnUnknownHandle", [] { (void)Material::PropertyName(1 << 20); },
     "Material::PropertyName\\(\\): unknown handle"},
};

class RenderMisuseDeathTest : public testing_support::MisuseDeathTest {};

TEST_P(RenderMisuseDeathTest, StopsWithAMessageNamingTheFunction) {
  // The call runs in a child process, so its death leaves the test program running for the next
  // row.
  EXPECT_DEATH(GetParam().call(), GetParam().message);
}

// Each row becomes a test of its own, labelled through MisuseName.
INSTANTIATE_TEST_SUITE_P(Render, RenderMisuseDeathTest, ::testing::ValuesIn(kMisuses), testing_support::MisuseName);

}  // namespace
