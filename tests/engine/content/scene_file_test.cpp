// Scene and prefab files: objects, components and their settings, references, prefabs with
// overrides, the one-message errors, the debug dump and the build list.
#include "engine/content/scene_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/build_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing_support::TempDir;

namespace {

// Shared by the OnCreate() methods below, which append one line per component that wakes. Its
// order is therefore the wake order, and an empty journal means that no Mover or Gate woke. It is
// global, so SetUp() has to clear it between tests.
std::vector<std::string> journal;

// Files may give a lane by name or by number. Numbers count from 0, so 2 means Right, and
// reordering the enumerators changes what such files load.
enum class Lane { Left, Middle, Right };
// These names are what files spell, what a dump writes and what the error for an unknown lane
// lists, in this order.
ENGINE_ENUM_NAMES(Lane, Left, Middle, Right)

class Mover : public Component {
 public:
  // The defaults matter to the tests: a component written as {} must keep speed 1 and steps {7},
  // and a dump must show them.
  float speed = 1;
  Lane lane = Lane::Middle;
  Vector3 offset{0, 0, 0};
  // Not empty on purpose of the check that a file's list replaces the default: [1, 2] must give 1,
  // 2 and not 7, 1, 2.
  std::vector<int> steps{7};
  // One declaration serves both directions, with F as the visitor: loading fills the members by
  // these names, and a dump writes them in this order.
  template <class F>
  void DeclareFields(F& f) {
    f("speed", speed);
    f("lane", lane);
    f("offset", offset);
    f("steps", steps);
  }

 protected:
  // The path is taken at wake time, so it also shows that the owner already hangs under its
  // parent.
  void OnCreate() override { journal.push_back("Mover@" + Owner().Path()); }
};

// Reads its references in OnCreate: they must be set by then.
class Gate : public Component {
 public:
  int percent = 10;
  // A file gives a path for all three kinds of reference. The type of the field decides what is
  // taken from the object found: the object itself, its Mover or its Transform.
  Ref<SceneObject> target;
  Ref<Mover> mover;
  Ref<Transform> anchor;
  // Elements resolve one by one: a null keeps its place as an empty reference, and a fault is
  // reported with its index, as in "points[1]".
  std::vector<Ref<Transform>> points;
  Color tint = Color::White();
  template <class F>
  void DeclareFields(F& f) {
    // The error for an unknown field lists the names in this order, so moving or adding a line
    // here changes the expected message in the table of bad content.
    f("percent", percent);
    f("target", target);
    f("mover", mover);
    f("anchor", anchor);
    f("points", points);
    f("tint", tint);
  }

 protected:
  // Writes "none" for a reference that is not set, so the journal line tells whether the
  // references were filled in before the component woke.
  void OnCreate() override {
    journal.push_back("Gate@" + Owner().Path() + " target=" + (target ? target->Path() : "none") +
                      " mover=" + (mover ? mover->Owner().Path() : "none"));
  }
};

// A setting behind a setter, which counts its calls.
class Counter : public Component {
 public:
  int Limit() const { return limit_; }
  // Files reach limit_ through this setter, so the count below tells how often a load has written
  // the setting.
  void SetLimit(int limit) {
    limit_ = limit;
    ++sets;
  }
  // Stays 0 while nothing has written the limit. A prefab that sets it once must leave exactly 1
  // in each placed copy, however many layers the copy went through.
  int sets = 0;
  template <class F>
  void DeclareFields(F& f) {
    // Declared as a getter and a setter instead of a member, so a write has the setter's side
    // effects. Both lambdas capture this and may run only while the component lives.
    f.Property(
        "limit", [this] { return limit_; }, [this](int v) { SetLimit(v); });
  }

 private:
  int limit_ = 3;
};

// Declares no fields, which gives the other wording of the unknown-field error. Its "enabled"
// setting still works, since that one is not declared by the class.
class Marker : public Component {};

// A setting with a rule, and a reference the component cannot work without.
class Ramp : public Component {
 public:
  // Also the fallback: a width that breaks the rule below is replaced by this 2, not by a value
  // that a prefab had set.
  float width = 2;
  Ref<Transform> exit;
  template <class F>
  void DeclareFields(F& f) {
    // Zero breaks the rule as well as negative numbers do. A broken value is reported and
    // replaced, but does not reject the file.
    f("width", width).Positive();
    // When this is left unset, the build check reports it, while loading neither fails nor logs
    // anything.
    f.Required("exit", exit);
  }
};

// Files use the class names as written here. SetUp() calls this before each test, so repeating a
// registration with the same class and name has to be harmless.
void RegisterTestComponents() {
  ENGINE_REGISTER_COMPONENT(Mover);
  ENGINE_REGISTER_COMPONENT(Gate);
  ENGINE_REGISTER_COMPONENT(Counter);
  ENGINE_REGISTER_COMPONENT(Marker);
  ENGINE_REGISTER_COMPONENT(Ramp);
}

// Gives each test an empty content folder, a runtime and one scene named Level. A test writes the
// files it needs, loads a text and compares the returned errors with what it expects.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestComponents();
    journal.clear();
  }

  void Write(const std::string& file, const std::string& text) {
    // The parent folders are made first because an output stream does not create them. Opening
    // truncates, so writing the same name again replaces the file, and the temporary stream closes
    // at the end of its statement, before a loader can read the file.
    const std::filesystem::path path = content.Path() / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  // An empty result means the text was loaded. The text is passed directly and is not written to
  // disk: "level.json" is just the name that messages show, while prefabs are read from the
  // folder. Without a second argument the fixture's own scene is filled.
  std::vector<std::string> Load(const std::string& text, Scene* into = nullptr) {
    return LoadSceneText(into ? *into : scene, folder, "level.json", text);
  }

  // The order of these members matters: folder is built from content's path and scene from
  // runtime, so each must come after the one it uses. Destruction runs the other way round.
  TempDir content;
  ContentFolder folder{content.Path()};
  Runtime runtime;
  Scene& scene = runtime.Scenes().CreateScene("Level");
};

