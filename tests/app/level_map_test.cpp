// The level map: what a small level shows from above (the things the runner meets, each at the size
// of what touches it, a gem's hidden coin left out, a gap at the size of its hole, a jump pad with
// where it lands), and a picture that grows a column per 50 units of track and shows a minus gate
// and a gap in their colours.
#include "app/level_map.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/shipped_game.h"
#include "tests/support/test_runtime.h"

using namespace engine;

namespace {

// Checks the level map on small content files in a temporary folder. The fixture writes one prefab
// for each kind of thing. Two tests add a level that places them all and read it into a layout;
// one compares the layout's numbers, the other draws the layout and counts pixels by colour. The
// last test needs no level at all, only a build list, and checks how a number or a path is turned
// into a level file.
class LevelMapTest : public ::testing::Test {
 protected:
  LevelMapTest() {
    RegisterShippedGame();
    Write("gate.json", R"({"name": "Gate", "components": {"BoostLegsObj": {"percentOfIncrement": 10},
                            "BoxCollider": {"isTrigger": true, "size": [2.4, 3, 0.2]}}})");
    // The zone that burns is a child of its own, off until the trap burns.
    Write("trap.json", R"({"name": "Trap", "components": {"Flameflower": {}},
                            "children": [{"name": "Zone", "active": false, "components": {
                              "BoxCollider": {"isTrigger": true, "center": [0, 1, 0], "size": [1.4, 2, 1.4]}}}]})");
    Write("gem.json", R"({"name": "Gem", "components": {"DiamondPick": {}, "SphereCollider": {"radius": 0.5}},
                           "children": [{"name": "Coin", "components": {"CoinMove": {}}}]})");
    Write("pad.json", R"({"name": "Pad", "components": {
                            "JumpingNode": {"currentJumpingWay": "."},
                            "JumpingWay": {"startPoint": "Take Off", "endPoint": "Landing"},
                            "BoxCollider": {"isTrigger": true, "size": [2.2, 0.8, 1.2]}},
                           "children": [{"name": "Take Off", "position": [0, 0, -0.8]},
                                        {"name": "Landing", "position": [0, 0, 10]}]})");
    Write("gap.json", R"({"name": "Gap", "components": {"TrackGap": {"width": 3, "length": 6}}})");
  }
  // Opening the stream truncates, so writing the same name again replaces the file; the picture
  // test swaps in each track length this way. The temporary stream closes at the end of the
  // statement, so the text can be read back once the call returns. No folders are created here, so
  // the name must not hold a new subfolder.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(content.Path() / file, std::ios::binary) << text;
  }
  // Only the track's length varies. The gate and the hole override their prefabs' components: -20
  // over 10, and a length of 4 over 6 while the width of 3 is left alone. std::to_string writes 60
  // as 60.000000, which is still a JSON number.
  std::string Level(float trackLength) const {
    return R"({"objects": [
      {"name": "Level", "children": [{"name": "Finish", "position": [0, 0, 40]}]},
      {"name": "Track", "position": [0, 0, -10], "components": {"TrackStrip": {"length": )" +
           std::to_string(trackLength) + R"(, "width": 6}}},
      {"prefab": "gate.json", "name": "Minus", "position": [-1.5, 0, 10],
       "components": {"BoostLegsObj": {"percentOfIncrement": -20}}},
      {"prefab": "trap.json", "position": [1.5, 0, 20], "scale": [2, 1, 1]},
      {"prefab": "gem.json", "position": [0, 0, 30]},
      {"name": "Loose Coin", "position": [0, 0, 35], "components": {"CoinMove": {}}},
      {"prefab": "pad.json", "name": "Pad", "position": [1.5, 0, 2]},
      {"prefab": "gap.json", "name": "Hole", "position": [1.5, 0, 7], "components": {"TrackGap": {"length": 4}}}
    ]})";
  }

  // Must stay declared before folder, whose initialiser calls content.Path(): members are built in
  // declaration order.
  testing_support::TempDir content;
  ContentFolder folder{content.Path()};
};

// Returns the first item of the kind, or null when there is none, so callers assert on it before
// use. The pointer leads into the layout's own items, so the layout must outlive it.
const MapItem* Find(const LevelLayout& layout, MapItem::Kind kind) {
  for (const MapItem& item : layout.items)
    if (item.kind == kind) return &item;
  return nullptr;
}

