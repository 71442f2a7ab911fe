// Parameters of content files: the derived values put into a file's text, groups of objects placed
// as siblings with the values their placement gives, and the faults of both as one message each.
#include "engine/content/file_parameters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/scene_file.h"
#include "engine/core/runtime.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing_support::TempDir;

namespace {

// Tests parameter values in content files on two levels. The first suite hands a single text and a
// table of values to ApplyParameters and checks the resulting text or the fault. The later ones
// share a fixture that writes small files into a temporary content folder, loads a level's text
// into a scene and then looks at the objects or the messages. Placed files have to be written
// before the load that names them. The last tests also run the pass that puts values in ahead, and
// check that it ends and that the load still reports each fault.
struct TextCase {
  const char* name;
  std::string text;
  ParameterValues values;
  std::string expected;  // the text with the values put in, or a part of the fault's message
  bool fails = false;
};

// GoogleTest prints a case through this operator, so a failure shows its short name instead of the
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.name; }

class ApplyParametersTest : public testing::TestWithParam<TextCase> {};

TEST_P(ApplyParametersTest, PutsInDerivedValuesOrNamesTheFault) {
  const TextCase& c = GetParam();
  // The first argument is only the name that messages carry, which the fault branch checks; the
  // text to work on is passed beside it.
  const Result<std::string> applied = ApplyParameters("a.json", c.text, c.values);
  if (c.fails) {
    ASSERT_FALSE(applied) << applied.Value();
    EXPECT_THAT(applied.Error(), HasSubstr(c.expected));
    EXPECT_THAT(applied.Error(), HasSubstr("a.json"));
  } else {
    ASSERT_TRUE(applied) << applied.Error();
    EXPECT_EQ(applied.Value(), c.expected);
  }
}

// Each value is JSON text as written, so a string brings its own quotes. A bare "= sky " becomes
// "Sky.Dusk" with them, while {sky} inside a longer text takes the characters without them.
const ParameterValues kLevel = {{"z", "110"}, {"n", "3"}, {"sky", "\"Sky.Dusk\""}, {"fog", "[0.5, 0.25, 1]"}};

