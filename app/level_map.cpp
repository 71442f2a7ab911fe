/*
 * Turns a level's scene into a picture seen from above, with x across and z running up.
 * ReadLevelLayout loads the scene into a runtime of its own and reduces its objects to plain
 * MapItems, sorted by KindOf and measured by Footprint. DrawLevelMap needs only that layout: it
 * cuts the track into columns side by side and paints them through Canvas, later fills covering
 * earlier ones. MapLevelFile is separate and turns a level number or path into a scene file's
 * name.
 */
#include "app/level_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/content/build_list.h"
#include "engine/content/scene_file.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/render/world_text.h"
#include "game/art/track_strip.h"
#include "game/combat/boss_fight.h"
#include "game/combat/character_enemy.h"
#include "game/economy/bonus_tile_item.h"
#include "game/track/boost_legs_obj.h"
#include "game/track/coin_move.h"
#include "game/track/diamond_pick.h"
#include "game/track/flameflower.h"
#include "game/track/jumping_node.h"
#include "game/track/magnet_interact_obj.h"
#include "game/track/npc_interact_obj.h"
#include "game/track/obstacle.h"
#include "game/track/obstacle_rotate.h"
#include "game/track/track_gap.h"
#include "game/track/wall_interact.h"
#include "game/track/wardrobe.h"

using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::Vector3;