// The search goes through the runtime, not through the given scene alone. Tests that need an
// object of a second scene take it from that scene's RootObjects() instead.
SceneObject& Named(const Scene& scene, std::string_view path) {
  SceneObject* found = scene.GetRuntime().Find(path);
  // Stops with a message at a mistyped or missing path, since the reference returned below could
  // not stand for "not found".
  ENGINE_ASSERT(found, "Named(): no such object in the test scene");
  return *found;
}

// Covers the settings an object can have in one text: placement, tag, active state, components
// with and without settings, two components of one class, and nested children.
TEST_F(SceneFileTest, BuildsObjectsWithTheirPlacementComponentsAndChildren) {
  const auto errors = Load(R"({
    // Comments are allowed in content files.
    "objects": [
      {"name": "Track", "tag": "Ground", "position": [0, -1, 0], "rotation": [0, 90, 0], "scale": [2, 1, 2],
       "components": {"Mover": {"speed": 4.5, "lane": "Left", "offset": [1, 2, 3], "steps": [1, 2]},
                      "Marker": {"enabled": false}},
       "children": [
         {"name": "Wall", "active": false, "components": {"Mover": {"lane": 2}}},
         {"name": "Floor", "components": {"Mover": {}, "Mover#2": {"speed": 9}}}
       ]},
      {"name": "Empty"}
    ]})");
  // ASSERT and not EXPECT, because the lines below dereference objects and components that a
  // rejected file would not have created.
  ASSERT_THAT(errors, IsEmpty());

  SceneObject& track = Named(scene, "Track");
  EXPECT_EQ(track.Tag(), "Ground");
  EXPECT_EQ(track.GetTransform().LocalPosition(), Vector3(0, -1, 0));
  // The angle is compared with a tolerance, whereas position and scale must come back exactly as
  // written.
  EXPECT_NEAR(track.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(track.GetTransform().LocalScale(), Vector3(2, 1, 2));
  const Mover& mover = *track.GetComponent<Mover>();
  EXPECT_EQ(mover.speed, 4.5f);
  EXPECT_EQ(mover.lane, Lane::Left);
  EXPECT_EQ(mover.offset, Vector3(1, 2, 3));
  EXPECT_THAT(mover.steps, ElementsAre(1, 2));  // a file's list replaces the default
  EXPECT_FALSE(track.GetComponent<Marker>()->IsEnabled());

  // Found through its parent, which also shows that an inactive child is still built and attached.
  SceneObject& wall = track.GetTransform().Find("Wall")->Owner();
  EXPECT_FALSE(wall.ActiveSelf());
  // The file says 2, and counting from 0 that is Right.
  EXPECT_EQ(wall.GetComponent<Mover>()->lane, Lane::Right);
  // "Mover" and "Mover#2" become two components in file order. The first is written as {} and
  // keeps its defaults; the second changes speed alone.
  const auto floorMovers = track.GetTransform().Find("Floor")->Owner().GetComponents<Mover>();
  ASSERT_EQ(floorMovers.size(), 2u);
  EXPECT_EQ(floorMovers[0]->speed, 1.0f);
  EXPECT_THAT(floorMovers[0]->steps, ElementsAre(7));
  EXPECT_EQ(floorMovers[1]->speed, 9.0f);
  EXPECT_EQ(Named(scene, "Empty").Components().size(), 1u);  // the transform alone
  // Components wake in file order once the whole file is built; the inactive wall waits.
  EXPECT_THAT(journal, ElementsAre("Mover@Track", "Mover@Track/Floor", "Mover@Track/Floor"));
}

