/*
 * Turns UTF-8 text into placed glyph rectangles, rendering glyphs as signed distance bitmaps into
 * one atlas texture when they are first asked for. Layout and Measure both go through BreakLines,
 * which decodes the text and splits it into measured lines; the widths come from GetGlyph and
 * Advance, so even measuring may add glyphs to the atlas. GetGlyph caches its answer per code
 * point and packs bitmaps at a shelf position kept in the font. Metrics use three units: font
 * units from the face, atlas pixels at an em of 40, and output units at the requested size.
 */
#include "engine/render/font.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Glyphs go into the atlas at this em size with this much distance around them; the atlas alpha
// falls by kDistanceScale per atlas pixel away from the outline (128 on it).
constexpr float kAtlasEm = 40;
constexpr int kPadding = 5;
constexpr int kOnEdge = 128;
// The scale works out at 128 / 5 = 25.6 alpha steps per atlas pixel, so the alpha reaches 0 where
// the padding ends, five pixels outside the outline.
constexpr float kDistanceScale = static_cast<float>(kOnEdge) / kPadding;
constexpr int kAtlasSize = 1024;

// The folder from the environment is tried first. A file that exists but fails to load is logged
// and the search goes on, so a broken copy in one folder does not hide a good one in the next.
std::shared_ptr<Font> LoadSystemFont(const char* file) {
  std::vector<std::filesystem::path> folders;
  if (const char* dir = std::getenv("LONGSTRIDE_FONT_DIR")) folders.emplace_back(dir);
  folders.emplace_back("/usr/share/fonts/truetype/dejavu");
  folders.emplace_back("/usr/share/fonts/TTF");
  folders.emplace_back("/usr/share/fonts/dejavu");
  folders.emplace_back("/usr/local/share/fonts");
  for (const auto& folder : folders) {
    std::error_code error;
    const auto path = folder / file;
    if (!std::filesystem::exists(path, error)) continue;
    auto font = Font::Load(path.string());
    if (font) return font.Value();
    Log::Warning(font.Error());
  }
  Log::Warning(std::string("Font: ") + file +
               " not found (install fonts-dejavu-core or set LONGSTRIDE_FONT_DIR); texts are not drawn");
  return nullptr;
}

}  // namespace

// stbtt_fontinfo keeps a pointer into the font bytes, so data must live as long as info and must
// not be resized after stbtt_InitFont.
struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float atlasScale = 0;                        // font units to atlas pixels
  float ascent = 0, descent = 0, lineGap = 0;  // font units
  float unitsPerEm = 0;
};

// The lead byte gives the length and the continuation bytes add six bits each: C3 A9 has length 2,
// starts as 0x03 and ends as (0x03 << 6) | 0x29 = 0xE9.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = length == 1 ? byte : length == 2 ? (byte & 0x1F) : length == 3 ? (byte & 0x0F) : (byte & 0x07);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next >> 6) != 0x2) valid = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // One byte is skipped after a bad sequence, not its whole length, so a valid character that
    // starts inside it is still decoded.
    if (!valid) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(length);
  }
  return out;
}

// Defined here because the unique_ptr needs the complete Face to delete it.
Font::~Font() = default;

Result<std::shared_ptr<Font>> Font::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Result<std::shared_ptr<Font>>::Fail(path + ": cannot open the font file");
  auto face = std::make_unique<Face>();
  face->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
  if (face->data.size() < 12 || offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset))
    return Result<std::shared_ptr<Font>>::Fail(path + ": not a TrueType font");
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
  face->ascent = static_cast<float>(ascent);
  face->descent = static_cast<float>(descent);
  face->lineGap = static_cast<float>(gap);
  face->atlasScale = stbtt_ScaleForMappingEmToPixels(&face->info, kAtlasEm);
  face->unitsPerEm = kAtlasEm / face->atlasScale;

  std::shared_ptr<Font> font(new Font());
  font->face_ = std::move(face);
  const std::string name = std::filesystem::path(path).stem().string() + " atlas";
  font->atlas_ =
      Texture::CreateAlpha(name, kAtlasSize, kAtlasSize, std::vector<uint8_t>(size_t{kAtlasSize} * kAtlasSize, 0));
  return Result<std::shared_ptr<Font>>::Ok(std::move(font));
}

