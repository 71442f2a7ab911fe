// Image: RGBA pixels in memory, top row first, as screenshots and textures hold them; PNG files in
// and out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  /// RGBA, 8 bits per channel, rows from the top.
  std::vector<uint8_t> pixels;

  Image() = default;
  /// A width x height image filled with one colour.
  Image(int w, int h, Color fill = Color::Clear());

  bool IsEmpty() const { return width == 0 || height == 0; }
  /// The pixel at column x, row y from the top; out of range is a programmer's mistake.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  /// The pixel at screen coordinates (origin bottom-left, as Input and Camera use).
  Color ScreenPixel(int x, int y) const { return GetPixel(x, height - 1 - y); }

  /// Writes a PNG file; the message names the path when it cannot be written.
  Status SavePng(const std::string& path) const;
  /// Reads a PNG (or JPEG, BMP, TGA) file into RGBA; the message names the path and the reason.
  static Result<Image> Load(const std::string& path);
};

}  // namespace engine
