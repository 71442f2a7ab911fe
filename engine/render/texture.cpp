/*
 * Creates textures in memory and registers each with AssetLibrary, where Find looks them up by
 * key. Pixels are either handed over at creation or, with CreateAlphaWhenUsed, left empty beside a
 * stored function. DrawNow runs that function when the bytes are first asked for.
 */
#include "engine/render/texture.h"

#include "engine/core/assert.h"
#include "engine/render/asset_library.h"
#include "engine/render/serial.h"

namespace engine {

Texture::Texture(std::string name, int width, int height, TextureFormat format, std::vector<uint8_t> bytes)
    : name_(std::move(name)),
      serial_(NextAssetSerial()),
      width_(width),
      height_(height),
      format_(format),
      bytes_(std::move(bytes)) {}

std::shared_ptr<Texture> Texture::Create(std::string name, Image image) {
  ENGINE_ASSERT(!image.IsEmpty(), "Texture::Create(): empty image");
  // The constructor is private, which rules out std::make_shared here.
  std::shared_ptr<Texture> texture(
      new Texture(std::move(name), image.width, image.height, TextureFormat::Rgba8, std::move(image.pixels)));
  AssetLibrary<Texture>::Add(texture);
  return texture;
}

std::shared_ptr<Texture> Texture::CreateAlpha(std::string name, int width, int height, std::vector<uint8_t> alpha) {
  // Widening before multiplying keeps a large size from overflowing int; a 4 by 2 texture needs
  // exactly 8 bytes.
  ENGINE_ASSERT(width > 0 && height > 0 && alpha.size() == static_cast<size_t>(width) * static_cast<size_t>(height),
                "Texture::CreateAlpha(): the bytes do not match the size");
  std::shared_ptr<Texture> texture(
      new Texture(std::move(name), width, height, TextureFormat::Alpha8, std::move(alpha)));
  AssetLibrary<Texture>::Add(texture);
  return texture;
}

std::shared_ptr<Texture> Texture::CreateAlphaWhenUsed(std::string name, int width, int height,
                                                      std::function<std::vector<uint8_t>()> draw) {
  ENGINE_ASSERT(width > 0 && height > 0 && draw, "Texture::CreateAlphaWhenUsed(): no size or no drawing");
  std::shared_ptr<Texture> texture(new Texture(std::move(name), width, height, TextureFormat::Alpha8, {}));
  texture->draw_ = std::move(draw);
  AssetLibrary<Texture>::Add(texture);
  return texture;
}

void Texture::DrawNow() const {
  // Taken out first: the drawing runs once, whatever it asks for.
  const std::function<std::vector<uint8_t>()> draw = std::move(draw_);
  // A moved-from std::function is left in an unspecified state, so it is cleared explicitly:
  // Bytes() and MutableBytes() test draw_ to decide whether to draw.
  draw_ = nullptr;
  bytes_ = draw();
  ENGINE_ASSERT(bytes_.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_),
                "Texture::CreateAlphaWhenUsed(): the drawing does not match the size");
}

std::shared_ptr<Texture> Texture::Find(std::string_view key) { return AssetLibrary<Texture>::Find(key); }

const std::shared_ptr<Texture>& Texture::White() {
  // Made on the first call; the static pointer then keeps it alive until the program exits.
  static const std::shared_ptr<Texture> white = Create("White", Image(1, 1, Color::White()));
  return white;
}

}  // namespace engine