namespace {

using Kind = MapItem::Kind;

/// The kind of thing an object is to the runner, by the component that makes it one; none for the rest.
std::optional<Kind> KindOf(const SceneObject& object) {
  // The first match wins, so the order decides for an object with several of these components: one
  // with both ObstacleRotate and Obstacle is a Bar. A new test must stand before those it should
  // win over.
  if (object.GetComponent<TrackGap>()) return Kind::Gap;
  if (object.GetComponent<BoostLegsObj>()) return Kind::Gate;
  if (object.GetComponent<WallInteract>()) return Kind::Wall;
  if (object.GetComponent<Flameflower>()) return Kind::Flame;
  if (object.GetComponent<ObstacleRotate>()) return Kind::Bar;
  if (object.GetComponent<JumpingNode>()) return Kind::JumpPad;
  if (object.GetComponent<CharacterEnemy>()) return Kind::Enemy;
  if (object.GetComponent<NpcInteractObj>()) return Kind::Bystander;
  if (object.GetComponent<MagnetInteractObj>()) return Kind::Magnet;
  if (object.GetComponent<CoinMove>()) return Kind::Coin;
  if (object.GetComponent<DiamondPick>()) return Kind::Gem;
  if (object.GetComponent<Wardrobe>()) return Kind::Wardrobe;
  if (object.GetComponent<Obstacle>()) return Kind::Obstacle;
  if (object.GetComponent<BossFight>()) return Kind::Boss;
  if (object.GetComponent<BonusTileItem>()) return Kind::Tile;
  return std::nullopt;
}

struct Look {
  Color fill;
  const char* word;  // written on hazards; gates and tiles write their numbers
};

Look LookOf(const MapItem& item) {
  switch (item.kind) {
    // The label's first character picks the colour: "-20" is red, while "+20" or an empty label is
    // green.
    case Kind::Gate: return {item.label.starts_with("-") ? Color(0.86f, 0.22f, 0.25f) : Color(0.20f, 0.70f, 0.32f), ""};
    case Kind::Wall: return {{0.66f, 0.33f, 0.22f}, "wall"};
    case Kind::Bar: return {{0.95f, 0.55f, 0.10f}, "bar"};
    case Kind::Flame: return {{0.95f, 0.30f, 0.05f}, "fire"};
    case Kind::JumpPad: return {{0.25f, 0.50f, 0.95f}, "jump"};
    case Kind::Enemy: return {{0.55f, 0.25f, 0.75f}, "enemy"};
    case Kind::Bystander: return {{0.55f, 0.55f, 0.60f}, "npc"};
    case Kind::Magnet: return {{0.20f, 0.75f, 0.85f, 0.55f}, "magnet"};
    case Kind::Coin: return {{1.00f, 0.82f, 0.15f}, ""};
    case Kind::Gem: return {{0.90f, 0.30f, 0.85f}, ""};
    case Kind::Wardrobe: return {{0.50f, 0.38f, 0.25f}, "wardrobe"};
    case Kind::Obstacle: return {{0.35f, 0.35f, 0.38f}, "block"};
    case Kind::Boss: return {{0.20f, 0.20f, 0.25f, 0.85f}, "BOSS"};
    case Kind::Tile: return {{0.98f, 0.95f, 0.85f}, ""};
    case Kind::Gap: return {{0.13f, 0.11f, 0.17f}, "gap"};
  }
  return {{0.5f, 0.5f, 0.5f}, ""};
}

/// The first trigger box of `object` or of the objects under it (a hazard's zone is often a child of
/// its own, switched on when it bites), depth first; nullptr when there is none.
const engine::BoxCollider* TriggerBoxIn(const SceneObject& object) {
  // Boxes that are not triggers are passed over, so a solid box on the object does not hide a
  // trigger on a child.
  for (const engine::BoxCollider* box : object.GetComponents<engine::BoxCollider>())
    if (box->IsTrigger()) return box;
  for (const engine::Transform* child : object.GetTransform().Children())
    if (const engine::BoxCollider* box = TriggerBoxIn(child->Owner())) return box;
  return nullptr;
}

/// Where an object touches the runner, from above: its trigger box (or the first under it), else its
/// own box or sphere, scaled with its object; a small square around it when it has none.
void Footprint(const SceneObject& object, MapItem& item) {
  const engine::BoxCollider* box = TriggerBoxIn(object);
  if (!box) box = object.GetComponent<engine::BoxCollider>();
  if (box) {
    // The box may sit on a child, so the transform is that of the box's owner and not of `object`.
    const engine::Transform& transform = box->Owner().GetTransform();
    const Vector3 scale = transform.LossyScale();
    // The centre is scaled, turned and then moved into the world. With scale 3 along z, no
    // rotation, the owner at z 10 and a local centre at z 2, the result is z 16.
    const Vector3 centre = transform.Position() + transform.Rotation() * (box->Center() * scale);
    item.x = centre.x;
    item.z = centre.z;
    // Half the scaled size; abs keeps it positive under a negative scale, so size 3 at scale -2
    // gives 3.
    item.halfX = std::abs(box->Size().x * scale.x) * 0.5f;
    item.halfZ = std::abs(box->Size().z * scale.z) * 0.5f;
    return;
  }
  const engine::Transform& transform = object.GetTransform();
  item.x = transform.Position().x;
  item.z = transform.Position().z;
  if (const engine::SphereCollider* sphere = object.GetComponent<engine::SphereCollider>()) {
    item.halfX = item.halfZ = std::abs(sphere->Radius() * transform.LossyScale().x);
  } else {
    item.halfX = item.halfZ = 0.35f;
  }
}

bool InsideGem(const SceneObject& object) {
  // The climb starts at the parent, so a DiamondPick on the object itself does not count, and goes
  // on to the root, so the coin may lie at any depth.
  for (const engine::Transform* up = object.GetTransform().Parent(); up; up = up->Parent())
    if (up->Owner().GetComponent<DiamondPick>()) return true;
  return false;
}

std::string PercentText(float percent) {
  char text[32];
  // The plus flag writes a sign on gains too: 25 gives "+25", -12.5 gives "-12.5" and 0 gives
  // "+0".
  std::snprintf(text, sizeof text, "%+g", static_cast<double>(percent));
  return text;
}

// ---- drawing ------------------------------------------------------------------------------------

class Canvas {
 public:
  // Keeps a reference to the image, which must outlive the canvas. Either font may be null: bold
  // text then falls back to the regular font, and text with no font to use is left out.
  explicit Canvas(Image& image) : image_(image), font_(engine::Font::Default()), bold_(engine::Font::DefaultBold()) {}

