// Content that must not load, one small file per fault, each refused with the message that names
// the file, the object, the component, the field and (for values) the line and column; and what the
// format allows right beside each rule, so that a rule drawn too wide shows as well.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/build_list.h"
#include "engine/content/scene_file.h"
#include "engine/content/scene_needs.h"
#include "engine/core/curve.h"
#include "engine/core/runtime.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

enum class Gait { Walk, Run, Sprint };
ENGINE_ENUM_NAMES(Gait, Walk, Run, Sprint)

struct Stop {
  float at = 0;
  Color tint = Color::White();
  template <class F>
  void DeclareFields(F& f) {
    f("at", at);
    f("tint", tint);
  }
};

class Pacer : public Component {
 public:
  float speed = 1;
  Gait gait = Gait::Walk;
  Color tint = Color::White();
  Curve pace;
  Stop stop;
  std::vector<Stop> stops;
  template <class F>
  void DeclareFields(F& f) {
    f("speed", speed);
    f("gait", gait);
    f("tint", tint);
    f("pace", pace);
    f("stop", stop);
    f("stops", stops);
  }
};

class Beacon : public Component {};

// Looks a Keeper up at its first frame with nothing to fall back on.
class Seeker : public Component {};
class Keeper : public Component {};

void RegisterBadContentComponents() {
  ENGINE_REGISTER_COMPONENT(Pacer);
  ENGINE_REGISTER_COMPONENT(Beacon);
  ENGINE_REGISTER_COMPONENT(Seeker);
  ENGINE_REGISTER_COMPONENT(Keeper);
  RegisterNeed<Seeker, Keeper>("a Seeker reports to it");
}

class BadContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBadContentComponents();
    Write("prefabs/walker.json", R"({"name": "Walker", "components": {"Pacer": {}, "Beacon": {}}})");
  }
  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories((dir.Path() / file).parent_path());
    std::ofstream(dir.Path() / file, std::ios::binary) << text;
  }
  std::vector<std::string> Load(const std::string& text) {
    Runtime runtime;
    Scene& scene = runtime.Scenes().CreateScene("level");
    std::vector<std::string> faults = LoadSceneText(scene, folder, "level.json", text);
    if (!faults.empty()) {
      EXPECT_THAT(scene.RootObjects(), IsEmpty()) << "a refused file leaves no object";
    }
    return faults;
  }

  testing_support::TempDir dir;
  ContentFolder folder{dir.Path()};
};

// Each fixture is an object "A" written on its own line after a first line that opens the file.
std::string SceneText(const std::string& object) { return "{\"objects\": [\n" + object + "\n]}"; }