// With z = 110 and n = 3: (110 + 50) / 2 is 80, 110 + 50 / 2 is 135, -3 * 2 - 1 is -7, and 110 *
// 0.1 + 25 is 36. A number replaces the quotes around its formula too. The division by zero comes
// from n - 3, and its raw string needs the delimiter x because the formula itself holds a
// parenthesis followed by a quote.
INSTANTIATE_TEST_SUITE_P(
    Texts, ApplyParametersTest,
    testing::Values(
        TextCase{"sum", R"([0, 0, "=z + 8"])", kLevel, "[0, 0, 118]"},
        TextCase{"precedence and parentheses", R"(["=(z + 50) / 2", "=z + 50 / 2", "=-n * 2 - 1"])", kLevel,
                 "[80, 135, -7]"},
        TextCase{"fractions keep their digits", R"("=z / 8")", kLevel, "13.75"},
        TextCase{"numbers with exponents", R"("=z * 1e-1 + 2.5E+1")", kLevel, "36"},
        TextCase{"a bare name gives the value as written, of any kind", R"({"a": "=fog", "b": "= sky "})", kLevel,
                 R"({"a": [0.5, 0.25, 1], "b": "Sky.Dusk"})"},
        TextCase{"names inside text", R"("Level {n}/Start of {sky}")", kLevel, R"("Level 3/Start of Sky.Dusk")"},
        TextCase{"braces around anything else stay", R"("{x} {n {} {n}")", kLevel, R"("{x} {n {} 3")"},
        TextCase{"comments and escaped quotes are left alone", "// \"=z\" {n}\n[\"a\\\"=z\", /* \"{n}\" */ 1]", kLevel,
                 "// \"=z\" {n}\n[\"a\\\"=z\", /* \"{n}\" */ 1]"},
        TextCase{"an unknown name", R"("=z + w")", kLevel, "names no parameter \"w\"", true},
        TextCase{"arithmetic on a string", "[\n\"=sky * 2\"]", kLevel, "(line 2) parameter \"sky\"", true},
        TextCase{"division by zero", R"x("=z / (n - 3)")x", kLevel, "divides by zero", true},
        TextCase{"a dangling operator", R"("=z +")", kLevel, "expected a number", true},
        TextCase{"an unclosed parenthesis", R"("=(z + 1")", kLevel, "expected \")\"", true},
        TextCase{"an array inside text", R"("colour {fog}")", kLevel, "not a string or a number", true}));

// ---- groups and prefabs with parameters in a scene ------------------------------------------------

class Spot : public Component {
 public:
  float length = 1;
  std::string label;
  // Given in the files as a path; the tests compare what it resolves to with the address of the
  // expected object.
  Ref<SceneObject> target;
  template <class F>
  void DeclareFields(F& f) {
    f("length", length);
    f("label", label);
    f("target", target);
  }
};

class FileParametersTest : public testing::Test {
 protected:
  // The test files name this component by the key "Spot", so it has to be registered before a test
  // loads its first text.
  void SetUp() override { ENGINE_REGISTER_COMPONENT(Spot); }

  void Write(const std::string& file, const std::string& text) {
    const std::filesystem::path path = content.Path() / file;
    // An output stream makes no folders, and names such as "frame/head.json" need one.
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // a load reads it.
    std::ofstream(path) << text;
  }
  // The level's own text comes from memory under the name "level.json", which its messages then
  // carry; only the files it places are read from the folder. An empty list means that the load
  // found no fault.
  std::vector<std::string> Load(const std::string& text) { return LoadSceneText(scene, folder, "level.json", text); }
  // Keeps the order of the scene's roots, so a test can check where a group's objects were put as
  // well as that they exist.
  std::vector<std::string> RootNames() const {
    std::vector<std::string> names;
    for (const SceneObject* root : scene.RootObjects()) names.push_back(root->Name());
    return names;
  }
  SceneObject& Named(std::string_view path) {
    SceneObject* found = runtime.Find(path);
    // The pointer is dereferenced next, so a wrong path in a test stops here with a message of its
    // own.
    ENGINE_ASSERT(found, "Named(): no such object in the test scene");
    return *found;
  }

  TempDir content;
  // Members are initialised in the order they are declared: the temporary folder must stand above
  // this line, as its path is used here.
  ContentFolder folder{content.Path()};
  Runtime runtime;
  // A reference into the runtime's scenes, so the runtime has to be declared first and to outlive
  // it.
  Scene& scene = runtime.Scenes().CreateScene("Level");
};

// The frame of a level in small: a group before the level's own objects and one after, a prefab
// with a parameter inside the second, every value following from the level's two.
TEST_F(FileParametersTest, GroupsStandAmongTheLevelsObjectsWithValuesDerivedFromItsParameters) {
  // A null default means that the value must come from outside. The level places this group
  // without "with", so n = 2 and end = 140 come from the level's parameters of the same names.
  Write("frame/head.json", R"({"parameters": {"n": null, "end": null},
    "objects": [
      {"name": "Level {n}", "children": [{"name": "Finish", "position": [0, 0, "=end"]}]},
      {"name": "Strip", "components": {"Spot": {"length": "=end + 50", "target": "Level {n}/Finish"}}}]})");
  // The default "plain" must lose to the "given" of the placement. The wall placed here gets no
  // values of its own, so end has to pass through this group to reach it.
  Write("frame/tail.json", R"({"parameters": {"end": null, "label": "plain"},
    "objects": [
      {"name": "Run", "components": {"Spot": {"target": "Course/Gate", "label": "{label}"}}},
      {"prefab": "frame/wall.json"}]})");
  // The default end = 0 would put the wall at 34; the value handed down makes it 140 + 34 = 174.
  // The target "." is the wall itself.
  Write("frame/wall.json", R"({"name": "Wall", "parameters": {"end": 0, "gap": 34},
    "position": [0, 0, "=end + gap"], "components": {"Spot": {"target": "."}}})");
  ASSERT_THAT(Load(R"({"parameters": {"n": 2, "end": 140},
    "objects": [
      {"prefab": "frame/head.json"},
      {"name": "Course", "children": [{"name": "Gate", "position": [0, 0, "=end - 10"]}]},
      {"prefab": "frame/tail.json", "with": {"label": "given"}}]})"),
              IsEmpty());

  // A group adds no parent: its objects become roots at the place of the entry that named it, two
  // before Course and two after.
  EXPECT_THAT(RootNames(), ElementsAre("Level 2", "Strip", "Course", "Run", "Wall"));
  EXPECT_EQ(Named("Level 2/Finish").GetTransform().LocalPosition().z, 140.0f);
  EXPECT_EQ(Named("Course/Gate").GetTransform().LocalPosition().z, 130.0f);
  const Spot& strip = *Named("Strip").GetComponent<Spot>();
  // end + 50 with the level's end of 140.
  EXPECT_EQ(strip.length, 190.0f);
  EXPECT_EQ(strip.target.Get(), &Named("Level 2/Finish"));
  // A group's references are the placing file's paths: the run points into the level's course.
  const Spot& run = *Named("Run").GetComponent<Spot>();
  EXPECT_EQ(run.target.Get(), &Named("Course/Gate"));
  EXPECT_EQ(run.label, "given");
  // The wall's own default gap, the level's finish passed on through the group.
  EXPECT_EQ(Named("Wall").GetTransform().LocalPosition().z, 174.0f);
  EXPECT_EQ(Named("Wall").GetComponent<Spot>()->target.Get(), &Named("Wall"));
}

