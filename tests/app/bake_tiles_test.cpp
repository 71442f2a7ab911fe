// The designer's tile bake: a small level with a row of three tiles is baked, the file keeps every
// byte outside the row, the reloaded tiles carry their multipliers and texts, a second bake changes
// nothing, and levels that cannot be baked say where and why.
#include "app/bake_tiles.h"
#include "app/options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/content/scene_file.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "game/economy/bonus_tile_item.h"
#include "game/economy/bonuses_controller.h"
#include "game/shipped_game.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing::HasSubstr;

namespace {

// Bakes rows of bonus tiles from level text held in memory, then loads the result as the game
// would and compares tile values, labels and materials. The fixture writes the tile prefab into a
// temporary content folder, because the level texts place tiles by its file name. Level text is
// the head, the row and the tail joined, so a test can check each stretch apart or swap a snippet
// before baking. BakeTilesText takes text and returns text, while BakeTilesFile works on a file in
// the folder; the option tests at the end only parse arguments.
constexpr const char* kTilePrefab = R"(// a tile
{"name": "Tile", "components": {"BoxCollider": {"isTrigger": true}, "WorldText": {"text": "?"},
                                "BonusTileItem": {"textTile": "."}}})";

// The head and tail around the row are what the designer wrote and must come back unchanged.
constexpr const char* kHead = R"(// Level: the row after the finish.
{"objects": [
  {"name": "Track"},  /* a comment the bake must keep */
  {"name": "Bonus", "position": [0, 0, 50],
   "components": {"BonusesController": {"bonusesTilesList": ["Bonus/Tiles/A", "Bonus/Tiles/B", "Bonus/Tiles/C"],
                                        "startValue": 1, "incrementStep": 0.5}},
   "children": [
     {"name": "Tiles", "children": )";
// B and C start with stale values (the text "old", a multiplier of 9, an index of 7), so a bake
// that only filled in absent fields would fail. B's characterSize is a setting the bake has to
// leave alone, and the last child is in no list. The comment sits inside the brackets, in the part
// that may be rewritten, so no test expects it back.
constexpr const char* kRow = R"([
       // the designer's first draft of the row
       {"prefab": "tile.json", "name": "A", "position": [0, 0, 0]},
       {"prefab": "tile.json", "name": "B", "position": [0, 0, 2],
        "components": {"WorldText": {"characterSize": 2, "text": "old"}}},
       {"prefab": "tile.json", "name": "C", "position": [0, 0, 4],
        "components": {"BonusTileItem": {"bonusCoeffValue": 9, "indexTile": 7}}},
       {"name": "Not a tile"}
     ])";
// The first brace closes the "Tiles" object opened at the end of the head; the next two lines
// close Bonus and then the whole level. The text ends in a newline after its comment, so anything
// appended to it starts on a line of its own.
constexpr const char* kTail = R"(}
   ]}
]}
// the end
)";