  /// Fills pixels [x0, x1) × [y0, y1) (from the top-left), blending by the colour's alpha, inside `clip`.
  void Fill(float x0, float y0, float x1, float y1, Color color) {
    // Lower edges round down and upper ones up, so a partly covered pixel is filled in full: x
    // from 10.3 to 11.3 paints pixels 10 and 11. The image's own limits apply here too, so Blend
    // gets no pixel outside it.
    const int left = std::max(static_cast<int>(std::floor(std::max(x0, clipX0_))), 0);
    const int right = std::min(static_cast<int>(std::ceil(std::min(x1, clipX1_))), image_.width);
    const int top = std::max(static_cast<int>(std::floor(std::max(y0, clipY0_))), 0);
    const int bottom = std::min(static_cast<int>(std::ceil(std::min(y1, clipY1_))), image_.height);
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Blend(x, y, color, 1);
  }
  // Only Fill obeys the clip; Text stops at the edges of the image instead.
  void Clip(float x0, float y0, float x1, float y1) { clipX0_ = x0, clipY0_ = y0, clipX1_ = x1, clipY1_ = y1; }
  void NoClip() { Clip(-1e9f, -1e9f, 1e9f, 1e9f); }

  /// Width of `text` as Text writes it; 0 without a font.
  float Measure(std::string_view text, float size, bool bold = false) {
    engine::Font* font = bold && bold_ ? bold_.get() : font_.get();
    if (!font) return 0;
    engine::TextLayoutOptions options;
    options.size = size;
    return font->Measure(text, options).x;
  }

  /// Writes `text` with its box's top-left (or top-centre) at (x, y).
  void Text(std::string_view text, float x, float y, float size, Color color, bool centred = false, bool bold = false) {
    engine::Font* font = bold && bold_ ? bold_.get() : font_.get();
    if (!font || text.empty()) return;
    engine::TextLayoutOptions options;
    options.size = size;
    options.align = centred ? engine::TextAlign::Center : engine::TextAlign::Left;
    options.verticalAlign = engine::TextVerticalAlign::Top;
    const float boxWidth = 400, boxHeight = size * 4;
    const float left = centred ? x - boxWidth / 2 : x;
    std::vector<engine::PlacedGlyph> glyphs;
    font->Layout(text, engine::Rect(0, 0, boxWidth, boxHeight), options, glyphs);
    const engine::Texture& atlas = *font->Atlas();
    const float perPixel = std::max(font->DistancePerUnit(size), 1e-3f);
    for (const engine::PlacedGlyph& glyph : glyphs) {
      const float gx0 = left + glyph.min.x, gx1 = left + glyph.max.x;
      // The layout's y runs up from the box's bottom; the picture's rows run down from its top.
      const float gy0 = y + boxHeight - glyph.max.y, gy1 = y + boxHeight - glyph.min.y;
      // A glyph without area has nothing to paint and would make s or t divide by zero.
      if (gx1 <= gx0 || gy1 <= gy0) continue;
      for (int py = static_cast<int>(std::floor(gy0)); py < static_cast<int>(std::ceil(gy1)); ++py) {
        for (int px = static_cast<int>(std::floor(gx0)); px < static_cast<int>(std::ceil(gx1)); ++px) {
          if (px < 0 || py < 0 || px >= image_.width || py >= image_.height) continue;
          // Where the pixel's centre lies across the glyph: for one from 10 to 14, pixel 10 gives
          // 0.5 / 4 = 0.125.
          const float s = (static_cast<float>(px) + 0.5f - gx0) / (gx1 - gx0);
          const float t = (static_cast<float>(py) + 0.5f - gy0) / (gy1 - gy0);
          const float u = glyph.uvMin.x + s * (glyph.uvMax.x - glyph.uvMin.x);
          const float v = glyph.uvMax.y + t * (glyph.uvMin.y - glyph.uvMax.y);
          const float distance = Sample(atlas, u, v);
          // The atlas holds distances, with 0.5 on the glyph's outline. The ramp across it is one
          // pixel wide, which smooths the edge: with perPixel 0.1, a distance of 0.45 gives 0, 0.5
          // gives half and 0.55 gives full coverage.
          const float coverage = std::clamp((distance - 0.5f) / perPixel + 0.5f, 0.0f, 1.0f);
          if (coverage > 0) Blend(px, py, color, coverage);
        }
      }
    }
  }