std::shared_ptr<Font> Font::Default() {
  // The static runs the search once; a nullptr result is kept too, so a font installed later is
  // not picked up by the running process.
  static const std::shared_ptr<Font> font = LoadSystemFont("DejaVuSans.ttf");
  return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
  static const std::shared_ptr<Font> font = LoadSystemFont("DejaVuSans-Bold.ttf");
  return font;
}

// At size 20 one output unit spans two atlas pixels, which gives 25.6 / 255 * 2, about 0.2 of the
// alpha range. A size of 0 or less gives 0 instead of a division by zero.
float Font::DistancePerUnit(float size) const { return size > 0 ? (kDistanceScale / 255.0f) * (kAtlasEm / size) : 0; }

bool Font::HasGlyph(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint)) != 0;
}

float Font::LineHeight(float size) const {
  // The descent is negative in TrueType metrics, being below the baseline, so subtracting it adds
  // to the height.
  return (face_->ascent - face_->descent + face_->lineGap) * (size / face_->unitsPerEm);
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
  auto found = glyphs_.find(codepoint);
  if (found != glyphs_.end()) return found->second;
  Glyph glyph;
  glyph.index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
  // The '?' glyph is copied under the missing code point, so the next lookup hits the cache. The
  // test against '?' ends the recursion when the face lacks that one as well; glyph 0 of the face
  // is used then.
  if (glyph.index == 0 && codepoint != '?') return glyphs_[codepoint] = GetGlyph('?');
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face_->info, glyph.index, &advance, &bearing);
  glyph.advance = static_cast<float>(advance) * face_->atlasScale;

  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetGlyphSDF(&face_->info, face_->atlasScale, glyph.index, kPadding, kOnEdge,
                                         kDistanceScale, &w, &h, &xoff, &yoff);
  // A glyph without an outline, such as a space, has no bitmap; it keeps inAtlas false and still
  // moves the pen by its advance.
  if (sdf) {
    // Shelf packing with a one-pixel gap, rows from the top of the atlas.
    if (shelfX_ + w + 1 > kAtlasSize) {
      shelfX_ = 0;
      shelfY_ += shelfHeight_ + 1;
      shelfHeight_ = 0;
    }
    // A glyph that does not fit is still cached with its advance, so the text keeps its spacing
    // and the glyph is not tried again.
    if (shelfY_ + h + 1 > kAtlasSize || w + 1 > kAtlasSize) {
      if (!atlasFullWarned_) Log::Warning("Font: the glyph atlas is full; further new glyphs are not drawn");
      atlasFullWarned_ = true;
    } else {
      std::vector<uint8_t>& bytes = atlas_->MutableBytes();
      for (int row = 0; row < h; ++row)
        std::copy_n(sdf + static_cast<size_t>(row) * static_cast<size_t>(w), w,
                    bytes.begin() + static_cast<ptrdiff_t>((shelfY_ + row) * kAtlasSize + shelfX_));
      atlas_->MarkChanged();
      // Texture coordinates have their origin at the bottom; atlas rows count from the top.
      const float size = static_cast<float>(kAtlasSize);
      glyph.uvMin = {static_cast<float>(shelfX_) / size, 1.0f - static_cast<float>(shelfY_ + h) / size};
      glyph.uvMax = {static_cast<float>(shelfX_ + w) / size, 1.0f - static_cast<float>(shelfY_) / size};
      // stb counts yoff downwards from the baseline, so the negated value is the top edge of the
      // bitmap with y up.
      glyph.offset = {static_cast<float>(xoff), static_cast<float>(-yoff)};
      glyph.size = {static_cast<float>(w), static_cast<float>(h)};
      glyph.inAtlas = true;
      shelfX_ += w + 1;
      shelfHeight_ = std::max(shelfHeight_, h);
    }
    stbtt_FreeSDF(sdf, nullptr);
  }
  return glyphs_[codepoint] = glyph;
}