// Gate comes first in the file and points at Later and its child, which are built after it. Paths
// can therefore be looked up only when all objects stand, and still before OnCreate() runs.
TEST_F(SceneFileTest, ReferencesResolveByPathOnceTheWholeTreeExists) {
  const auto errors = Load(R"({"objects": [
      {"name": "Gate", "components": {"Gate": {"target": "Later/Child", "mover": "Later", "anchor": "Later/Child",
                                               "points": ["Later", null, "Gate"]}}},
      {"name": "Later", "components": {"Mover": {}}, "children": [{"name": "Child"}]},
      {"name": "Unset", "components": {"Gate": {"target": null}}}
    ]})");
  ASSERT_THAT(errors, IsEmpty());
  const Gate& gate = *Named(scene, "Gate").GetComponent<Gate>();
  EXPECT_EQ(gate.target.Get(), &Named(scene, "Later/Child"));
  // The path "Later" names the object; the Mover is picked from it because the field is a
  // Ref<Mover>.
  EXPECT_EQ(gate.mover.Get(), Named(scene, "Later").GetComponent<Mover>());
  EXPECT_EQ(gate.anchor.Get(), &Named(scene, "Later/Child").GetTransform());
  // The null in the middle must not be dropped, or "Gate" would move from index 2 to 1.
  ASSERT_EQ(gate.points.size(), 3u);
  EXPECT_EQ(gate.points[0].Get(), &Named(scene, "Later").GetTransform());
  EXPECT_EQ(gate.points[1], nullptr);
  EXPECT_EQ(gate.points[2].Get(), &Named(scene, "Gate").GetTransform());
  // Contains and not ElementsAre, because the Gate on Unset wakes and writes a line too.
  EXPECT_THAT(journal, ::testing::Contains("Gate@Gate target=Later/Child mover=Later"));
  EXPECT_EQ(Named(scene, "Unset").GetComponent<Gate>()->target, nullptr);
}

TEST_F(SceneFileTest, PrefabPlacedWithOverridesKeepsItsOwnReferencesInsideEachCopy) {
  // Paths inside a prefab start at the prefab's own root: "Visual" is its child and "." the root
  // itself. A scene file would have to write "Track/Gate/Visual" for the same child.
  Write("prefabs/gate.json", R"({"name": "Gate", "components": {
        "Gate": {"percent": 20, "target": "Visual", "mover": ".", "tint": [1, 0, 0]},
        "Mover": {"speed": 2}, "Counter": {"limit": 5}},
      "children": [{"name": "Visual", "position": [0, 1, 0]}]})");
  // A variant: the gate with a smaller step.
  Write("prefabs/small_gate.json", R"({"prefab": "prefabs/gate.json", "name": "Small Gate",
      "components": {"Gate": {"percent": 5}}})");
  // The first placement takes its name from the prefab, the second replaces it, and the third goes
  // through the variant with a path that begins with "./".
  const auto errors = Load(R"({"objects": [
      {"name": "Track", "children": [
        {"prefab": "prefabs/gate.json", "position": [1.5, 0, 40]},
        {"prefab": "prefabs/gate.json", "name": "Gate -20", "position": [-1.5, 0, 60],
         "components": {"Gate": {"percent": -20}, "Marker": {}},
         "children": [{"name": "Sign"}]},
        {"prefab": "./prefabs/small_gate.json"}
      ]}]})");
  ASSERT_THAT(errors, IsEmpty());

  SceneObject& first = Named(scene, "Track/Gate");
  SceneObject& second = Named(scene, "Track/Gate -20");
  SceneObject& small = Named(scene, "Track/Small Gate");
  // The placement's position belongs to the copy's root. The prefab gives its root none, and the
  // two copies must not share one.
  EXPECT_EQ(first.GetTransform().LocalPosition(), Vector3(1.5f, 0, 40));
  EXPECT_EQ(second.GetTransform().LocalPosition(), Vector3(-1.5f, 0, 60));
  // Three layers of percent: the prefab's 20, the placement's -20, and the 5 of the variant that
  // itself builds on the prefab.
  EXPECT_EQ(first.GetComponent<Gate>()->percent, 20);
  EXPECT_EQ(second.GetComponent<Gate>()->percent, -20);
  EXPECT_EQ(small.GetComponent<Gate>()->percent, 5);
  // Only the overridden setting differs; the prefab's others stay.
  EXPECT_EQ(second.GetComponent<Gate>()->tint, Color(1, 0, 0, 1));
  EXPECT_EQ(second.GetComponent<Mover>()->speed, 2.0f);
  // Naming a component the prefab already has changes that one instead of adding a second. Marker,
  // which the prefab lacks, is added, and so is the child Sign.
  EXPECT_EQ(second.GetComponents<Gate>().size(), 1u);
  EXPECT_NE(second.GetComponent<Marker>(), nullptr);
  EXPECT_NE(second.GetTransform().Find("Sign"), nullptr);
  // Each copy must point at its own Visual and its own Mover. Resolving the prefab's paths once
  // and reusing the result would tie all copies to the first.
  for (SceneObject* copy : {&first, &second, &small}) {
    SCOPED_TRACE(copy->Name());
    const Gate& gate = *copy->GetComponent<Gate>();
    EXPECT_EQ(gate.target.Get(), &copy->GetTransform().Find("Visual")->Owner());
    EXPECT_EQ(gate.mover.Get(), copy->GetComponent<Mover>());
    EXPECT_EQ(copy->GetComponent<Counter>()->Limit(), 5);
    // The small gate passes through two prefab files and a placement, and only the innermost sets
    // the limit. The setter must still run just once, not again for each layer.
    EXPECT_EQ(copy->GetComponent<Counter>()->sets, 1);
  }
}

