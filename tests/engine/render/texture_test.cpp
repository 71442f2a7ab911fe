// A texture drawn when used: found by name and sized at once, its bytes made by the drawing on the
// first read or write and never again.
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

TEST(TextureTest, ATextureDrawnWhenUsedDrawsOnceOnItsFirstRead) {
  for (const bool writeFirst : {false, true}) {
    SCOPED_TRACE(writeFirst ? "written first" : "read first");
    int drawings = 0;
    const std::vector<uint8_t> expected = {0, 64, 128, 255, 1, 2};
    const std::shared_ptr<Texture> texture = Texture::CreateAlphaWhenUsed(writeFirst ? "Lazy.W" : "Lazy.R", 3, 2, [&] {
      ++drawings;
      return expected;
    });
    EXPECT_EQ(Texture::Find(texture->Name()), texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Format(), TextureFormat::Alpha8);
    EXPECT_EQ(drawings, 0) << "nothing asked for the bytes yet";
    if (writeFirst) {
      texture->MutableBytes()[0] = 9;
      texture->MarkChanged();
      EXPECT_EQ(texture->Bytes()[0], 9) << "the write reached the drawn bytes and was kept";
      EXPECT_EQ(std::vector<uint8_t>(texture->Bytes().begin() + 1, texture->Bytes().end()),
                std::vector<uint8_t>(expected.begin() + 1, expected.end()));
    } else {
      EXPECT_EQ(texture->Bytes(), expected);
      EXPECT_EQ(texture->MutableBytes(), expected);
    }
    EXPECT_EQ(drawings, 1);
  }
}
