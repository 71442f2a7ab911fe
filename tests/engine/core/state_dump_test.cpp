// The state dump: what it lists, in which order, how numbers are written, and that it is a function
// of the state alone.
#include "engine/core/state_dump.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/json/json_document.h"
#include "engine/json/json_writer.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::RunFrames;
using testing_support::TempDir;

namespace {

// Moves by a float step each frame, so that positions carry rounding that only an exact text keeps.
class Drifter : public Component {
 protected:
  void OnFrame() override { GetTransform().Translate({0.1f, -0.3f, 1.0f / 3.0f}); }
};

// A value of a parsed dump as one line without white space.
std::string Compact(JsonNode node) {
  JsonWriter writer(JsonFormat::Classic(0));
  writer.Value(node);
  return writer.Text();
}

float FloatOf(JsonNode node) { return static_cast<float>(node.Double()); }

std::string ScriptedRun(float lastNudge, std::string_view saveText) {
  Runtime runtime;
  Scene& level = runtime.Scenes().CreateScene("level_1");
  SceneObject& root = runtime.CreateObject("Track", &level);
  SceneObject& gate = runtime.CreateObject("Gate", &level);
  gate.GetTransform().SetParent(&root.GetTransform());
  SceneObject& wall = runtime.CreateObject("Wall", &level);
  wall.GetTransform().SetParent(&gate.GetTransform());
  gate.AddComponent<Drifter>();
  SceneObject& keeper = runtime.CreateObject("Keeper", &level);
  runtime.PreserveAcrossLoads(keeper);
  SceneObject& gone = runtime.CreateObject("Gone", &level);
  // An object made later but placed first among the children of the root: child order rules.
  SceneObject& early = runtime.CreateObject("Early", &level);
  early.GetTransform().SetParent(&root.GetTransform());
  RunFrames(runtime, 7);
  runtime.Destroy(gone);
  wall.SetActive(false);
  RunFrames(runtime, 3);
  root.GetTransform().Translate({lastNudge, 0, 0});
  Time::timeScale = 0.5f;
  std::string text = StateDumpText(runtime, saveText);
  Time::timeScale = 1;
  return text;
}

TEST(StateDump, ListsLiveObjectsSceneBySceneInTreeOrder) {
  const std::string text = ScriptedRun(0, R"({"Level": 3, "Coins": 12.5, "Settings": {"Sound": true}})");
  const JsonDocument document = JsonDocument::Parse(text);
  ASSERT_TRUE(document.Ok()) << document.Error();
  const JsonNode dump = document.Root();
  EXPECT_EQ(Compact(dump.Member("frame")), "10");
  EXPECT_EQ(dump.Member("timeScale").Double(), 0.5);
  std::vector<std::string> listed;
  const JsonNode objects = dump.Member("objects");
  for (size_t i = 0; i < objects.Size(); ++i) {
    const JsonNode object = objects.At(i);
    listed.push_back(std::string(object.Member("scene").String()) + ":" + std::string(object.Member("path").String()) +
                     (object.Member("active").Bool() ? "" : " off") +
                     (object.Member("activeInHierarchy").Bool() ? "" : " hidden"));
  }
  EXPECT_EQ(listed,
            (std::vector<std::string>{"level_1:Track", "level_1:Track/Gate", "level_1:Track/Gate/Wall off hidden",
                                      "level_1:Track/Early", "DontDestroyOnLoad:Keeper"}));
  EXPECT_EQ(Compact(dump.Member("saveData")), R"({"Level":3,"Coins":12.5,"Settings":{"Sound":true}})");
  // Ten steps of float arithmetic, written as the shortest text that reads back as the same float.
  float x = 0, y = 0, z = 0;
  for (int i = 0; i < 10; ++i) x += 0.1f, y += -0.3f, z += 1.0f / 3.0f;
  const Vector3 expected(x, y, z);
  EXPECT_EQ(FloatOf(objects.At(1).Member("position").At(0)), expected.x);
  EXPECT_EQ(FloatOf(objects.At(1).Member("position").At(2)), expected.z);
  EXPECT_NE(text.find("\"position\": [1.0000001, -2.9999998, 3.333333]"), std::string::npos) << text;
}

TEST(StateDump, IsTheSameTextForTheSameStateAndDiffersForAnyOther) {
  const std::string a = ScriptedRun(0, R"({"Level": 3})");
  EXPECT_EQ(ScriptedRun(0, R"({"Level": 3})"), a);
  // One unit in the last place of one coordinate shows.
  EXPECT_NE(ScriptedRun(1e-7f, R"({"Level": 3})"), a);
  EXPECT_NE(ScriptedRun(0, R"({"Level": 4})"), a);
}

TEST(StateDump, SaveTextThatIsNotJsonIsKeptAsText) {
  struct Case {
    const char* save;
    const char* expected;  // the saveData member, and saveText when there is one
  };
  const Case cases[] = {
      {"", "null"},
      {"{\"Level\": ", "null|{\"Level\": "},
      {"[1, 2]", "[1,2]"},
  };
  for (const Case& c : cases) {
    const JsonDocument document = JsonDocument::Parse(ScriptedRun(0, c.save));
    ASSERT_TRUE(document.Ok()) << document.Error();
    const JsonNode dump = document.Root();
    std::string shown = Compact(dump.Member("saveData"));
    if (!dump.Member("saveText").IsMissing()) shown += "|" + std::string(dump.Member("saveText").String());
    EXPECT_EQ(shown, c.expected) << c.save;
  }
}

TEST(StateDump, EmbedsTheSaveTextInTheDumpsOwnLayout) {
  const std::string text =
      ScriptedRun(0, R"({"b": [1, 2.0, [], {}], "a": {"x": -0.0, "y": 1e300, "s": "\u00e9\n"}, "e": {}})");
  const std::string expected = R"("saveData": {
    "b": [
      1,
      2.0,
      [],
      {}
    ],
    "a": {
      "x": -0.0,
      "y": 1e+300,
      "s": "é\n"
    },
    "e": {}
  }
}
)";
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << text;
  EXPECT_NE(ScriptedRun(0, "[[1.5, []], {}]").find(R"("saveData": [
    [
      1.5,
      []
    ],
    {}
  ]
})"),
            std::string::npos);
}

TEST(StateDump, WritesTheFileOrNamesIt) {
  TempDir dir;
  Runtime runtime;
  runtime.CreateObject("A");
  const std::string path = (dir.Path() / "state.json").string();
  ASSERT_TRUE(WriteStateDump(runtime, path, ""));
  const Status failed = WriteStateDump(runtime, (dir.Path() / "missing" / "state.json").string(), "");
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.Error().find("missing/state.json: cannot write the state dump"), std::string::npos);
}

}  // namespace