TEST_F(FileParametersTest, TheSameGroupPlacedWithOtherValuesBuildsEachCopyFromItsOwn) {
  Write("post.json", R"({"parameters": {"x": null}, "objects": [{"name": "Post {x}", "position": ["=x", 0, 0]}]})");
  // The first and third placements give equal values, so a text already worked out for -1.5 may
  // serve twice, but each placement must still yield an object of its own.
  ASSERT_THAT(Load(R"({"objects": [{"prefab": "post.json", "with": {"x": -1.5}},
                                   {"prefab": "post.json", "with": {"x": 1.5}},
                                   {"prefab": "post.json", "with": {"x": -1.5}}]})"),
              IsEmpty());
  EXPECT_THAT(RootNames(), ElementsAre("Post -1.5", "Post 1.5", "Post -1.5"));
  // Index 1 is the middle copy, the one whose neighbours on both sides have the other value.
  EXPECT_EQ(scene.RootObjects()[1]->GetTransform().LocalPosition().x, 1.5f);
}

// One faulty level text and the part of the message by which its fault is recognised.
struct FaultCase {
  const char* name;
  std::string level;
  std::string message;  // a part of the one message
};

std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }

// The fixture already derives from testing::Test, so the parameter comes in through the interface
// class; TestWithParam would bring in a second Test base.
class FileParameterFaultTest : public FileParametersTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(FileParameterFaultTest, IsOneMessageAndLeavesNothing) {
  Write("group.json",
        R"({"parameters": {"end": null, "gap": 8}, "objects": [{"name": "Row", "position": [0, 0, "=end + gap"]}]})");
  Write("plain.json", R"({"name": "Plain"})");
  // An object that is itself nothing but a placement of the group. It lets a case reach a group
  // where a prefab needs a single root object.
  Write("holder.json", R"({"prefab": "group.json"})");
  const FaultCase& c = GetParam();
  const std::vector<std::string> errors = Load(c.level);
  // The exact count matters: a fault in a placed file must not be followed by further messages
  // about objects that were not built because of it.
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_THAT(errors[0], HasSubstr(c.message));
  // The roots are counted after a frame has run, so the check covers what stays in the scene and
  // not just the moment the load returns.
  runtime.Frame(0.0f);
  EXPECT_THAT(RootNames(), IsEmpty());
}

// An object without a name is called by its index, as in "[0]", and a named one by its name. The
// group's gap has a default of 8, so only end is asked for when both are left out. A scene has no
// placement that could supply a value, which is why null is a fault there.
INSTANTIATE_TEST_SUITE_P(
    Faults, FileParameterFaultTest,
    testing::Values(
        FaultCase{"a parameter without a value", R"({"objects": [{"prefab": "group.json"}]})",
                  "level.json: object \"[0]\": expected a value for the parameter \"end\" of \"group.json\""},
        FaultCase{"a value for no parameter",
                  R"({"objects": [{"prefab": "group.json", "with": {"end": 1, "gapp": 2}}]})",
                  "field \"with.gapp\": expected a parameter of \"group.json\" (\"end\", \"gap\"), found \"gapp\""},
        FaultCase{"a group moved like an object",
                  R"({"objects": [{"prefab": "group.json", "with": {"end": 1}, "position": [0, 0, 3]}]})",
                  "field \"position\": a placed group of objects (\"group.json\") has no root"},
        FaultCase{"values for a prefab without parameters",
                  R"({"objects": [{"prefab": "plain.json", "with": {"a": 1}}]})", "\"plain.json\" declares none"},
        FaultCase{"values on an object that places nothing", R"({"objects": [{"name": "A", "with": {"a": 1}}]})",
                  "object \"A\", field \"with\""},
        FaultCase{"a group as the root of a prefab",
                  R"({"parameters": {"end": 1}, "objects": [{"prefab": "holder.json"}]})",
                  "expected a prefab of one object as the root of a prefab, found the group of objects \"group.json\""},
        FaultCase{"a scene's parameter without a default", R"({"parameters": {"end": null}, "objects": []})",
                  "level.json: parameter \"end\": expected a default value"},
        FaultCase{"a broken derived value",
                  R"({"parameters": {"end": 1}, "objects": [{"name": "A", "position": [0, 0, "=end +"]}]})",
                  "level.json: the derived value \"=end +\" (line 1)"},
        FaultCase{"parameters that are not an object", R"({"parameters": [1], "objects": []})",
                  "member \"parameters\": expected an object"}));