class BakeTilesTest : public ::testing::Test {
 protected:
  // The members exist before this body runs, so Write can already use the temporary folder. A test
  // that needs another kind of tile writes tile.json again before its first bake.
  BakeTilesTest() {
    RegisterShippedGame();
    Write("tile.json", kTilePrefab);
  }
  // Binary mode keeps line ends as given, which the byte-for-byte comparisons rely on. The stream
  // is a temporary, so the file is flushed and closed when the statement ends and a bake right
  // after it sees the full text.
  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories((content.Path() / file).parent_path());
    std::ofstream(content.Path() / file, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string, so comparing it with a level's text
  // fails rather than passing by accident.
  std::string Read(const std::string& file) const {
    std::ifstream in(content.Path() / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Level() const { return std::string(kHead) + kRow + kTail; }

  // Must stay above `folder`: members are initialised in the order of declaration, and `folder`
  // takes its path from this one.
  testing_support::TempDir content;
  ContentFolder folder{content.Path()};
};

// Holds copies rather than references, because the runtime that owns the tiles is gone once
// LoadTiles returns.
struct LoadedTile {
  float value;
  int index;
  std::string text;
  bool ownedByController;
};

/// The tiles of a baked text as the game loads them.
std::vector<LoadedTile> LoadTiles(const ContentFolder& folder, const std::string& text) {
  Runtime runtime;
  Scene& scene = runtime.Scenes().ActiveScene();
  // The path only names the text, which comes from the last argument; the prefabs it places are
  // read from the folder.
  const std::vector<std::string> faults = LoadSceneText(scene, folder, "levels/bonus.json", text);
  EXPECT_THAT(faults, testing::IsEmpty());
  std::vector<LoadedTile> tiles;
  // ASSERT macros need a function that returns void, so a failed load is recorded by the EXPECT
  // above and an empty list is returned. The callers' check for three tiles then stops them before
  // they index into it.
  if (!faults.empty()) return tiles;
  BonusesController& controller = *runtime.Find("Bonus")->GetComponent<BonusesController>();
  // Follows the controller's list, not the order of the children, so position i is the i-th place
  // in the row. Each slot is dereferenced, so this helper is for lists without empty slots; the
  // test with one loads its scene itself.
  for (const Ref<BonusTileItem>& tile : controller.bonusesTilesList) {
    tiles.push_back({tile->bonusCoeffValue, tile->indexTile, tile->textTile->text,
                     tile->currentBonusesController.Get() == &controller});
  }
  return tiles;
}

TEST_F(BakeTilesTest, BakesTheRowKeepsTheRestOfTheFileAndReBakesToTheSameText) {
  auto baked = BakeTilesText(folder, "levels/bonus.json", Level());
  ASSERT_TRUE(baked) << baked.Error();
  const std::string& text = baked.Value().text;
  // Guards the two substr calls below: on a text shorter than the tail the unsigned subtraction
  // would wrap round, and on one shorter than both together head and tail could match overlapping
  // bytes.
  ASSERT_GE(text.size(), std::string(kHead).size() + std::string(kTail).size());
  EXPECT_EQ(text.substr(0, std::string(kHead).size()), kHead);
  EXPECT_EQ(text.substr(text.size() - std::string(kTail).size()), kTail);

  const std::vector<LoadedTile> tiles = LoadTiles(folder, text);
  ASSERT_EQ(tiles.size(), 3u);
  // The whole-number test runs on the unrounded value: 1 and 2 get the ",0" suffix, 1.5 a point.
  const LoadedTile expected[] = {{1, 0, "x1,0", true}, {1.5f, 1, "x1.5", true}, {2, 2, "x2,0", true}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(tiles[i].value, expected[i].value) << i;
    EXPECT_EQ(tiles[i].index, expected[i].index) << i;
    EXPECT_EQ(tiles[i].text, expected[i].text) << i;
    EXPECT_TRUE(tiles[i].ownedByController) << i;
  }
  EXPECT_THAT(text, HasSubstr(R"("characterSize": 2)")) << "the designer's own settings of a tile stay";
  EXPECT_THAT(text, HasSubstr(R"({"name": "Not a tile"})")) << "a child outside the list is kept as written";
  // One entry for each baked row; the level has a single controller, so a second entry would mean
  // a row was reported twice.
  ASSERT_EQ(baked.Value().rows.size(), 1u);
  EXPECT_EQ(baked.Value().rows[0].controller, "Bonus");
  EXPECT_THAT(baked.Value().rows[0].texts, testing::ElementsAre("x1,0", "x1.5", "x2,0"));

  // The controller's startValue in the file is the designer's and is not advanced: baking the baked
  // file gives the same text, so a re-bake after a change of settings is all a designer needs.
  auto again = BakeTilesText(folder, "levels/bonus.json", text);
  ASSERT_TRUE(again) << again.Error();
  EXPECT_EQ(again.Value().text, text);
}

TEST_F(BakeTilesTest, ASettingChangedByTheDesignerReachesEveryTileOnTheNextBake) {
  auto first = BakeTilesText(folder, "levels/bonus.json", Level());
  ASSERT_TRUE(first) << first.Error();
  std::string changed = first.Value().text;
  const std::string from = R"("startValue": 1, "incrementStep": 0.5)";
  // The snippet is searched in the baked text, so it also relies on the head coming back
  // unchanged; if it were missing, replace would throw and fail the test. The new settings give
  // 0.5, 0.5 + 0.25 = 0.75 and 0.5 + 2 × 0.25 = 1.
  changed.replace(changed.find(from), from.size(), R"("startValue": 0.5, "incrementStep": 0.25, "prefixSymbol": "*")");
  auto second = BakeTilesText(folder, "levels/bonus.json", changed);
  ASSERT_TRUE(second) << second.Error();
  const std::vector<LoadedTile> tiles = LoadTiles(folder, second.Value().text);
  ASSERT_EQ(tiles.size(), 3u);
  // 0.75 rounds to 0.8 (one decimal); values below 1 never get the suffix.
  EXPECT_EQ(tiles[0].text, "*0.5");
  EXPECT_EQ(tiles[1].text, "*0.8");
  EXPECT_EQ(tiles[2].text, "*1,0");
  // The rounding reaches the stored multiplier too: the tile holds 0.8, the number its label
  // shows, not 0.75.
  EXPECT_FLOAT_EQ(tiles[1].value, 0.8f);
}

TEST_F(BakeTilesTest, TheRowsMaterialsPaintTheTilesInTurnAndAClearedListClearsThem) {
  // Tiles with a floor that the bake paints; materials named as a level names them.
  Write("tile.json", R"({"name": "Tile", "components": {"BoxCollider": {"isTrigger": true}, "WorldText": {"text": "?"},
                                       "MeshRenderer": {"mesh": "Cube"},
                                       "BonusTileItem": {"textTile": ".", "currentMesh": "."}}})");
  // Created before the level is loaded, so that the names in its list resolve to these very
  // objects; the checks below compare pointers, not names.
  const auto red = Material::Create("Test.TileRed");
  const auto blue = Material::Create("Test.TileBlue");
  std::string level = Level();
  const std::string from = R"("startValue": 1,)";
  level.replace(level.find(from), from.size(),
                R"("bonusesMaterialTilesList": ["Test.TileRed", "Test.TileBlue"], "startValue": 1,)");
  auto baked = BakeTilesText(folder, "levels/bonus.json", level);
  ASSERT_TRUE(baked) << baked.Error();
  {
    // The enclosing block ends this runtime before the second one is created further down.
    Runtime runtime;
    ASSERT_THAT(LoadSceneText(runtime.Scenes().ActiveScene(), folder, "levels/bonus.json", baked.Value().text),
                testing::IsEmpty());
    // The tile's material field comes from loading, but the renderer is checked only after one
    // frame has run.
    runtime.Frame(testing_support::kFrame);
    const BonusesController& controller = *runtime.Find("Bonus")->GetComponent<BonusesController>();
    // Two materials for three tiles: place 2 wraps round to the first one (2 mod 2 = 0), hence red
    // again.
    const std::shared_ptr<Material> inTurn[] = {red, blue, red};
    ASSERT_EQ(controller.bonusesTilesList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const BonusTileItem& tile = *controller.bonusesTilesList[i];
      EXPECT_EQ(tile.materialTile, inTurn[i]) << i;
      EXPECT_EQ(tile.currentMesh->sharedMaterial, inTurn[i]) << "the floor wears it from the first frame; " << i;
    }
  }

  // The designer empties the list: the next bake takes the colours off again.
  std::string cleared = baked.Value().text;
  const std::string list = R"("bonusesMaterialTilesList": ["Test.TileRed", "Test.TileBlue"], )";
  // The erased text includes the comma and space after the list, so the remaining fields are still
  // well formed.
  cleared.erase(cleared.find(list), list.size());
  auto again = BakeTilesText(folder, "levels/bonus.json", cleared);
  ASSERT_TRUE(again) << again.Error();
  // Both names start with "Test.Tile", so this one check covers the list and whatever the first
  // bake wrote into the tiles.
  EXPECT_THAT(again.Value().text, testing::Not(HasSubstr("Test.Tile")));
  Runtime runtime;
  ASSERT_THAT(LoadSceneText(runtime.Scenes().ActiveScene(), folder, "levels/bonus.json", again.Value().text),
              testing::IsEmpty());
  for (const Ref<BonusTileItem>& tile : runtime.Find("Bonus")->GetComponent<BonusesController>()->bonusesTilesList)
    EXPECT_EQ(tile->materialTile, nullptr);
}

TEST_F(BakeTilesTest, AnEmptySlotOfTheListKeepsItsPlaceInTheRow) {
  // B is left out of the list, its slot kept empty: C still gets the third place's multiplier, index
  // and colour, and B, no longer listed, stays as the designer wrote it.
  Write("tile.json", R"({"name": "Tile", "components": {"BoxCollider": {"isTrigger": true}, "WorldText": {"text": "?"},
                                       "MeshRenderer": {"mesh": "Cube"},
                                       "BonusTileItem": {"textTile": ".", "currentMesh": "."}}})");
  const auto red = Material::Create("Test.SlotRed");
  const auto blue = Material::Create("Test.SlotBlue");  // named in the list, worn by the empty slot
  const auto green = Material::Create("Test.SlotGreen");
  std::string level = Level();
  const std::string from = R"("bonusesTilesList": ["Bonus/Tiles/A", "Bonus/Tiles/B", "Bonus/Tiles/C"],)";
  // Stops with a plain failure if the head's wording changes, before replace is called with a
  // position that does not exist.
  ASSERT_NE(level.find(from), std::string::npos);
  level.replace(level.find(from), from.size(),
                R"("bonusesTilesList": ["Bonus/Tiles/A", null, "Bonus/Tiles/C"],
                   "bonusesMaterialTilesList": ["Test.SlotRed", "Test.SlotBlue", "Test.SlotGreen"],)");
  auto baked = BakeTilesText(folder, "levels/bonus.json", level);
  ASSERT_TRUE(baked) << baked.Error();
  ASSERT_EQ(baked.Value().rows.size(), 1u);
  // The empty slot adds no text, so this list is shorter than the controller's: its second entry
  // belongs to slot 2, with 1 + 2 × 0.5 = 2.
  EXPECT_THAT(baked.Value().rows[0].texts, testing::ElementsAre("x1,0", "x2,0"));

  Runtime runtime;
  ASSERT_THAT(LoadSceneText(runtime.Scenes().ActiveScene(), folder, "levels/bonus.json", baked.Value().text),
              testing::IsEmpty());
  const BonusesController& controller = *runtime.Find("Bonus")->GetComponent<BonusesController>();
  ASSERT_EQ(controller.bonusesTilesList.size(), 3u);
  // The null has to survive loading as well; if it were dropped, C would move to slot 1 and the
  // lookups by slot below would miss it.
  EXPECT_EQ(controller.bonusesTilesList[1], nullptr);
  struct Expected {
    size_t slot;
    float value;
    int index;
    const char* text;
    std::shared_ptr<Material> material;
  };
  const Expected expected[] = {{0, 1, 0, "x1,0", red}, {2, 2, 2, "x2,0", green}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.text);
    const BonusTileItem& tile = *controller.bonusesTilesList[e.slot];
    EXPECT_FLOAT_EQ(tile.bonusCoeffValue, e.value);
    EXPECT_EQ(tile.indexTile, e.index);
    EXPECT_EQ(tile.textTile->text, e.text);
    EXPECT_EQ(tile.materialTile, e.material);
    EXPECT_EQ(tile.currentBonusesController.Get(), &controller);
  }
  // Found by its path in the scene, since the list no longer leads to it.
  const BonusTileItem& unlisted = *runtime.Find("Bonus/Tiles/B")->GetComponent<BonusTileItem>();
  EXPECT_EQ(unlisted.currentBonusesController.Get(), nullptr);
  EXPECT_EQ(unlisted.materialTile, nullptr);
  EXPECT_EQ(unlisted.textTile->text, "old") << "the designer's own text of an unlisted tile stays";
}

