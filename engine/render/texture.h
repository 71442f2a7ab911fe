// Texture: pixels that meshes, sprites, particles and text sample, kept in memory and uploaded to the
// GPU by the render device whenever they change. Shared by pointer; found by name through Find().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

namespace engine {

enum class TextureFormat : uint8_t { Rgba8, Alpha8 };
enum class TextureFilter : uint8_t { Linear, Point };
enum class TextureWrap : uint8_t { Clamp, Repeat };

class Texture {
 public:
  /// A texture from an RGBA image.
  static std::shared_ptr<Texture> Create(std::string name, Image image);
  /// A one-channel texture (coverage or distance), sampled as white with that alpha.
  static std::shared_ptr<Texture> CreateAlpha(std::string name, int width, int height, std::vector<uint8_t> alpha);
  /// A one-channel texture whose bytes `draw` makes when they are first asked for (Bytes(),
  /// MutableBytes()), so that a texture nothing draws or reads (a headless run's) costs no drawing.
  /// `draw` must give width x height bytes.
  static std::shared_ptr<Texture> CreateAlphaWhenUsed(std::string name, int width, int height,
                                                      std::function<std::vector<uint8_t>()> draw);
  /// The live texture with this key (its name, or "#serial"), or nullptr.
  static std::shared_ptr<Texture> Find(std::string_view key);
  /// A 1x1 white texture (plain colours use it).
  static const std::shared_ptr<Texture>& White();

  const std::string& Name() const { return name_; }
  uint64_t Serial() const { return serial_; }
  /// Bumped by every change of the pixels or the sampling.
  uint64_t Version() const { return version_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  /// Bytes per pixel times width times height, rows from the top.
  const std::vector<uint8_t>& Bytes() const {
    if (draw_) DrawNow();
    return bytes_;
  }
  /// Writable pixels; call MarkChanged() after editing them.
  std::vector<uint8_t>& MutableBytes() {
    if (draw_) DrawNow();
    return bytes_;
  }
  void MarkChanged() { ++version_; }

  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Clamp;
  /// Mipmaps for textures seen small and at an angle (track surfaces).
  bool mipmaps = false;

 private:
  Texture(std::string name, int width, int height, TextureFormat format, std::vector<uint8_t> bytes);
  std::string name_;
  uint64_t serial_;
  uint64_t version_ = 1;
  int width_;
  int height_;
  TextureFormat format_;
  // Made on first use when `draw_` is set (CreateAlphaWhenUsed).
  mutable std::vector<uint8_t> bytes_;
  mutable std::function<std::vector<uint8_t>()> draw_;
  void DrawNow() const;
};

/// A region of a texture used as a UI picture.
struct Sprite {
  std::shared_ptr<Texture> texture;
  /// The region in normalised texture coordinates (0..1, origin bottom-left).
  Vector2 uvMin{0, 0};
  Vector2 uvMax{1, 1};
};

}  // namespace engine