// Parsed prefabs outlive a load (the next level reuses them), so an edit between two loads must
// still be read: the second load sees the new settings, even when the file keeps its size.
TEST_F(SceneFileTest, APrefabEditedBetweenTwoLoadsIsReadAnew) {
  const std::string level = R"({"objects": [{"prefab": "prefabs/gate.json"}]})";
  Write("prefabs/gate.json", R"({"name": "Gate", "components": {"Gate": {"percent": 20}}})");
  ASSERT_THAT(Load(level), IsEmpty());
  EXPECT_EQ(Named(scene, "Gate").GetComponent<Gate>()->percent, 20);

  // 20 and 30 have the same number of digits, so comparing file sizes would miss the edit.
  Write("prefabs/gate.json", R"({"name": "Gate", "components": {"Gate": {"percent": 30}}})");
  // The first scene stays in the runtime with its own Gate, so the new one is read through the
  // roots of the new scene.
  Scene& next = runtime.Scenes().CreateScene("Next");
  ASSERT_THAT(Load(level, &next), IsEmpty());
  ASSERT_EQ(next.RootObjects().size(), 1u);
  EXPECT_EQ(next.RootObjects()[0]->GetComponent<Gate>()->percent, 30);
}

// Each fault comes back as exactly one message, and nothing of the file is left in the scene.
TEST_F(SceneFileTest, EveryKindOfBadContentIsRejectedWithOneMessage) {
  // Each of these two prefabs places the other. The fault is reported where the circle closes, at
  // the nameless child "B/[0]" of b.json, with the whole chain of files.
  Write("prefabs/a.json", R"({"name": "A", "children": [{"prefab": "prefabs/b.json"}]})");
  Write("prefabs/b.json", R"({"name": "B", "children": [{"prefab": "prefabs/a.json"}]})");
  // The text stops after 18 characters, so the parse error is expected at column 19, one past the
  // end.
  Write("prefabs/broken.json", R"({"name": "Broken",)");
  // One of the cases places this prefab twice and still expects a single message, as the fault
  // lies in the prefab and not in its placements.
  Write("prefabs/bad_field.json", R"({"name": "Bad", "components": {"Gate": {"percent": "high"}}})");
  // Builds the nest from the inside out: N0 is the innermost, and each pass wraps one more parent
  // around it. With a limit of 32 the last parent is N32, which makes 33 levels, one too many.
  std::string deep = R"({"name": "N0"})";
  for (int i = 1; i <= kMaxObjectNesting; ++i)
    deep = R"({"name": "N)" + std::to_string(i) + R"(", "children": [)" + deep + "]}";

  struct Case {
    std::string text;
    std::string message;
  };
  // A valid object placed before the faulty one. If objects were kept or woken before the whole
  // file had been accepted, this one would show up in the scene or in the journal. It ends with a
  // comma so that the next object can follow directly.
  const std::string ok = R"({"name": "Fine", "components": {"Mover": {}}}, )";
  // Messages give the file, the object's path and, where it applies, the component and field. An
  // object without a name appears as its index in brackets, so after the valid one it is "[1]".
  // The 4294967296 is 2^32, which would wrap to 0 in a 32-bit integer, so the range has to be
  // checked before the value is narrowed.
  const std::vector<Case> cases = {
      {R"({"objects": [)", "level.json: not JSON: parse error at line 1, column 14"},
      {R"([])", R"(level.json: expected an object whose "objects" member is an array of objects, found an array)"},
      {R"({"objects": [], "lights": 1})",
       R"(level.json: unknown member "lights" (expected "parameters" or "objects"))"},
      {R"({"objects": [)" + ok + R"({"name": "Track", "children": [{"name": "G", "components": {"Gat": {}}}]}]})",
       R"(level.json: object "Track/G", component Gat: expected a registered component type, found "Gat")"},
      {R"({"objects": [{"name": "G", "components": {"Gate": {"percnt": 5}}}]})",
       R"(level.json: object "G", component Gate, field "percnt": unknown field (expected one of percent, target, )"
       R"(mover, anchor, points, tint))"},
      {R"({"objects": [{"name": "G", "components": {"Marker": {"size": 5}}}]})",
       R"(level.json: object "G", component Marker, field "size": unknown field (this class declares no fields))"},
      {R"({"objects": [{"name": "G", "components": {"Gate": {"percent": 2.5}}}]})",
       R"(level.json: object "G", component Gate, field "percent": expected an integer, found a number)"},
      {R"({"objects": [{"name": "G", "components": {"Gate": {"percent": 4294967296}}}]})",
       R"(level.json: object "G", component Gate, field "percent": expected an integer from -2147483648 to )"
       R"(2147483647, found 4294967296)"},
      {R"({"objects": [{"name": "G", "components": {"Mover": {"lane": "Up"}}}]})",
       R"(level.json: object "G", component Mover, field "lane": expected one of Left, Middle, Right (or its )"
       R"(number), found "Up")"},
      {R"({"objects": [{"name": "G", "components": {"Gate": {"points": ["G", "G/Nope"]}}}]})",
       R"(level.json: object "G", component Gate, field "points[1]": expected the path of an object in this )"
       R"(scene, found "G/Nope", which names none)"},
      {R"({"objects": [{"name": "G", "components": {"Gate": {"mover": "G"}}}]})",
       R"(level.json: object "G", component Gate, field "mover": expected an object with a Mover component, )"
       R"(found "G" without one)"},
      {R"({"objects": [{"name": "G", "components": {"Gate": {"target": 3}}}]})",
       R"(level.json: object "G", component Gate, field "target": expected a path to an object of this scene )"
       R"((or null), found an integer)"},
      {R"({"objects": [{"name": "G", "components": {"Gate": {"enabled": "no"}}}]})",
       R"(level.json: object "G", component Gate, field "enabled": expected a boolean, found a string)"},
      {R"({"objects": [{"name": "G", "components": {"Gate": []}}]})",
       R"(level.json: object "G", component Gate: expected an object of settings, found an array)"},
      {R"({"objects": [{"name": "G", "components": {"Gate#0": {}}}]})",
       R"(level.json: object "G", component Gate#0: expected a component code name, with #2, #3... for )"
       R"(further components of one class)"},
      {R"({"objects": [{"name": "G", "components": [{"Gate": {}}]}]})",
       R"(level.json: object "G", field "components": expected an object of component settings by code name, )"
       R"(found an array)"},
      {R"({"objects": [{"name": "G", "postion": [0, 0, 1]}]})",
       R"(level.json: object "G", field "postion": unknown field (expected one of name, prefab, tag, active, )"
       R"(position, rotation, scale, components, children, with))"},
      {R"({"objects": [{"name": "G", "position": [0, 1]}]})",
       R"(level.json: object "G", field "position": expected an array of 3 numbers, found an array)"},
      {R"({"objects": [{"name": "G", "children": {}}]})",
       R"(level.json: object "G", field "children": expected an array of objects, found an object)"},
      {R"({"objects": [)" + ok + R"({"tag": "Wall"}]})",
       R"(level.json: object "[1]": expected a "name" (every object that does not place a prefab has one))"},
      {R"({"objects": [{"name": 7}]})",
       R"(level.json: object "[0]", field "name": expected a string, found an integer)"},
      {R"({"objects": [3]})", R"(level.json: object "[0]": expected an object, found an integer)"},
      {R"({"objects": [{"prefab": "prefabs/a.json"}]})",
       R"(prefabs/b.json: object "B/[0]", field "prefab": expected a prefab that does not contain itself, )"
       R"(found the cycle prefabs/a.json -> prefabs/b.json -> prefabs/a.json)"},
      {R"({"objects": [{"prefab": "prefabs/missing.json"}]})",
       R"(level.json: object "[0]", field "prefab": cannot read "prefabs/missing.json": no such file in the )"
       R"(content folder)"},
      {R"({"objects": [{"prefab": "../outside.json"}]})",
       R"(level.json: object "[0]", field "prefab": expected a relative path inside the content folder, found )"
       R"("../outside.json")"},
      {R"({"objects": [{"prefab": "prefabs/../../outside.json"}]})",
       R"(level.json: object "[0]", field "prefab": expected a relative path inside the content folder, found )"
       R"("prefabs/../../outside.json")"},
      {R"({"objects": [{"prefab": "/etc/passwd"}]})",
       R"(level.json: object "[0]", field "prefab": expected a relative path inside the content folder, found )"
       R"("/etc/passwd")"},
      {R"({"objects": [{"prefab": "prefabs/broken.json"}]})",
       "prefabs/broken.json: not JSON: parse error at line 1, column 19"},
      {R"({"objects": [{"prefab": "prefabs/bad_field.json"}, {"prefab": "prefabs/bad_field.json"}]})",
       R"(prefabs/bad_field.json: object "Bad", component Gate, field "percent": expected an integer, found a )"
       R"(string)"},
      {R"({"objects": [)" + deep + "]}",
       R"(level.json: object "N32/N31/N30/N29/N28/N27/N26/N25/N24/N23/N22/N21/N20/N19/N18/N17/N16/N15/N14/N13/)"
       R"(N12/N11/N10/N9/N8/N7/N6/N5/N4/N3/N2/N1/N0": expected objects nested at most 32 levels deep (children )"
       R"(and prefabs together), found deeper)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new runtime for each case, so that nothing a case might leave behind can hide or cause a
    // failure in the next.
    Runtime scratch;
    Scene& target = scratch.Scenes().CreateScene("Level");
    const auto errors = Load(c.text, &target);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    // For parse errors the position is compared but not the parser's reason after it; the other
    // messages must match to the last character.
    if (c.message.find("not JSON") != std::string::npos) {
      EXPECT_THAT(errors[0], ::testing::StartsWith(c.message));
    } else {
      EXPECT_EQ(errors[0], c.message);
    }
    // The scene must be as empty as before the load, including the objects that came before the
    // fault.
    EXPECT_THAT(target.RootObjects(), IsEmpty());
    EXPECT_THAT(journal, IsEmpty());  // nothing of a rejected file wakes
  }
}