TEST_F(LevelMapTest, ThingsAreFoundByWhatTheyAreAndDrawnAtTheSizeOfWhatTouchesTheRunner) {
  Write("level.json", Level(60));
  auto layout = ReadLevelLayout(folder, "level.json");
  ASSERT_TRUE(layout) << layout.Error();
  EXPECT_FLOAT_EQ(layout.Value().trackStart, -10);
  // The track's position is its start, not its middle: -10 plus a length of 60 ends at 50.
  EXPECT_FLOAT_EQ(layout.Value().trackEnd, 50);
  EXPECT_FLOAT_EQ(layout.Value().finish, 40);

  const MapItem* gate = Find(layout.Value(), MapItem::Kind::Gate);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->label, "-20") << "the placement's number, not the prefab's";
  EXPECT_FLOAT_EQ(gate->x, -1.5f);
  EXPECT_FLOAT_EQ(gate->z, 10);
  // Sizes are kept as halves: the collider's 2.4 gives 1.2.
  EXPECT_FLOAT_EQ(gate->halfX, 1.2f);

  const MapItem* flame = Find(layout.Value(), MapItem::Kind::Flame);
  ASSERT_NE(flame, nullptr);
  EXPECT_FLOAT_EQ(flame->x, 1.5f);
  // 1.4 wide, doubled by the placement's x scale and halved, is 1.4 again; the depth has scale 1
  // and gives 0.7.
  EXPECT_FLOAT_EQ(flame->halfX, 1.4f) << "the burn zone under it, scaled with the placement";
  EXPECT_FLOAT_EQ(flame->halfZ, 0.7f);

  ASSERT_NE(Find(layout.Value(), MapItem::Kind::Gem), nullptr);
  int coins = 0;
  // Counts instead of using Find, because the level holds two CoinMove objects, the gem's child
  // and the loose coin, and just one may appear.
  for (const MapItem& item : layout.Value().items) coins += item.kind == MapItem::Kind::Coin;
  EXPECT_EQ(coins, 1) << "the gem's own coin is part of the gem";

  const MapItem* gap = Find(layout.Value(), MapItem::Kind::Gap);
  ASSERT_NE(gap, nullptr);
  EXPECT_FLOAT_EQ(gap->x, 1.5f);
  EXPECT_FLOAT_EQ(gap->z, 7);
  EXPECT_FLOAT_EQ(gap->halfX, 1.5f) << "a lane wide, as the prefab makes it";
  EXPECT_FLOAT_EQ(gap->halfZ, 2) << "the placement's length";
  EXPECT_FALSE(gap->landingZ);
  const MapItem* pad = Find(layout.Value(), MapItem::Kind::JumpPad);
  ASSERT_NE(pad, nullptr);
  // An assertion that stops the test, since the next line reads the value.
  ASSERT_TRUE(pad->landingZ);
  EXPECT_FLOAT_EQ(*pad->landingZ, 12) << "the pad's landing marker, 10 past it";
}

TEST_F(LevelMapTest, ThePictureTakesAColumnPerFiftyUnitsAndShowsTheGate) {
  struct Case {
    float trackLength;
    int columns;
  };
  int oneColumn = 0;
  // The 50 case must come first: it measures the width of one column, which the later cases build
  // on. Lengths round up to whole columns, so 60 takes 2 and 140 takes 3.
  for (const Case& c : {Case{50, 1}, Case{60, 2}, Case{140, 3}}) {
    SCOPED_TRACE(c.trackLength);
    Write("level.json", Level(c.trackLength));
    auto layout = ReadLevelLayout(folder, "level.json");
    ASSERT_TRUE(layout) << layout.Error();
    const Image picture = DrawLevelMap(layout.Value(), 14, 50);
    if (c.columns == 1) oneColumn = picture.width;
    EXPECT_GT(picture.height, 50 * 14) << "a column holds 50 units at 14 pixels each";
    // Each further column adds a column's width less 18 pixels, so three columns come to three
    // widths less 36, give or take 2.
    EXPECT_NEAR(picture.width, oneColumn + (c.columns - 1) * (oneColumn - 18), 2) << "columns side by side";
    int red = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const Color p = picture.GetPixel(x, y);
        red += p.r > 0.8f && p.g < 0.25f && p.b < 0.3f;  // not the flames' orange
      }
    // A gate 2.4 wide drawn a unit deep at 14 pixels a unit, less its outline and its number.
    EXPECT_GT(red, 2.4 * 14 * 14 / 2) << "the minus gate's red";
    // The whole picture is scanned again, so the count does not depend on where the gap is drawn.
    // Its full area is 3 * 4 * 196 = 2352 pixels, and more than half of them, 1176, must be dark.
    int pit = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const Color p = picture.GetPixel(x, y);
        // A neutral dark such as 0.1, 0.1, 0.1 fails the last condition, as its blue does not
        // exceed its green.
        pit += p.r < 0.2f && p.g < 0.2f && p.b < 0.25f && p.b > p.g + 0.04f;  // the hole's violet, not the ink
      }
    // The gap, 3 by 4, less its rims, its word and the pad's flight over it.
    EXPECT_GT(pit, 3 * 4 * 14 * 14 / 2) << "the gap's dark";
  }
  Write("level.json", "{\"objects\": [");
  EXPECT_FALSE(ReadLevelLayout(folder, "level.json")) << "a level that does not load draws nothing";
}

TEST_F(LevelMapTest, ALevelIsNamedByItsNumberInTheBuildOrByItsPath) {
  // The first scene is not counted as a level, so three scenes make levels 1 and 2, and "2" is the
  // entry at index 2. The level files themselves are never written; the names are resolved without
  // them.
  Write("build.json", R"({"scenes": ["main.json", "levels/one.json", "levels/two.json"]})");
  EXPECT_EQ(MapLevelFile(folder, "2").Value(), "levels/two.json");
  EXPECT_EQ(MapLevelFile(folder, "levels/./one.json").Value(), "levels/one.json");
  // "-1" is refused as a number out of range and is not taken for a path.
  for (const char* bad : {"0", "3", "-1"})
    EXPECT_EQ(MapLevelFile(folder, bad).Error(),
              "map " + std::string(bad) + " names no level; this build has levels 1 to 2");
  EXPECT_FALSE(MapLevelFile(folder, "../outside.json"));
}

}  // namespace
