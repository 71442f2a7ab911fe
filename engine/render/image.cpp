/*
 * Converts between float colours and bytes, and passes the byte buffer through stb to and from
 * files. Rows are packed without padding, so the accessors, the fill and the PNG stride all rely
 * on pixels holding exactly width * height * 4 bytes. The stb implementation macros may be defined
 * in only one source file of a program, or its symbols clash at link time.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {
namespace {

// Clamping keeps values such as 1.2 from wrapping in the cast. Rounding turns 0.5 into 128, and
// lets a byte read through GetPixel be written back unchanged.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h) {
  ENGINE_ASSERT(w >= 0 && h >= 0, "Image::Image(): negative size");
  pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  // resize() has already zeroed the bytes, so a fill that rounds to transparent black is done.
  if (rgba[0] == 0 && rgba[1] == 0 && rgba[2] == 0 && rgba[3] == 0) return;
  for (size_t i = 0; i < pixels.size(); i += 4) std::copy_n(rgba, 4, &pixels[i]);
}

Color Image::GetPixel(int x, int y) const {
  ENGINE_ASSERT(x >= 0 && y >= 0 && x < width && y < height, "Image::GetPixel(): pixel outside the image");
  // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color color) {
  ENGINE_ASSERT(x >= 0 && y >= 0 && x < width && y < height, "Image::SetPixel(): pixel outside the image");
  uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

Status Image::SavePng(const std::string& path) const {
  if (IsEmpty()) return Status::Fail(path + ": cannot write an empty image");
  if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4))
    return Status::Fail(path + ": cannot write the PNG file (is the folder there and writable?)");
  return Status::Ok();
}

Result<Image> Image::Load(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks stb for RGBA whatever the file's own channel count, which keeps the size
  // computed below right.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) return Result<Image>::Fail(path + ": cannot read the image (" + stbi_failure_reason() + ")");
  Image image;
  image.width = w;
  image.height = h;
  image.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return Result<Image>::Ok(std::move(image));
}

}  // namespace engine