// The shipped levels place one row from a group file with parameters: the bake reads that file on its
// own, writes its tiles, and leaves its derived values as written for the levels to fill in.
TEST_F(BakeTilesTest, BakesARowInAGroupFileWithParametersAndKeepsItsDerivedValues) {
  std::string group = Level();
  // Only the opening brace is replaced, by a brace plus the parameters, so "objects" follows as
  // the next field. finishZ is null here: the group gives it no number and the level that places
  // it supplies one.
  group.replace(group.find("{\"objects\""), 1, "{\"parameters\": {\"finishZ\": null},\n ");
  group.replace(group.find("[0, 0, 50]"), 10, "[0, 0, \"=finishZ + 8\"]");
  auto baked = BakeTilesText(folder, "frame/row.json", group);
  ASSERT_TRUE(baked) << baked.Error();
  EXPECT_THAT(baked.Value().text, HasSubstr(R"("position": [0, 0, "=finishZ + 8"])"));
  EXPECT_THAT(baked.Value().rows.at(0).texts, testing::ElementsAre("x1,0", "x1.5", "x2,0"));
  // The level below places the group by file name, so the baked text has to be in the folder
  // before that level is loaded.
  Write("frame/row.json", baked.Value().text);

  // A level that places the group gets the baked row at its own place; baking the level says where
  // the row is written.
  const std::string level = R"({"parameters": {"finishZ": 100}, "objects": [{"prefab": "frame/row.json"}]})";
  Runtime runtime;
  ASSERT_THAT(LoadSceneText(runtime.Scenes().ActiveScene(), folder, "levels/level.json", level), testing::IsEmpty());
  // The formula is worked out with the level's parameter: 100 + 8 = 108.
  EXPECT_EQ(runtime.Find("Bonus")->GetTransform().Position().z, 108.0f);
  EXPECT_EQ(runtime.Find("Bonus/Tiles/B")->GetComponent<engine::WorldText>()->text, "x1.5");
  auto placed = BakeTilesText(folder, "levels/level.json", level);
  ASSERT_FALSE(placed);
  EXPECT_THAT(placed.Error(), HasSubstr("found it placed by a group of objects"));
}