TEST_F(SceneFileTest, PrefabsThatMultiplyWithoutBoundAreStoppedAtTheObjectLimit) {
  // Each level places the next ten times: 10^8 objects, far below the nesting limit.
  for (int level = 0; level < 8; ++level) {
    // File p0 places p1 ten times, p1 places p2 ten times, and so on. The comma goes before every
    // entry but the first, as JSON allows none at the end.
    std::string children;
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? "," : "") + R"({"prefab": "prefabs/p)" + std::to_string(level + 1) + R"(.json"})";
    Write("prefabs/p" + std::to_string(level) + ".json",
          R"({"name": "P)" + std::to_string(level) + R"(", "children": [)" + children + "]}");
  }
  // The leaf ends the chain at nine levels, so neither the cycle check nor the nesting limit can
  // be what stops the load.
  Write("prefabs/p8.json", R"({"name": "Leaf"})");
  const std::vector<std::string> errors = Load(R"({"objects": [{"prefab": "prefabs/p0.json"}]})");
  ASSERT_EQ(errors.size(), 1u);
  // Down to p4 the tree has 11111 objects and down to p5 it has 111111, so the limit of 100000 is
  // passed long before the 10^8 leaves could be built.
  EXPECT_THAT(errors[0], HasSubstr("expected at most 100000 objects in one scene"));
  EXPECT_THAT(scene.RootObjects(), IsEmpty());
}

