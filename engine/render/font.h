// Font: a TrueType face rendered into a glyph atlas of signed distances, so that one small atlas gives
// sharp text at every size, on screen and in the world. Glyphs are added to the atlas the first time
// a text needs them (Cyrillic and every other script of the face included).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"

namespace engine {

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVerticalAlign : uint8_t { Top, Middle, Bottom };
ENGINE_ENUM_NAMES(TextAlign, Left, Center, Right)
ENGINE_ENUM_NAMES(TextVerticalAlign, Top, Middle, Bottom)

struct TextLayoutOptions {
  /// Size of the em square in output units (pixels on screen, world units in the world).
  float size = 32;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  /// Lines break at spaces to fit this width; 0 breaks only at '\n'.
  float wrapWidth = 0;
  /// Multiplies the distance between baselines.
  float lineSpacing = 1;
};

/// One glyph placed by Font::Layout, in output units with y up.
struct PlacedGlyph {
  Vector2 min{0, 0};
  Vector2 max{0, 0};
  Vector2 uvMin{0, 0};
  Vector2 uvMax{0, 0};
};

class Font {
 public:
  /// Reads a .ttf file; the message names the path when it is missing or not a font.
  static Result<std::shared_ptr<Font>> Load(const std::string& path);
  /// DejaVu Sans (regular or bold) from $LONGSTRIDE_FONT_DIR or the system font folders; nullptr, with
  /// one warning, when it is not installed.
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> DefaultBold();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The atlas: white with the distance in alpha (0.5 on the outline of a glyph).
  const std::shared_ptr<Texture>& Atlas() const { return atlas_; }
  /// Distance from the outline, in atlas alpha, that one unit of the em square spans at `size`.
  float DistancePerUnit(float size) const;
  /// True when the face has a glyph for the code point.
  bool HasGlyph(char32_t codepoint) const;
  /// Distance between baselines for `size`.
  float LineHeight(float size) const;

  /// Places a UTF-8 text in a box (origin bottom-left, y up) by the options; adds missing glyphs to
  /// the atlas. Code points the face lacks show as '?'.
  void Layout(std::string_view utf8, const Rect& box, const TextLayoutOptions& options, std::vector<PlacedGlyph>& out);
  /// Width and height of the laid-out text.
  Vector2 Measure(std::string_view utf8, const TextLayoutOptions& options);

 private:
  struct Glyph {
    bool inAtlas = false;
    Vector2 uvMin{0, 0}, uvMax{0, 0};
    /// Bitmap corner relative to the pen on the baseline, in atlas pixels (y up), and its size.
    Vector2 offset{0, 0}, size{0, 0};
    /// Pen advance in atlas pixels.
    float advance = 0;
    int index = 0;
  };
  struct Line {
    std::vector<char32_t> codepoints;
    float width = 0;
  };
  Font() = default;
  const Glyph& GetGlyph(char32_t codepoint);
  float Advance(const Glyph& glyph, char32_t next) const;
  std::vector<Line> BreakLines(std::string_view utf8, const TextLayoutOptions& options);

  struct Face;
  std::unique_ptr<Face> face_;
  std::shared_ptr<Texture> atlas_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool atlasFullWarned_ = false;
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