 private:
  static float Sample(const engine::Texture& atlas, float u, float v) {
    const int width = atlas.Width(), height = atlas.Height();
    // Texel centres lie at half steps, hence the 0.5. In an atlas 4 wide, u 0.5 gives 1.5, an even
    // mix of columns 1 and 2; the clamp holds the outermost texel at the edges.
    const float fx = std::clamp(u * static_cast<float>(width) - 0.5f, 0.0f, static_cast<float>(width - 1));
    // The atlas's v runs up from its last row, as GL samples it; its bytes are rows from the top.
    const float fy = std::clamp((1 - v) * static_cast<float>(height) - 0.5f, 0.0f, static_cast<float>(height - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
    const std::vector<uint8_t>& bytes = atlas.Bytes();
    const int stride = atlas.Format() == engine::TextureFormat::Alpha8 ? 1 : 4;
    const int channel = stride - 1;  // the alpha
    auto at = [&](int x, int y) {
      return static_cast<float>(bytes[static_cast<size_t>((y * width + x) * stride + channel)]) / 255.0f;
    };
    const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * ax;
    const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * ax;
    return top + (bottom - top) * ay;
  }

  void Blend(int x, int y, Color color, float coverage) {
    // Alpha and coverage multiply, so a half covered pixel of a 0.8 fill moves 0.4 of the way to
    // the new colour. The result is written opaque. The caller must keep x and y inside the image.
    const float alpha = color.a * coverage;
    const Color under = image_.GetPixel(x, y);
    image_.SetPixel(x, y,
                    {under.r + (color.r - under.r) * alpha, under.g + (color.g - under.g) * alpha,
                     under.b + (color.b - under.b) * alpha, 1});
  }

  Image& image_;
  std::shared_ptr<engine::Font> font_, bold_;
  float clipX0_ = -1e9f, clipY0_ = -1e9f, clipX1_ = 1e9f, clipY1_ = 1e9f;
};

// World units from the track's middle; DrawLevelMap draws each at plus and minus.
constexpr float kLaneX = 1.5f;
constexpr float kSteerX = 2.6f;

}  // namespace

// Any load fault fails the whole reading, with the faults joined one to a line. The layout holds
// copies of numbers and texts, nothing that points at the scene, so it stays valid once the
// runtime is gone.
engine::Result<LevelLayout> ReadLevelLayout(const engine::ContentFolder& folder, std::string_view file,
                                            const engine::ComponentRegistry& registry) {
  using R = engine::Result<LevelLayout>;
  engine::Runtime runtime;
  // Never closed while objects live: the level is built and read, but nothing in it wakes.
  engine::Runtime::CreationBatch batch(runtime);
  engine::Scene& scene = runtime.Scenes().CreateScene("map");
  const std::vector<std::string> faults = engine::LoadSceneFile(scene, folder, file, registry);
  if (!faults.empty()) {
    std::string message;
    for (const std::string& fault : faults) message += (message.empty() ? "" : "\n") + fault;
    // Destroy has to run before the return, which ends the batch; the way out below does the same.
    for (const auto& object : runtime.Objects()) runtime.Destroy(*object);
    return R::Fail(message + "\n(run `longstride check` for every fault of the content)");
  }
  LevelLayout layout;
  layout.file = std::string(file);
  bool trackSeen = false;
  for (const auto& object : runtime.Objects()) {
    if (object->IsDestroyPending()) continue;
    if (const art::TrackStrip* strip = object->GetComponent<art::TrackStrip>(); strip && !trackSeen) {
      // Only the first strip sets the extent. It runs from its object's position towards larger z:
      // at z -10 with length 200 and width 8, the track goes from -10 to 190 and 4 to each side.
      trackSeen = true;
      layout.trackHalfWidth = strip->width / 2;
      layout.trackStart = object->GetTransform().Position().z;
      layout.trackEnd = layout.trackStart + strip->length;
    }
    // Found by name, so renaming that object loses the finish; of several, the last one counts.
    if (object->Name() == "Finish") layout.finish = object->GetTransform().Position().z;
    const std::optional<Kind> kind = KindOf(*object);
    if (!kind) continue;
    // A gem holds the coin it shows when picked: the gem is what the designer placed.
    if (*kind == Kind::Coin && InsideGem(*object)) continue;
    MapItem item;
    item.kind = *kind;
    Footprint(*object, item);
    if (const TrackGap* hole = object->GetComponent<TrackGap>()) {
      // The hole itself: the runner falls where its middle comes over it.
      item.halfX = hole->width * 0.5f;
      item.halfZ = hole->length * 0.5f;
      item.x = object->GetTransform().Position().x;
      item.z = object->GetTransform().Position().z;
    }
    if (const JumpingNode* pad = object->GetComponent<JumpingNode>()) {
      // The landing comes through two links, pad to way and way to end point. If either is empty,
      // landingZ stays unset and the map shows the pad without a flight.
      const JumpingWay* way = pad->currentJumpingWay.Get();
      const engine::Transform* landing = way ? way->endPoint.Get() : nullptr;
      if (landing) item.landingZ = landing->Position().z;
    }
    if (const BoostLegsObj* gate = object->GetComponent<BoostLegsObj>())
      item.label = PercentText(gate->percentOfIncrement);
    if (const BonusTileItem* tile = object->GetComponent<BonusTileItem>()) {
      const engine::WorldText* text = tile->textTile.Get();
      item.label = text ? text->text : std::string();
    }
    layout.items.push_back(std::move(item));
  }
  for (const auto& object : runtime.Objects()) runtime.Destroy(*object);
  // Wide things first, so that what stands on them (a gate in a magnet's zone) shows on top.
  std::stable_sort(layout.items.begin(), layout.items.end(),
                   [](const MapItem& a, const MapItem& b) { return a.halfX * a.halfZ > b.halfX * b.halfZ; });
  return R::Ok(std::move(layout));
}

Image DrawLevelMap(const LevelLayout& layout, float pixelsPerUnit, float columnLength) {
  // At least 1, so that a layout without a track still gives a column.
  const float length = std::max(layout.trackEnd - layout.trackStart, 1.0f);
  // Rounded up, so the last column may run past the track's end: 200 units at 60 a column make 4
  // columns. `columnLength` must be above zero.
  const int columns = static_cast<int>(std::ceil(length / columnLength));
  const float scaleMargin = 34, gap = 18, header = 94, footer = 16;
  const float trackWidth = layout.trackHalfWidth * 2 * pixelsPerUnit;
  // For a track 8 wide at 10 pixels a unit this is 34 + 80 + 18 = 132, and 4 columns make the
  // picture 546 wide.
  const float columnWidth = scaleMargin + trackWidth + gap;
  const int width = static_cast<int>(std::ceil(columnWidth * static_cast<float>(columns) + gap));
  const int height = static_cast<int>(std::ceil(header + columnLength * pixelsPerUnit + footer));
  Image image(width, height, Color(0.97f, 0.97f, 0.95f));
  Canvas canvas(image);
  const Color ink(0.12f, 0.12f, 0.14f);

  char title[256];
  std::snprintf(title, sizeof title, "track z %g to %g, finish z %g; the runner runs up each column, left to right",
                static_cast<double>(layout.trackStart), static_cast<double>(layout.trackEnd),
                static_cast<double>(layout.finish));
  canvas.Text(layout.file, 10, 6, 15, ink, false, true);
  canvas.Text(title, 10, 25, 11, ink);
  // The key: the colour of each kind, as the track shows it.
  float keyX = 10;
  const std::pair<Kind, const char*> keys[] = {
      {Kind::Gate, "+ gate"},      {Kind::Wall, "wall"},   {Kind::Bar, "spinning bar"},    {Kind::Flame, "flames"},
      {Kind::JumpPad, "jump pad"}, {Kind::Enemy, "enemy"}, {Kind::Bystander, "bystander"}, {Kind::Magnet, "magnet"},
      {Kind::Coin, "coin"},        {Kind::Gem, "gem"},     {Kind::Boss, "boss"},           {Kind::Tile, "bonus tile"},
      {Kind::Gap, "gap"}};
  float keyY = 46;
  for (const auto& [kind, word] : keys) {
    MapItem sample;
    sample.kind = kind;
    const float wordWidth = canvas.Measure(word, 12) + 28;
    if (keyX + wordWidth > static_cast<float>(width) - 10) keyX = 10, keyY += 18;
    canvas.Fill(keyX, keyY + 2, keyX + 12, keyY + 14, LookOf(sample).fill);
    canvas.Text(word, keyX + 16, keyY, 12, ink);
    keyX += wordWidth;
  }
  {
    // The red gate is not in the table because its colour hangs on the label, not the kind; a bare
    // minus is enough for LookOf.
    MapItem minus;
    minus.kind = Kind::Gate;
    minus.label = "-";
    if (keyX + 70 > static_cast<float>(width) - 10) keyX = 10, keyY += 18;
    canvas.Fill(keyX, keyY + 2, keyX + 12, keyY + 14, LookOf(minus).fill);
    canvas.Text("- gate", keyX + 16, keyY, 12, ink);
  }

  const float top = header;
  for (int column = 0; column < columns; ++column) {
    const float zFrom = layout.trackStart + static_cast<float>(column) * columnLength;
    const float zTo = zFrom + columnLength;
    const float left = gap + static_cast<float>(column) * columnWidth + scaleMargin;
    const float columnBottom = top + columnLength * pixelsPerUnit;
    // px and py take world x and z to pixels. Rows count downwards, so z is taken off the bottom:
    // with the bottom at 694 and 10 pixels a unit, z 55 in the column from 50 lands on row 644.
    auto px = [&](float x) { return left + (x + layout.trackHalfWidth) * pixelsPerUnit; };
    auto py = [&](float z) { return columnBottom - (z - zFrom) * pixelsPerUnit; };
    const float trackBottom = py(std::max(zFrom, layout.trackStart));
    const float trackTop = py(std::min(zTo, layout.trackEnd));

    // Items and lines may cross a column's ends, so their fills are drawn whole and cut here. The
    // scale margin stays inside the clip for the ticks.
    canvas.Clip(left - scaleMargin, top, left + trackWidth + 1, columnBottom + 1);
    canvas.Fill(px(-layout.trackHalfWidth), trackTop, px(layout.trackHalfWidth), trackBottom, {0.80f, 0.81f, 0.84f});
    // Where the runner can steer, and the two lanes' centres (dashed).
    for (float x : {-kSteerX, kSteerX})
      canvas.Fill(px(x) - 0.5f, trackTop, px(x) + 0.5f, trackBottom, {0.55f, 0.56f, 0.60f});
    canvas.Fill(px(0) - 0.5f, trackTop, px(0) + 0.5f, trackBottom, {1, 1, 1, 0.9f});
    for (float x : {-kLaneX, kLaneX})
      for (float z = std::floor(zFrom); z < zTo; z += 2)
        canvas.Fill(px(x) - 1, py(z + 1), px(x) + 1, py(z), {1, 1, 1, 0.9f});
    // A mark every 10 units of z, labelled, and a fine one every 5.
    for (float z = std::ceil(zFrom / 5) * 5; z < zTo + 0.01f; z += 5) {
      // abs lets negative z count too: -10 is labelled and -5 is not. The loop's 0.01 keeps a mark
      // that falls on the column's top, so it shows there and again at the foot of the next
      // column.
      const bool labelled = std::fmod(std::abs(z), 10.0f) < 0.01f;
      canvas.Fill(px(-layout.trackHalfWidth) - (labelled ? 8 : 4), py(z) - 0.5f, px(layout.trackHalfWidth),
                  py(z) + 0.5f, {0.3f, 0.3f, 0.35f, labelled ? 0.55f : 0.25f});
      if (labelled) {
        char mark[16];
        std::snprintf(mark, sizeof mark, "%g", static_cast<double>(z));
        canvas.Text(mark, left - scaleMargin + 2, py(z) - 7, 11, ink);
      }
    }
    // The finish line, checkered.
    if (layout.finish >= zFrom && layout.finish < zTo) {
      // The range is half open, so a finish at 50 is drawn in the column that starts at 50 and not
      // also at the top of the one before.
      const float y = py(layout.finish);
      // Squares half a unit wide, one row above the line and one below; the parity of i + row
      // alternates them. A track 8 wide takes 16 steps.
      for (int i = 0; i * 0.5f < layout.trackHalfWidth * 2; ++i)
        for (int row = 0; row < 2; ++row)
          if ((i + row) % 2 == 0)
            canvas.Fill(px(-layout.trackHalfWidth + static_cast<float>(i) * 0.5f), y - 4 + static_cast<float>(row) * 4,
                        px(-layout.trackHalfWidth + static_cast<float>(i + 1) * 0.5f), y + static_cast<float>(row) * 4,
                        ink);
    }
    for (const MapItem& item : layout.items) {
      // A pad's flight may run on into the next column.
      const float reach = item.landingZ ? std::max(item.z + item.halfZ, *item.landingZ) : item.z + item.halfZ;
      // An item that touches two columns is drawn in both. A small pad at z 45 landing at 65 comes
      // again in the column from 50, for the rest of its flight.
      if (reach < zFrom || item.z - item.halfZ > zTo) continue;
      const Look look = LookOf(item);
      // A gate's trigger (and the fight's) is a thin sheet: drawn a unit deep, so its number reads.
      const float halfZ = item.kind == Kind::Gate || item.kind == Kind::Boss ? std::max(item.halfZ, 0.5f) : item.halfZ;
      const float x0 = px(item.x - item.halfX), x1 = px(item.x + item.halfX);
      const float y0 = py(item.z + halfZ), y1 = py(item.z - halfZ);
      canvas.Fill(x0, y0, x1, y1, look.fill);
      if (item.kind == Kind::Gap) {
        // The hole's edges in warning yellow, across its near and far ends, as the track shows them.
        const Color rim(1.0f, 0.78f, 0.1f);
        // Half a unit of yellow, half a unit of gap: a hole 3 wide around x 0 gets dashes from
        // -1.5, -0.5 and 0.5. The 0.01 keeps rounding from adding a sliver at the far edge.
        for (float x = item.x - item.halfX; x < item.x + item.halfX - 0.01f; x += 1.0f) {
          const float a = px(x), b = px(std::min(x + 0.5f, item.x + item.halfX));
          canvas.Fill(a, y0, b, y0 + 3, rim);
          canvas.Fill(a, y1 - 3, b, y1, rim);
        }
      }
      if (item.kind == Kind::JumpPad && item.landingZ) {
        // The flight: a dotted line from the pad to where the arc comes down, and a bar across there.
        const Color flight = look.fill;
        const float cx = px(item.x);
        // The first dash starts half a unit past the pad's far edge. A landing nearer than that
        // gets no dashes, only the bar.
        for (float z = item.z + halfZ + 0.5f; z < *item.landingZ; z += 1.0f)
          canvas.Fill(cx - 1.5f, py(z + 0.5f), cx + 1.5f, py(z), {flight.r, flight.g, flight.b, 0.85f});
        const float landY = py(*item.landingZ);
        canvas.Fill(x0, landY - 1.5f, x1, landY + 1.5f, flight);
        canvas.Fill(x0, landY - 5, x0 + 2, landY + 5, flight);
        canvas.Fill(x1 - 2, landY - 5, x1, landY + 5, flight);
      }
      if (item.kind != Kind::Magnet && item.kind != Kind::Boss) {
        // An outline, so that neighbours of one colour stay apart.
        const Color edge(0, 0, 0, 0.45f);
        canvas.Fill(x0, y0, x1, y0 + 1, edge);
        canvas.Fill(x0, y1 - 1, x1, y1, edge);
        canvas.Fill(x0, y0, x0 + 1, y1, edge);
        canvas.Fill(x1 - 1, y0, x1, y1, edge);
      }
      const std::string text = item.label.empty() ? look.word : item.label;
      const bool strong = item.kind == Kind::Gate || item.kind == Kind::Tile;
      const float size = strong ? 12 : 10;
      const float textWidth = canvas.Measure(text, size, strong);
      // The width needs 2 pixels to spare, while the height may fall short by 2, so size 12 needs
      // a box 10 pixels tall.
      if (textWidth + 2 <= x1 - x0 && size <= y1 - y0 + 2) {
        const Color textColor = item.kind == Kind::Tile ? ink : Color::White();
        canvas.Text(text, (x0 + x1) / 2, (y0 + y1) / 2 - size * 0.6f, size, textColor, true, strong);
      } else if (!text.empty()) {
        // Too small to write on: the word goes just above it, on a light patch.
        const float cx = std::clamp((x0 + x1) / 2, left + textWidth / 2 + 1, left + trackWidth - textWidth / 2 - 1);
        canvas.Fill(cx - textWidth / 2 - 1, y0 - size - 3, cx + textWidth / 2 + 1, y0 - 1, {1, 1, 1, 0.8f});
        canvas.Text(text, cx, y0 - size - 3, size, ink, true, strong);
      }
    }
    canvas.NoClip();
    // Column ends: where the column takes up from the last.
    char range[48];
    // The range is the column's, not the track's: the last one may read z 170-230 where the track
    // ends at 190.
    std::snprintf(range, sizeof range, "z %g-%g", static_cast<double>(zFrom), static_cast<double>(zTo));
    canvas.Text(range, left + trackWidth / 2, columnBottom + 1, 10, {0.4f, 0.4f, 0.45f}, true);
  }
  return image;
}

// Text that is wholly an integer is a level number; anything else is taken as a path in the
// content folder.
engine::Result<std::string> MapLevelFile(const engine::ContentFolder& folder, const std::string& level) {
  using R = engine::Result<std::string>;
  int number = 0;
  // from_chars accepts neither leading spaces nor a plus. Comparing `end` catches leftover text,
  // so "3" is a number and "3b" a path; a number too large for an int is also taken as a path.
  const auto [end, error] = std::from_chars(level.data(), level.data() + level.size(), number);
  if (error != std::errc() || end != level.data() + level.size()) {
    auto normal = folder.Normalize(level);
    if (!normal) return R::Fail(level + ": " + normal.Error());
    return R::Ok(normal.Value());
  }
  auto files = engine::ReadBuildList(folder);
  if (!files) return R::Fail(files.Error());
  // Entry 0 of the build list is not counted as a level: 31 entries mean levels 1 to 30, and level
  // 3 is entry 3. An empty list gives -1, so every number is refused.
  const int count = static_cast<int>(files.Value().size()) - 1;
  if (number < 1 || number > count)
    return R::Fail("map " + level + " names no level; this build has levels 1 to " + std::to_string(count));
  return R::Ok(files.Value()[static_cast<size_t>(number)]);
}