TEST_F(BadContentTest, EachFaultIsRefusedWithItsNamedMessage) {
  struct Case {
    const char* fault;
    std::string object;
    std::string message;
  };
  const std::string head = "level.json: object \"A\", component Pacer, field ";
  const Case cases[] = {
      {"infinity in a plain number", R"({"name": "A", "components": {"Pacer": {"speed": "Infinity"}}})",
       head + "\"speed\": expected a finite number (\"Infinity\" and \"-Infinity\" are for the tangents of a curve "
              "key, to make a step), found \"Infinity\" (line 2, column 40)"},
      {"minus infinity in a group of settings",
       R"({"name": "A", "components": {"Pacer": {"stop": {"at": "-Infinity"}}}})",
       head + "\"stop.at\": expected a finite number (\"Infinity\" and \"-Infinity\" are for the tangents of a curve "
              "key, to make a step), found \"-Infinity\" (line 2, column 49)"},
      {"infinity as the time of a curve key",
       R"({"name": "A", "components": {"Pacer": {"pace": {"keys": [{"time": "Infinity"}]}}}})",
       head + "\"pace.keys[0].time\": expected a finite number (\"Infinity\" and \"-Infinity\" are for the tangents "
              "of a curve key, to make a step), found \"Infinity\" (line 2, column 59)"},
      {"not a number", R"({"name": "A", "components": {"Pacer": {"speed": "NaN"}}})",
       head + "\"speed\": expected a number, found \"NaN\", which no setting takes (line 2, column 40)"},
      {"an enum number that names no choice", R"({"name": "A", "components": {"Pacer": {"gait": 3}}})",
       head + "\"gait\": expected the number of one of Walk (0), Run (1), Sprint (2), found 3 (line 2, column 40)"},
      {"a negative enum number", R"({"name": "A", "components": {"Pacer": {"gait": -1}}})",
       head + "\"gait\": expected the number of one of Walk (0), Run (1), Sprint (2), found -1 (line 2, column 40)"},
      {"a colour channel above 1", R"({"name": "A", "components": {"Pacer": {"tint": [1, 1.5, 0]}}})",
       head + "\"tint[1]\": expected a colour channel from 0 to 1, found 1.5 (line 2, column 52)"},
      {"a colour channel below 0 in a list item",
       R"({"name": "A", "components": {"Pacer": {"stops": [{"tint": [0, 0, 0, -0.25]}]}}})",
       head + "\"stops[0].tint[3]\": expected a colour channel from 0 to 1, found -0.25 (line 2, column 69)"},
      {"curve keys out of time order",
       R"({"name": "A", "components": {"Pacer": {"pace": {"keys": [{"time": 1}, {"time": 0.5}]}}}})",
       head + "\"pace.keys[1].time\": expected curve keys in time order, found 0.5 after 1 (line 2, column 72)"},
      {"a setting written twice", R"({"name": "A", "components": {"Pacer": {"speed": 1, "speed": 2}}})",
       head + "\"speed\": written twice in one object (line 2, column 40, and line 2, column 52); only the later "
              "would count"},
      {"a component written twice",
       R"({"name": "A", "components": {"Pacer": {}, "Beacon": {}, "Pacer": {"speed": 2}}})",
       "level.json: object \"A\", component Pacer: written twice in one object (line 2, column 30, and line 2, "
       "column 57); only the later would count (a second component of a class is written \"Pacer#2\")"},
      {"an object member written twice", R"({"name": "A", "position": [0, 0, 1], "position": [0, 0, 2]})",
       "level.json: object \"A\", field \"position\": written twice in one object (line 2, column 15, and line 2, "
       "column 38); only the later would count"},
      {"a second component without the first", R"({"name": "A", "components": {"Pacer#2": {}}})",
       "level.json: object \"A\", component Pacer#2: expected \"Pacer\" on this object before it, found 0 of that "
       "class (line 2, column 30)"},
      {"a third component after only the first", R"({"name": "A", "components": {"Pacer": {}, "Pacer#3": {}}})",
       "level.json: object \"A\", component Pacer#3: expected \"Pacer\" to \"Pacer#2\" on this object before it, "
       "found 1 of that class (line 2, column 43)"},
      {"a second component before the first", R"({"name": "A", "components": {"Beacon#2": {}, "Beacon": {}}})",
       "level.json: object \"A\", component Beacon#2: expected \"Beacon\" on this object before it, found 0 of that "
       "class (line 2, column 30)"},
      {"a placement numbering past its prefab's components",
       R"({"prefab": "prefabs/walker.json", "name": "A", "components": {"Pacer#3": {}}})",
       "level.json: object \"A\", component Pacer#3: expected \"Pacer\" to \"Pacer#2\" on this object before it, "
       "found 1 of that class (line 2, column 63)"},
      {"\"enabled\" inside a group of settings",
       R"({"name": "A", "components": {"Pacer": {"stop": {"enabled": false}}}})",
       head + "\"stop.enabled\": \"enabled\" switches a component on or off only at the top of its settings; here it "
              "is not a field (expected one of at, tint) (line 2, column 49)"},
      {"\"enabled\" inside a list item",
       R"({"name": "A", "components": {"Pacer": {"stops": [{"at": 1}, {"enabled": true}]}}})",
       head + "\"stops[1].enabled\": \"enabled\" switches a component on or off only at the top of its settings; "
              "here it is not a field (expected one of at, tint) (line 2, column 62)"},
      {"\"enabled\" inside a curve key",
       R"({"name": "A", "components": {"Pacer": {"pace": {"keys": [{"time": 0, "enabled": false}]}}}})",
       head + "\"pace.keys[0].enabled\": \"enabled\" switches a component on or off only at the top of its "
              "settings; here it is not a field (expected one of time, value, inTangent, outTangent) (line 2, "
              "column 70)"},
      {"a number too large for a double", R"({"name": "A", "components": {"Pacer": {"speed": 1e400}}})",
       "level.json: not JSON: parse error at line 2, column 49: number overflow parsing '1e400'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_THAT(Load(SceneText(c.object)), ElementsAre(c.message));
  }
}

TEST_F(BadContentTest, WhatTheFormatAllowsBesideEachRuleLoads) {
  struct Case {
    const char* what;
    std::string object;
  };
  const Case cases[] = {
      {"step tangents", R"({"name": "A", "components": {"Pacer": {"pace": {"keys": [
         {"time": 0, "value": 1, "outTangent": "Infinity"}, {"time": 1, "value": 2, "inTangent": "-Infinity"}]}}}})"},
      {"keys at one time and in order", R"({"name": "A", "components": {"Pacer": {"pace": {"keys": [
         {"time": 0}, {"time": 0}, {"time": 2}]}}}})"},
      {"an enum by name or number", R"({"name": "A", "components": {"Pacer": {"gait": 2}, "Beacon": {}},
         "children": [{"name": "B", "components": {"Pacer": {"gait": "Run"}}}]})"},
      {"colour channels at both ends", R"({"name": "A", "components": {"Pacer": {"tint": [0, 1, 0.5],
         "stops": [{"tint": [1, 1, 1, 0]}]}}})"},
      {"the enabled flag at the top", R"({"name": "A", "components": {"Pacer": {"enabled": false}}})"},
      {"components numbered in order", R"({"name": "A", "components": {"Beacon": {}, "Beacon#2": {},
         "Pacer": {}, "Beacon#3": {}}})"},
      {"a placement adding the next component", R"({"prefab": "prefabs/walker.json", "name": "A",
         "components": {"Pacer#2": {"speed": 3}, "Pacer": {"speed": 2}}})"},
      {"one name in two objects", R"({"name": "A", "components": {"Pacer": {"stop": {"at": 1}},
         "Beacon": {}}, "children": [{"name": "A", "components": {"Pacer": {"stop": {"at": 2}}}}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THAT(Load(SceneText(c.object)), IsEmpty());
  }
}