float Font::Advance(const Glyph& glyph, char32_t next) const {
  float advance = glyph.advance;
  if (next) {
    const int nextIndex = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(next));
    if (glyph.index && nextIndex)
      advance +=
          static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, glyph.index, nextIndex)) * face_->atlasScale;
  }
  return advance;
}

std::vector<Font::Line> Font::BreakLines(std::string_view utf8, const TextLayoutOptions& options) {
  const float k = options.size / kAtlasEm;
  // One line exists from the start, so an empty text has one line of width 0 and still measures
  // one line high.
  std::vector<Line> lines(1);
  auto width = [&](const std::vector<char32_t>& cps) {
    float w = 0;
    for (size_t i = 0; i < cps.size(); ++i) w += Advance(GetGlyph(cps[i]), i + 1 < cps.size() ? cps[i + 1] : 0) * k;
    return w;
  };
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (cp == '\r') continue;
    if (cp == '\n') {
      lines.emplace_back();
      continue;
    }
    lines.back().codepoints.push_back(cp);
    // Spaces do not trigger a break, so they may hang past the width. When "aa bb" grows too wide
    // at its last b, the search from the back finds the space, "bb" moves to a new line and the
    // space itself is dropped, leaving "aa".
    if (options.wrapWidth > 0 && cp != ' ' && width(lines.back().codepoints) > options.wrapWidth) {
      // Break at the last space of the line; a single word wider than the box stays on its line.
      auto& current = lines.back().codepoints;
      auto space = std::find(current.rbegin(), current.rend(), U' ');
      if (space != current.rend()) {
        const auto cut = space.base();
        std::vector<char32_t> rest(cut, current.end());
        current.erase(cut - 1, current.end());
        lines.emplace_back();
        lines.back().codepoints = std::move(rest);
      }
    }
  }
  for (Line& line : lines) line.width = width(line.codepoints);
  return lines;
}

void Font::Layout(std::string_view utf8, const Rect& box, const TextLayoutOptions& options,
                  std::vector<PlacedGlyph>& out) {
  if (options.size <= 0) return;
  const float k = options.size / kAtlasEm;
  const std::vector<Line> lines = BreakLines(utf8, options);
  const float lineHeight = LineHeight(options.size) * options.lineSpacing;
  const float ascent = face_->ascent * (options.size / face_->unitsPerEm);
  const float total = lineHeight * static_cast<float>(lines.size());
  float top = box.YMax();
  if (options.verticalAlign == TextVerticalAlign::Middle) top = box.Center().y + total * 0.5f;
  if (options.verticalAlign == TextVerticalAlign::Bottom) top = box.y + total;
  float baseline = top - ascent;
  for (const Line& line : lines) {
    float pen = box.x;
    if (options.align == TextAlign::Center) pen = box.Center().x - line.width * 0.5f;
    if (options.align == TextAlign::Right) pen = box.XMax() - line.width;
    for (size_t i = 0; i < line.codepoints.size(); ++i) {
      const Glyph& glyph = GetGlyph(line.codepoints[i]);
      if (glyph.inAtlas) {
        PlacedGlyph placed;
        placed.min = {pen + glyph.offset.x * k, baseline + (glyph.offset.y - glyph.size.y) * k};
        placed.max = {placed.min.x + glyph.size.x * k, baseline + glyph.offset.y * k};
        placed.uvMin = glyph.uvMin;
        placed.uvMax = glyph.uvMax;
        out.push_back(placed);
      }
      pen += Advance(glyph, i + 1 < line.codepoints.size() ? line.codepoints[i + 1] : 0) * k;
    }
    baseline -= lineHeight;
  }
}

Vector2 Font::Measure(std::string_view utf8, const TextLayoutOptions& options) {
  const std::vector<Line> lines = BreakLines(utf8, options);
  float width = 0;
  for (const Line& line : lines) width = std::max(width, line.width);
  return {width, LineHeight(options.size) * options.lineSpacing * static_cast<float>(lines.size())};
}

}  // namespace engine