// A tool that rewrites a group's own text reads it alone, with 0 where only a placement gives a value.
TEST_F(FileParametersTest, AGroupReadOnItsOwnTakesZeroForWhatOnlyAPlacementGives) {
  const std::string group =
      R"({"parameters": {"end": null, "gap": 8}, "objects": [{"name": "Row", "position": [0, 0, "=end + gap"]}]})";
  ASSERT_THAT(LoadGroupText(scene, folder, "group.json", group), IsEmpty());
  // end counts as 0 and gap keeps its default, so 0 + 8.
  EXPECT_EQ(Named("Row").GetTransform().LocalPosition().z, 8.0f);
}

// Start-up puts the values of every placement in ahead; a level that places itself, leaves a
// value out or names a broken or missing file is still refused by its load, fault by fault.
TEST_F(FileParametersTest, PuttingValuesInAheadEndsAndLeavesEachFaultToTheLoad) {
  // Each copy places two more of itself: walked copy by copy, this would never end.
  Write("loop.json", R"({"parameters": {"x": 1},
    "objects": [{"prefab": "loop.json", "with": {"x": 2}}, {"prefab": "loop.json"}]})");
  // x has no default and the level offers only n, so this placement lacks a value; the next file
  // breaks off in the middle of its array, and "gone.json" is not written at all.
  Write("half.json", R"({"parameters": {"x": null}, "objects": [{"name": "Half {x}"}]})");
  Write("broken.json", R"({"objects": [)");
  const std::string level = R"({"parameters": {"n": 1}, "objects": [
    {"prefab": "loop.json"}, {"prefab": "half.json"}, {"prefab": "broken.json"}, {"prefab": "gone.json"}]})";
  // The pass ahead takes a file name and the load takes text, so the same level is needed both on
  // disk and in memory.
  Write("level.json", level);
  // Nothing is checked here except that the call returns.
  ApplyParametersAhead(folder, "level.json");
  // Four placements give five messages, because the loop file holds two placements of itself and
  // each is refused by its own index.
  EXPECT_THAT(Load(level), ElementsAre(HasSubstr("[0]\", field \"prefab\": expected a prefab that does not contain"),
                                       HasSubstr("[1]\", field \"prefab\": expected a prefab that does not contain"),
                                       HasSubstr("expected a value for the parameter \"x\" of \"half.json\""),
                                       HasSubstr("broken.json: not JSON"), HasSubstr("cannot read \"gone.json\"")));
}

// A prefab that places itself with new values at each turn makes a new document at each turn: the
// walk ahead ends at the file all the same, and the load refuses the placements.
TEST_F(FileParametersTest, PuttingValuesInAheadEndsOnAPrefabThatPlacesItselfWithNewValues) {
  // From n = 1 the two placements give 2 and 3, those give 4, 5, 6 and 7, and so on. No value ever
  // comes twice, so remembering pairs of file and values would not end the walk.
  Write("doubling.json", R"({"parameters": {"n": 1}, "objects": [
    {"prefab": "doubling.json", "with": {"n": "=n * 2"}}, {"prefab": "doubling.json", "with": {"n": "=n * 2 + 1"}}]})");
  const std::string level = R"({"objects": [{"prefab": "doubling.json"}]})";
  Write("level.json", level);
  ApplyParametersAhead(folder, "level.json");
  EXPECT_THAT(Load(level), ElementsAre(HasSubstr("[0]\", field \"prefab\": expected a prefab that does not contain"),
                                       HasSubstr("[1]\", field \"prefab\": expected a prefab that does not contain")));
}

}  // namespace