TEST_F(BadContentTest, AStepTangentReadFromAFileMakesTheCurveAStep) {
  Runtime runtime;
  Scene& scene = runtime.Scenes().CreateScene("level");
  ASSERT_THAT(LoadSceneText(scene, folder, "level.json", SceneText(R"({"name": "A", "components": {"Pacer": {"pace": {
    "keys": [{"time": 0, "value": 1, "outTangent": "Infinity"}, {"time": 1, "value": 2}]}}}})")),
              IsEmpty());
  const Curve& pace = runtime.Find("A")->GetComponent<Pacer>()->pace;
  EXPECT_FLOAT_EQ(pace.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(pace.Evaluate(1.0f), 2.0f);
}

// What a scene needs of others: `check` and the load path refuse a scene whose components look up a
// class that neither it nor the main scene holds.
TEST_F(BadContentTest, AClassAComponentNeedsMustBeInItsSceneOrTheMainScene) {
  const std::string needsMessage =
      "levels/one.json: object \"Runner/Eyes\", component Seeker: expected a Keeper component on an active object of "
      "this scene or of the main scene (a Seeker reports to it), found none";
  struct Case {
    const char* what;
    const char* main;
    const char* level;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"nowhere",
       R"({"objects": [{"name": "Game"}]})",
       R"({"objects": [{"name": "Runner", "children": [{"name": "Eyes", "components": {"Seeker": {}}},
                                                      {"name": "Ears", "components": {"Seeker": {}}}]}]})",
       {needsMessage}},
      {"in the main scene",
       R"({"objects": [{"name": "Game", "components": {"Keeper": {}}}]})",
       R"({"objects": [{"name": "Runner", "children": [{"name": "Eyes", "components": {"Seeker": {}}}]}]})",
       {}},
      {"in the level itself, switched off (it is created all the same)",
       R"({"objects": [{"name": "Game"}]})",
       R"({"objects": [{"name": "Runner", "children": [
            {"name": "Eyes", "components": {"Seeker": {}, "Keeper": {"enabled": false}}}]}]})",
       {}},
      {"only below an inactive object (its components are not created)",
       R"({"objects": [{"name": "Game", "active": false, "children": [{"name": "Keep", "components": {"Keeper": {}}}]}]})",
       R"({"objects": [{"name": "Runner", "children": [{"name": "Eyes", "components": {"Seeker": {}}}]}]})",
       {needsMessage}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("build.json", R"({"scenes": ["main.json", "levels/one.json"]})");
    Write("main.json", c.main);
    Write("levels/one.json", c.level);
    EXPECT_EQ(CheckBuild(dir.Path()), c.faults);

    // The game's load path: the main scene first, the level beside it.
    Runtime runtime;
    auto entries = MakeBuildEntries(folder);
    ASSERT_TRUE(entries) << entries.Error();
    std::vector<std::string> built;
    for (SceneManager::BuildEntry& entry : entries.Value()) {
      entry.build = [&built, build = std::move(entry.build)](engine::Scene& scene) {
        Status status = build(scene);
        if (!status) built.push_back(status.Error());
        return status;
      };
    }
    runtime.Scenes().SetBuildList(std::move(entries.Value()));
    runtime.Scenes().LoadScene(0);
    engine::Scene& level = runtime.Scenes().LoadScene(1, LoadSceneMode::Additive);
    EXPECT_EQ(built, c.faults);
    EXPECT_EQ(level.RootObjects().empty(), !c.faults.empty()) << "a refused level leaves no object";
  }
}

TEST_F(BadContentTest, TheMainSceneAloneMustMeetItsNeeds) {
  Write("build.json", R"({"scenes": ["main.json", "levels/one.json"]})");
  Write("main.json", R"({"objects": [{"name": "Game", "components": {"Seeker": {}}}]})");
  Write("levels/one.json", R"({"objects": [{"name": "Keep", "components": {"Keeper": {}}}]})");
  EXPECT_THAT(CheckBuild(dir.Path()),
              ElementsAre("main.json: object \"Game\", component Seeker: expected a Keeper component on an active "
                          "object of this scene or of the main scene (a Seeker reports to it), found none"));
}

}  // namespace