TEST_F(BakeTilesTest, TheCommandReplacesTheFileAndLeavesItAloneOnAFault) {
  Write("levels/bonus.json", Level());
  // The "." in the path checks that another spelling of a path within the folder still reaches the
  // same file.
  auto baked = BakeTilesFile(folder, "levels/./bonus.json");
  ASSERT_TRUE(baked) << baked.Error();
  EXPECT_EQ(Read("levels/bonus.json"), baked.Value().text);
  // No file with the ".baking" suffix may stay beside the level after a successful bake.
  EXPECT_FALSE(std::filesystem::exists(content.Path() / "levels/bonus.json.baking"));

  // The extra bracket lands after the tail's final newline, outside the closing comment, so it
  // really is a fault of syntax.
  const std::string broken = Level() + "]";
  Write("levels/broken.json", broken);
  EXPECT_FALSE(BakeTilesFile(folder, "levels/broken.json"));
  EXPECT_EQ(Read("levels/broken.json"), broken);
}

TEST_F(BakeTilesTest, LevelsThatCannotBeBakedSayWhereAndWhy) {
  // The tile has no name of its own here and takes "Tile" from its prefab, while the level renames
  // the row to "Bonus"; that is why the case below lists "Bonus/Tiles/Tile".
  Write("row.json", R"({"name": "Row", "children": [{"name": "Tiles", "children": [{"prefab": "tile.json"}]}]})");
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const std::string list = R"("components": {"BonusesController": {"bonusesTilesList": ["Bonus/A"]}})";
  // Each text breaks one rule, and its message is matched as a substring. Where the expected text
  // starts with the file, it also fixes the order of the address: file, object, component, field.
  const Case cases[] = {
      {"no controller", R"({"objects": [{"name": "Track"}]})",
       "levels/bonus.json: expected an object with a BonusesController whose child \"Tiles\" holds the tiles"},
      {"no Tiles child",
       R"({"objects": [{"name": "Bonus", )" + list + R"(, "children": [{"prefab": "tile.json", "name": "A"}]}]})",
       "levels/bonus.json: object \"Bonus\", component BonusesController: expected a child object named \"Tiles\""},
      {"a listed tile elsewhere",
       R"({"objects": [{"prefab": "tile.json", "name": "Loose"}, {"name": "Bonus",
          "components": {"BonusesController": {"bonusesTilesList": ["Loose"]}},
          "children": [{"name": "Tiles", "children": []}]}]})",
       "levels/bonus.json: object \"Bonus\", component BonusesController, field \"bonusesTilesList\": expected tiles "
       "written under \"Bonus/Tiles\", found \"Loose\" at [0]"},
      {"a tile listed twice",
       R"({"objects": [{"name": "Bonus",
          "components": {"BonusesController": {"bonusesTilesList": ["Bonus/Tiles/A", "Bonus/Tiles/A"]}},
          "children": [{"name": "Tiles", "children": [{"prefab": "tile.json", "name": "A"}]}]}]})",
       "field \"bonusesTilesList\": expected each tile once, found \"Bonus/Tiles/A\" at [0] and [1]"},
      {"the row inside a prefab",
       R"({"objects": [{"prefab": "row.json", "name": "Bonus",
          "components": {"BonusesController": {"bonusesTilesList": ["Bonus/Tiles/Tile"]}}}]})",
       "levels/bonus.json: object \"Bonus/Tiles\": expected the bonus row written in the level file itself, found it "
       "inside the prefab placed at \"Bonus\""},
      {"a label on another object",
       R"({"objects": [{"name": "Label", "components": {"WorldText": {}}}, {"name": "Bonus",
          "components": {"BonusesController": {"bonusesTilesList": ["Bonus/Tiles/A"]}},
          "children": [{"name": "Tiles", "children": [
            {"prefab": "tile.json", "name": "A", "components": {"BonusTileItem": {"textTile": "Label"}}}]}]}]})",
       "levels/bonus.json: object \"Bonus/Tiles/A\", component BonusTileItem, field \"textTile\": expected the tile's "
       "own WorldText"},
      {"a fault of the file",
       R"({"objects": [{"name": "Bonus", "components": {"BonusesController": {"startValue": "one"}}}]})",
       "levels/bonus.json: object \"Bonus\", component BonusesController, field \"startValue\""},
  };
  for (const Case& c : cases) {
    auto baked = BakeTilesText(folder, "levels/bonus.json", c.text);
    ASSERT_FALSE(baked) << c.what;
    EXPECT_THAT(baked.Error(), HasSubstr(c.message)) << c.what;
  }
}