TEST_F(SceneFileTest, LinksInsideTheFolderCannotLeadOutOfIt) {
  TempDir outside;
  // The target exists and is a valid prefab, so the load can fail only because of where the file
  // lies.
  std::ofstream(outside.Path() / "secret.json") << R"({"name": "Secret"})";
  std::filesystem::create_directories(content.Path() / "prefabs");
  // "prefabs/link.json" has no ".." and looks like a path inside the folder. Checking its spelling
  // is not enough; the link has to be followed before the decision.
  std::filesystem::create_symlink(outside.Path() / "secret.json", content.Path() / "prefabs/link.json");
  EXPECT_THAT(Load(R"({"objects": [{"prefab": "prefabs/link.json"}]})"),
              ElementsAre(R"(level.json: object "[0]", field "prefab": cannot read "prefabs/link.json": expected a )"
                          R"(relative path inside the content folder)"));
}

// The scene mixes plain settings, a disabled component, a setting behind a setter, a placed prefab
// and references, so that the dump has to write each of these kinds.
TEST_F(SceneFileTest, DumpWritesEveryDeclaredSettingAndLoadsBackToTheSameDump) {
  Write("prefabs/gate.json", R"({"name": "Gate", "components": {"Gate": {"target": "Visual", "mover": "."},
      "Mover": {}}, "children": [{"name": "Visual"}]})");
  // The override of points is written in the scene file, so its path starts at the scene's root,
  // unlike the "Visual" inside the prefab.
  ASSERT_THAT(Load(R"({"objects": [
      {"name": "Track", "tag": "Ground", "active": false, "position": [0, 0.5, 0], "rotation": [0, 90, 0],
       "components": {"Mover": {"speed": 0.1, "lane": "Right"}, "Marker": {"enabled": false},
                      "Counter": {"limit": 9}},
       "children": [{"prefab": "prefabs/gate.json", "position": [1, 0, 40],
                     "components": {"Gate": {"points": ["Track/Gate/Visual", null]}}}]}]})"),
              IsEmpty());
  const std::string dump = DumpScene(scene);
  EXPECT_THAT(dump, HasSubstr(R"("rotation": [0, 90, 0],)"));
  // Settings at their default, such as offset and steps, are written too. The speed is a float,
  // yet it must come out as 0.1 and not with the extra digits of its nearest binary value. The
  // comparison includes line breaks and indentation.
  EXPECT_THAT(dump, HasSubstr(R"("Mover": {
          "speed": 0.1,
          "lane": "Right",
          "offset": [0, 0, 0],
          "steps": [7]
        },
        "Marker": {
          "enabled": false
        },)"));
  // The prefab said "Visual"; the dump gives the full path from the scene's root.
  EXPECT_THAT(dump, HasSubstr(R"("target": "Track/Gate/Visual")"));
  EXPECT_THAT(dump, HasSubstr(R"("points": ["Track/Gate/Visual", null])"));

  // The original scene stays loaded with the same paths. Equal dumps show that nothing written was
  // lost on the way back, while the checks above make sure that the settings were written at all.
  Scene& again = runtime.Scenes().CreateScene("Again");
  ASSERT_THAT(LoadSceneText(again, folder, "dump.json", dump), IsEmpty()) << dump;
  EXPECT_EQ(DumpScene(again), dump);
}

TEST_F(SceneFileTest, BuildListDrivesTheSceneManagerAndTheCheck) {
  // The "./" in the second path must not reach the scene's name, which is expected to be plain
  // "level_1".
  Write("build.json", R"({"scenes": ["main.json", "levels/./level_1.json", "levels/level_2.json"]})");
  Write("main.json", R"({"objects": [{"name": "Game", "components": {"Mover": {}}}]})");
  Write("levels/level_1.json", R"({"objects": [{"name": "Track", "components": {"Gate": {"target": "Track"}}}]})");
  // Two faults of different kinds in one file, to see that the check reports both instead of
  // stopping at the first.
  Write("levels/level_2.json", R"({"objects": [{"name": "Track", "components": {"Gate": {"target": "Nope"}}},
      {"name": "Wall", "components": {"Wal": {}}}]})");

  Result<std::vector<SceneManager::BuildEntry>> entries = MakeBuildEntries(folder);
  ASSERT_TRUE(entries) << entries.Error();
  ASSERT_EQ(entries.Value().size(), 3u);
  EXPECT_EQ(entries.Value()[1].name, "level_1");
  // The entries are moved into the scene manager, so entries must not be read after this line.
  runtime.Scenes().SetBuildList(std::move(entries.Value()));
  // Index 1 is the second entry of the build list, levels/level_1.json.
  Scene& level = runtime.Scenes().LoadScene(1, LoadSceneMode::Additive);
  ASSERT_EQ(level.RootObjects().size(), 1u);
  EXPECT_EQ(level.RootObjects()[0]->GetComponent<Gate>()->target.Get(), level.RootObjects()[0]);

  // Loading level_1 has just woken its Gate. Without this the check at the end could not tell that
  // line from one caused by CheckBuild().
  journal.clear();
  // Wall comes after Track in the file but is reported first: class names are checked while the
  // objects are built, and paths only when the tree is complete. The other two scenes add no
  // message.
  EXPECT_THAT(CheckBuild(content.Path()),
              ElementsAre(R"(levels/level_2.json: object "Wall", component Wal: expected a registered component )"
                          R"(type, found "Wal")",
                          R"(levels/level_2.json: object "Track", component Gate, field "target": expected the path )"
                          R"(of an object in this scene, found "Nope", which names none)"));
  EXPECT_THAT(journal, IsEmpty());  // checking wakes no component
}

TEST_F(SceneFileTest, BadBuildListsAreOneMessage) {
  // The row with nullptr stands for a folder without a build list and has to stay first, because
  // the rows share one folder and each later one overwrites build.json.
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "build.json: cannot read the build list: no such file in the content folder"},
      {R"({"scenes": []})", "build.json: expected at least one scene (the main scene)"},
      {R"({"scenes": ["main.json", 3]})", R"(build.json: field "scenes[1]": expected a string, found an integer)"},
      {R"({"scenes": ["../main.json"]})",
       R"(build.json: field "scenes[0]": expected a relative path inside the content folder, found "../main.json")"},
      {R"({"levels": ["main.json"]})", R"(build.json: expected an object with a "scenes" array)"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(message);
    if (text) Write("build.json", text);
    // Exactly one message per list, even though main.json is not in the folder either: a list that
    // cannot be used stops the check before any scene is opened.
    EXPECT_THAT(CheckBuild(content.Path()), ElementsAre(message));
  }
}

TEST_F(SceneFileTest, ABrokenValueLoadsAsItsDefaultAndTheCheckNamesItAlike) {
  // The prefab sets a valid width of 3, which differs from the class default of 2, so the tests
  // below can tell which of the two a broken override falls back to.
  Write("prefabs/ramp.json", R"({"name": "Ramp", "components": {"Ramp": {"width": 3, "exit": "."}}})");
  const std::string level = R"({"objects": [{"name": "Track", "children": [
      {"name": "Gate", "components": {"Ramp": {"width": -1, "exit": "Track"}}},
      {"prefab": "prefabs/ramp.json", "components": {"Ramp": {"width": 0}}},
      {"prefab": "prefabs/ramp.json", "name": "Kept"}]}]})";

  // Has to exist before the load, as the broken values are logged while loading.
  LogCapture log;
  ASSERT_THAT(Load(level), IsEmpty()) << "a broken value does not reject the file";
  // Back to the member initialiser, also where the prefab had set another value.
  EXPECT_EQ(Named(scene, "Track/Gate").GetComponent<Ramp>()->width, 2);
  EXPECT_EQ(Named(scene, "Track/Ramp").GetComponent<Ramp>()->width, 2);
  // The third ramp comes from the same prefab as the one with the broken override and must keep
  // the prefab's 3: a fault in one copy does not touch another.
  EXPECT_EQ(Named(scene, "Track/Kept").GetComponent<Ramp>()->width, 3);
  std::vector<std::string> logged;
  // Context and text are joined so that one comparison covers both. The object's path appears
  // twice because the text begins with it as well.
  for (const LogEntry& entry : log.Entries()) logged.push_back(entry.context + " | " + entry.text);
  EXPECT_THAT(logged, ElementsAre("Track/Gate | Track/Gate: Ramp.width must be a positive number (got -1), using 2",
                                  "Track/Ramp | Track/Ramp: Ramp.width must be a positive number (got 0), using 2"));

  // The check reads scenes from disk by way of the build list, so the level that was passed as
  // text above is now written as a file.
  Write("build.json", R"({"scenes": ["levels/level_1.json"]})");
  Write("levels/level_1.json", level);
  // Drops the two entries of the load, so that the last expectation is about the check alone.
  log.Clear();
  // The wording is the same as in the log, with the scene file's name in front, since a build has
  // several scenes.
  EXPECT_THAT(CheckBuild(content.Path()),
              ElementsAre("levels/level_1.json: Track/Gate: Ramp.width must be a positive number (got -1), using 2",
                          "levels/level_1.json: Track/Ramp: Ramp.width must be a positive number (got 0), using 2"));
  EXPECT_THAT(log.Entries(), IsEmpty()) << "the check reports, it does not log";
}