TEST_F(BakeTilesTest, PathsStayInsideTheContentFolder) {
  Write("levels/bonus.json", Level());
  // An absolute path is refused even though it names a file that exists in the folder; the next
  // two climb out, one at once and one after first going down; the last stays inside but names no
  // file.
  for (const std::string& path : {(content.Path() / "levels/bonus.json").string(), std::string("../bonus.json"),
                                  std::string("levels/../../x.json"), std::string("levels/missing.json")}) {
    auto baked = BakeTilesFile(folder, path);
    ASSERT_FALSE(baked) << path;
    EXPECT_THAT(baked.Error(), HasSubstr(path)) << "the message names the path given";
  }
  // The first path in the list points at this very file, so its unchanged text shows that the
  // refusal came before any write.
  EXPECT_EQ(Read("levels/bonus.json"), Level());
}

TEST(BakeTilesOptionsTest, TheCommandNeedsALevelAndTakesTheContentFolderOnEitherSide) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"bake-tiles", "levels/level_1.json", "--content", "c"},
        std::vector<std::string>{"bake-tiles", "--content", "c", "levels/level_1.json"}}) {
    auto parsed = ParseOptions(args);
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_EQ(parsed.Value().command, Options::Command::BakeTiles);
    EXPECT_EQ(parsed.Value().bakeLevel, "levels/level_1.json");
    EXPECT_EQ(parsed.Value().contentDir, "c");
  }
  // In the second list "c" is taken as the value of --content, so it must not be mistaken for the
  // level.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"bake-tiles"}, std::vector<std::string>{"bake-tiles", "--content", "c"}}) {
    auto parsed = ParseOptions(args);
    ASSERT_FALSE(parsed);
    EXPECT_THAT(parsed.Error(), HasSubstr("bake-tiles needs the level to bake"));
  }
  EXPECT_FALSE(ParseOptions({"bake-tiles", "a.json", "b.json"})) << "one level at a time";
  EXPECT_FALSE(ParseOptions({"levels/level_1.json"})) << "a level alone is no command";
}

}  // namespace