TEST_F(SceneFileTest, TheCheckNamesEveryRequiredReferenceAFileLeavesUnset) {
  Write("prefabs/ramp.json", R"({"name": "Ramp", "components": {"Ramp": {}}})");
  // An explicit null counts as unset, just like a missing entry. On Gate the second Ramp is set,
  // so the object is named once. The prefab itself leaves exit open, which is fine as long as the
  // placement fills it.
  const std::string level = R"({"objects": [
      {"name": "Track", "children": [
        {"name": "Exit"},
        {"prefab": "prefabs/ramp.json", "name": "Set", "components": {"Ramp": {"exit": "Track/Exit"}}},
        {"prefab": "prefabs/ramp.json", "name": "Unset"},
        {"name": "Gate", "components": {"Ramp": {"exit": null}, "Ramp#2": {"exit": "Track"}}}]}]})";
  Write("build.json", R"({"scenes": ["main.json", "levels/level_1.json"]})");
  // The main scene sets its reference, to its own object, and so must add nothing to the list.
  Write("main.json", R"({"objects": [{"name": "Game", "components": {"Ramp": {"exit": "Game"}}}]})");
  Write("levels/level_1.json", level);

  EXPECT_THAT(CheckBuild(content.Path()), ElementsAre("levels/level_1.json: Track/Unset: Ramp.exit is not set",
                                                      "levels/level_1.json: Track/Gate: Ramp.exit is not set"));
  // Loading leaves the report to the component, which names the reference when it needs it.
  LogCapture log;
  EXPECT_THAT(Load(level), IsEmpty());
  EXPECT_THAT(log.Entries(), IsEmpty());
}

// A development tool cut from a build: its objects vanish with everything under them, wherever they
// sit and however they are placed, and neither loading nor the check calls that a fault.
TEST_F(SceneFileTest, ObjectsNamingAClassLeftOutOfTheBuildAreSkippedWithTheirChildren) {
  // The settings of DevConsole cannot be checked, as there is no class to compare them with. The
  // Mover below it is known, but must vanish with its parent.
  Write("prefabs/console.json", R"({"name": "Console", "components": {"DevConsole": {"code": "101"}},
      "children": [{"name": "Tap Area", "components": {"Mover": {}}}]})");
  // Covers an object written out in place, a prefab placed under a parent and a prefab placed at
  // the root. Panel refers to the skipped Console; since Panel is skipped as well, its path must
  // not be reported as missing.
  const std::string level = R"({"objects": [
      {"name": "Canvas", "components": {"Gate": {"target": "Canvas/Label"}}, "children": [
        {"name": "Label"},
        {"name": "Console", "components": {"Mover": {}, "DevConsole": {"anything": [1, 2]}},
         "children": [{"name": "Panel", "components": {"Gate": {"target": "Canvas/Console"}}}]},
        {"prefab": "prefabs/console.json", "name": "Placed Console", "components": {"DevConsole": {}}},
        {"name": "After"}]},
      {"prefab": "prefabs/console.json"}]})";
  // A registry of its own, because the tests that call Load() use the default one, and the
  // LeaveOut() below would otherwise change it for them.
  ComponentRegistry shipped;
  RegisterComponent<Mover>("Mover", shipped);
  RegisterComponent<Gate>("Gate", shipped);
  shipped.LeaveOut("DevConsole");

  EXPECT_THAT(LoadSceneText(scene, folder, "level.json", level, shipped), IsEmpty());
  SceneObject& canvas = Named(scene, "Canvas");
  std::vector<std::string> children;
  // Collects the direct children in order. After stands behind the two skipped objects, so its
  // presence shows that skipping does not end the list.
  for (const Transform* child : canvas.GetTransform().Children()) children.push_back(child->Owner().Name());
  EXPECT_THAT(children, ElementsAre("Label", "After"));
  // Canvas alone: the prefab placed at the root is gone as well.
  EXPECT_EQ(scene.RootObjects().size(), 1u);
  EXPECT_EQ(canvas.GetComponent<Gate>()->target.Get(), &Named(scene, "Canvas/Label"));
  // The exact list shows that neither the Mover beside DevConsole nor those inside the prefab
  // woke. The file sets no mover on Canvas, hence "none".
  EXPECT_THAT(journal, ElementsAre("Gate@Canvas target=Canvas/Label mover=none"));

  // CheckSceneFile() takes a file name, so the level is written to the folder first, and it gets a
  // scene apart from the one loaded above.
  Scene& checked = runtime.Scenes().CreateScene("Checked");
  Write("level.json", level);
  EXPECT_THAT(CheckSceneFile(checked, folder, "level.json", shipped), IsEmpty());

  // Without the declaration the same file names a class this registry does not know.
  ComponentRegistry unaware;
  RegisterComponent<Mover>("Mover", unaware);
  RegisterComponent<Gate>("Gate", unaware);
  Scene& rejected = runtime.Scenes().CreateScene("Rejected");
  // Contains, since the class is named in several places and the result may hold more than one
  // message.
  EXPECT_THAT(LoadSceneText(rejected, folder, "level.json", level, unaware),
              ::testing::Contains(HasSubstr("expected a registered component type, found \"DevConsole\"")));
}

}  // namespace
