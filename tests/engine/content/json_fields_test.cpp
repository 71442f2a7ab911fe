// JSON text of declared fields: the exact compact form, declaration order, and the lenient reader
// that fills a default tree in place.
#include "engine/content/json_fields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/curve.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A leaf that is read and written through a property, as observable stored values are; it counts
// the setter calls that change the value.
template <class T>
class Stored {
 public:
  Stored() = default;
  // The starting value is not counted as a change, so a record whose default is true still begins
  // with changes at 0.
  explicit Stored(T initial) : value_(std::move(initial)) {}
  const T& Value() const { return value_; }
  void Value(T v) {
    // A value equal to the present one returns before the counter, so changes tells how often the
    // value became different, not how often the setter was called.
    if (v == value_) return;
    value_ = std::move(v);
    ++changes;
  }
  template <class F>
  void DeclareFields(F& f) {
    // In the text a stored value is an object with the one member "Value". Both functions capture
    // this, so they may be used only while the object lives. The getter hands out a copy, which
    // leaves the setter as the way to alter the value.
    f.Property(
        "Value", [this] { return value_; }, [this](T v) { Value(std::move(v)); });
  }
  int changes = 0;

 private:
  T value_{};
};

struct Game {
  Stored<int> Level;
  Stored<int> Coins;
  Stored<bool> TutorialShown;
  template <class F>
  void DeclareFields(F& f) {
    f("Level", Level);
    f("Coins", Coins);
    f("TutorialShown", TutorialShown);
  }
};

struct Settings {
  // Both defaults are true, so a reader that cleared a record before filling it would show up as
  // false here.
  Stored<bool> SoundEnabled{true};
  Stored<bool> VibrationEnabled{true};
  template <class F>
  void DeclareFields(F& f) {
    f("SoundEnabled", SoundEnabled);
    f("VibrationEnabled", VibrationEnabled);
  }
};

struct Tutorial {
  Stored<std::vector<int>> Passed;
  template <class F>
  void DeclareFields(F& f) {
    f("Passed", Passed);
  }
};

struct SaveTree {
  Game game;
  Settings settings;
  Tutorial tutorial;
  template <class F>
  void DeclareFields(F& f) {
    // The names in the text are those given here and not the C++ members: tutorial is written as
    // "TutorialData".
    f("Game", game);
    f("Settings", settings);
    f("TutorialData", tutorial);
  }
};

// Serves twice: as the exact output for a new tree, and as proof that a refused read has left a
// tree untouched.
constexpr const char* kDefaultSaveText =
    R"({"Game":{"Level":{"Value":0},"Coins":{"Value":0},"TutorialShown":{"Value":false}},)"
    R"("Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}},)"
    R"("TutorialData":{"Passed":{"Value":[]}}})";

TEST(JsonFieldsWrite, DefaultTreeGivesTheExactCompactText) { EXPECT_EQ(ToJsonText(SaveTree{}), kDefaultSaveText); }

TEST(JsonFieldsWrite, ChangedTreeReadsBackToTheSameText) {
  SaveTree tree;
  tree.game.Level.Value(4);
  // The smallest int. It is written as a subtraction because 2147483648 does not fit an int, so
  // the plain negative literal would have a wider type.
  tree.game.Coins.Value(-2147483647 - 1);
  tree.settings.SoundEnabled.Value(false);
  // Unsorted and with a repeated number, so that sorting or dropping duplicates would change the
  // text.
  tree.tutorial.Passed.Value({3, 1, 1});
  const std::string text = ToJsonText(tree);
  EXPECT_EQ(text, R"({"Game":{"Level":{"Value":4},"Coins":{"Value":-2147483648},"TutorialShown":{"Value":false}},)"
                  R"("Settings":{"SoundEnabled":{"Value":false},"VibrationEnabled":{"Value":true}},)"
                  R"("TutorialData":{"Passed":{"Value":[3,1,1]}}})");

  SaveTree copy;
  const ReadReport report = ReadJsonText(text, copy);
  EXPECT_TRUE(report.Ok()) << ::testing::PrintToString(report.problems);
  // Comparing the texts covers each declared field at once, with no need for an equality operator
  // on the tree.
  EXPECT_EQ(ToJsonText(copy), text);
}

TEST(JsonFieldsRead, PartialTextFillsOnlyWhatItHolds) {
  SaveTree tree;
  // 7.5 stands where an object belongs, and the message calls it a number; a whole number there
  // would be called an integer.
  const ReadReport report = ReadJsonText(R"({"Game":{"Coins":{"Value":50}},"Extra":{"Value":1},"Settings":7.5})", tree);
  // An unknown member is ignored; a record of the wrong type keeps its defaults and is reported.
  EXPECT_TRUE(report.parsed);
  EXPECT_THAT(report.problems, ElementsAre("Settings: expected an object, found a number"));
  EXPECT_EQ(tree.game.Coins.Value(), 50);
  EXPECT_EQ(tree.game.Coins.changes, 1);  // through the setter
  // Level is absent from the text, so its value must not change. Coins, its neighbour in the same
  // object, shows that the record itself was read.
  EXPECT_EQ(tree.game.Level.changes, 0);
  EXPECT_TRUE(tree.settings.SoundEnabled.Value());
  EXPECT_THAT(tree.tutorial.Passed.Value(), IsEmpty());
}

TEST(JsonFieldsRead, MembersThatDoNotFitKeepTheirDefaultsAndNameTheirPath) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // The path joins member names with dots and gives array items in brackets. 2147483648 still fits
  // 64 bits, so it is an integer out of range and the message names the limits;
  // 18446744073709551616 is 2 to the power of 64 and counts only as a number. One bad item refuses
  // a whole list of integers: [1,"2",3] does not leave 1 and 3 behind.
  const Case cases[] = {
      {R"({"Game":{"Coins":{"Value":"50"}}})", "Game.Coins.Value: expected an integer, found a string"},
      {R"({"Game":{"Coins":{"Value":null}}})", "Game.Coins.Value: expected an integer, found null"},
      {R"({"Game":{"Coins":{"Value":2.5}}})", "Game.Coins.Value: expected an integer, found a number"},
      {R"({"Game":{"Coins":{"Value":2147483648}}})",
       "Game.Coins.Value: expected an integer from -2147483648 to 2147483647, found 2147483648"},
      {R"({"Game":{"Coins":{"Value":-2147483649}}})",
       "Game.Coins.Value: expected an integer from -2147483648 to 2147483647, found -2147483649"},
      {R"({"Game":{"Coins":{"Value":18446744073709551616}}})", "Game.Coins.Value: expected an integer, found a number"},
      {R"({"Game":{"Coins":null}})", "Game.Coins: expected an object, found null"},
      {R"({"Game":{"TutorialShown":{"Value":1}}})", "Game.TutorialShown.Value: expected a boolean, found an integer"},
      {R"({"TutorialData":{"Passed":{"Value":[1,"2",3]}}})",
       "TutorialData.Passed.Value[1]: expected an integer, found a string"},
      {R"({"TutorialData":{"Passed":{"Value":{}}}})", "TutorialData.Passed.Value: expected an array, found an object"},
      {R"([1,2])", "top level: expected an object, found an array"},
      {R"(null)", "top level: expected an object, found null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SaveTree tree;
    const ReadReport report = ReadJsonText(c.text, tree);
    // These texts are valid JSON that does not fit the tree, so parsed stays true while problems
    // is filled.
    EXPECT_TRUE(report.parsed);
    EXPECT_THAT(report.problems, ElementsAre(c.problem));
    EXPECT_EQ(ToJsonText(tree), kDefaultSaveText);
    // The counters only go up, so a sum of 0 means that none of the three changed, even for a
    // moment.
    EXPECT_EQ(tree.game.Coins.changes + tree.tutorial.Passed.changes + tree.game.TutorialShown.changes, 0);
  }
}

TEST(JsonFieldsRead, TextThatIsNotJsonReadsNothing) {
  // Covers empty text, an unclosed object, a missing value, a bare word, a brace too many and a
  // byte that is not valid UTF-8.
  for (const char* text : {"", "{", R"({"Game":})", "Game", "{\"a\":1}}", "\xff"}) {
    SCOPED_TRACE(text);
    SaveTree tree;
    const ReadReport report = ReadJsonText(text, tree);
    EXPECT_FALSE(report.parsed);
    // The count is asserted first because the next line reads element 0.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_THAT(report.problems[0], ::testing::StartsWith("not JSON: "));
    EXPECT_EQ(ToJsonText(tree), kDefaultSaveText);
  }
  SaveTree tree;
  EXPECT_THAT(ReadJsonText("{\n  \"Game\": [1,\n  }", tree).problems[0], ::testing::HasSubstr("line 3"));
}

TEST(JsonFieldsRead, ArraysAppendToTheListAlreadyThere) {
  SaveTree tree;
  ASSERT_TRUE(ReadJsonText(R"({"TutorialData":{"Passed":{"Value":[1,1]}}})", tree).Ok());
  EXPECT_THAT(tree.tutorial.Passed.Value(), ElementsAre(1, 1));
  // The same tree is read into again without a reset. Code that wants a text to replace a list has
  // to start from a fresh tree.
  ASSERT_TRUE(ReadJsonText(R"({"TutorialData":{"Passed":{"Value":[2]}}})", tree).Ok());
  EXPECT_THAT(tree.tutorial.Passed.Value(), ElementsAre(1, 1, 2));
}

// Every other kind of value a declaration may hold.
enum class Lane { Left, Middle, Right };
// With names an enum is written as a word, "Middle". Plain has none and travels as its number, so
// "One" is refused for it.
ENGINE_ENUM_NAMES(Lane, Left, Middle, Right)
enum class Plain { Zero, One };

struct Point {
  float x = 0;
  float y = 0;
  template <class F>
  void DeclareFields(F& f) {
    f("x", x);
    f("y", y);
  }
};

// Most defaults differ from zero, so a field that is wrongly cleared can be told from one that
// kept its value.
struct Everything {
  std::string label = "gate";
  float speed = 2.5f;
  double weight = 0.25;
  int64_t big = 0;
  uint8_t small = 0;
  Lane lane = Lane::Middle;
  Plain plain = Plain::One;
  Vector3 offset{1, 2, 3};
  // The constructor takes w first while the text puts it last, so this identity is written as
  // [0,0,0,1].
  Quaternion turn{1, 0, 0, 0};
  Color tint = Color::White();
  std::vector<Point> points;
  std::vector<std::string> words;
  template <class F>
  void DeclareFields(F& f) {
    f("label", label);
    f("speed", speed);
    f("weight", weight);
    f("big", big);
    f("small", small);
    f("lane", lane);
    f("plain", plain);
    f("offset", offset);
    f("turn", turn);
    f("tint", tint);
    f("points", points);
    f("words", words);
  }
};

TEST(JsonFieldsWrite, EveryValueFormInDeclarationOrder) {
  Everything e;
  e.points = {{0.1f, -3}};
  e.words = {"a \"b\"\\", "line\nbreak\x01", "Läufer"};
  EXPECT_EQ(ToJsonText(e), R"({"label":"gate","speed":2.5,"weight":0.25,"big":0,"small":0,"lane":"Middle","plain":1,)"
                           R"("offset":[1,2,3],"turn":[0,0,0,1],"tint":[1,1,1,1],"points":[{"x":0.1,"y":-3}],)"
                           R"("words":["a \"b\"\\","line\nbreak\u0001","Läufer"]})");
}

TEST(JsonFieldsRead, EveryValueFormReadsBack) {
  Everything e;
  // Uses the looser forms as well: an integer for a double, three numbers for a rotation, three
  // for a colour, and points that name only one of their two fields.
  const ReadReport report =
      ReadJsonText(R"({"label":"wall","speed":-1e-3,"weight":3,"big":-9007199254740993,"small":255,"lane":"Right",)"
                   R"("plain":0,"offset":[0,0.5,-2],"turn":[0,90,0],"tint":[0.5,0,0],"points":[{"x":1},{"y":2}],)"
                   R"("words":["\u00e4\n"]})",
                   e);
  ASSERT_TRUE(report.Ok()) << ::testing::PrintToString(report.problems);
  EXPECT_EQ(e.label, "wall");
  EXPECT_EQ(e.speed, -1e-3f);
  EXPECT_EQ(e.weight, 3.0);
  // This is one past 2 to the power of 53, which a double cannot hold, so the check fails if
  // integers are read by way of a double.
  EXPECT_EQ(e.big, -9007199254740993);
  // The largest value that fits; 256 is refused in the next test.
  EXPECT_EQ(e.small, 255);
  EXPECT_EQ(e.lane, Lane::Right);
  EXPECT_EQ(e.plain, Plain::Zero);
  EXPECT_EQ(e.offset, Vector3(0, 0.5f, -2));
  EXPECT_NEAR(glm::angle(e.turn), glm::radians(90.0f), 1e-5f);  // three numbers are Euler degrees
  // The angle alone would not show the axis: 90 degrees about y must turn forward into +x.
  EXPECT_NEAR((e.turn * kForward).x, 1.0f, 1e-5f);
  // Alpha was not in the text and becomes 1.
  EXPECT_EQ(e.tint, Color(0.5f, 0, 0, 1));
  ASSERT_EQ(e.points.size(), 2u);
  EXPECT_EQ(e.points[0].x, 1);
  EXPECT_EQ(e.points[1].y, 2);
  EXPECT_THAT(e.words, ElementsAre("\xc3\xa4\n"));
}

TEST(JsonFieldsRead, ValueFormsThatDoNotFit) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Covers both ends of the small integer's range and floats past the largest finite value, about
  // 3.4028235e38, which are refused and not turned into infinity. A fault in an array names the
  // item when the item is wrong, as in offset[1], and the array itself when its length is wrong.
  const Case cases[] = {
      {R"({"small":256})", "small: expected an integer from 0 to 255, found 256"},
      {R"({"small":-1})", "small: expected an integer from 0 to 255, found -1"},
      {R"({"speed":1e39})", "speed: expected a number within the range of a float, found 1e+39"},
      {R"({"speed":-3.4028236e38})", "speed: expected a number within the range of a float, found -3.4028236e+38"},
      {R"({"speed":"fast"})", "speed: expected a number, found a string"},
      {R"({"lane":"Centre"})", R"(lane: expected one of Left, Middle, Right (or its number), found "Centre")"},
      {R"({"plain":"One"})", "plain: expected an integer, found a string"},
      {R"({"offset":[1,2]})", "offset: expected an array of 3 numbers, found an array"},
      {R"({"offset":[1,"2",3]})", "offset[1]: expected a number, found a string"},
      {R"({"tint":[1,1]})", "tint: expected an array of 4 numbers (r, g, b, a) or 3 (r, g, b), found an array"},
      {R"({"points":[{"x":1},{"x":true}]})", "points[1].x: expected a number, found a boolean"},
      {R"({"points":[3]})", "points[0]: expected an object, found an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Everything e;
    // Taken before the read, as the text of the defaults is what a refused value must leave
    // behind.
    const std::string before = ToJsonText(e);
    const ReadReport report = ReadJsonText(c.text, e);
    EXPECT_THAT(report.problems, ElementsAre(c.problem));
    // A record item with a bad field still counts as read (its field keeps its default).
    if (std::string(c.text).find("true") == std::string::npos) {
      // The one text with "true" is left out because it does change the tree: both points are
      // added, the second with x still 0. The text [3] adds no point, since its item is not an
      // object.
      EXPECT_EQ(ToJsonText(e), before);
    }
  }
}

TEST(JsonFieldsWrite, FloatsUseTheShortestTextThatReadsBackExactly) {
  // Picked for rounding and for the ends of the range: a third has no finite decimal form,
  // 16777217 is not a float and becomes 16777216, and the last three are the largest, the smallest
  // and the smallest normal float.
  const float values[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          16777217.0f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min()};
  for (float value : values) {
    Point p{value, 0};
    const std::string text = ToJsonText(p);
    Point back;
    ASSERT_TRUE(ReadJsonText(text, back).Ok()) << text;
    // Compares bits because -0.0f == 0.0f holds, so a lost sign would pass an ordinary comparison.
    EXPECT_EQ(std::bit_cast<uint32_t>(back.x), std::bit_cast<uint32_t>(value)) << text;
  }
  // Checks shortness, which reading back cannot: 0.1 without the digits of the nearest float, and
  // 100 without a fraction.
  EXPECT_EQ(ToJsonText(Point{0.1f, 100}), R"({"x":0.1,"y":100})");
  // JSON has no infinities: they travel as words (curves use them for steps); NaN has no form.
  const float infinity = std::numeric_limits<float>::infinity();
  EXPECT_EQ(ToJsonText(Point{infinity, -infinity}), R"({"x":"Infinity","y":"-Infinity"})");
  // Starts from zeros, so the infinities below can only come from the text.
  Point back{0, 0};
  ASSERT_TRUE(ReadJsonText(R"({"x":"Infinity","y":"-Infinity"})", back).Ok());
  EXPECT_EQ(back.x, infinity);
  EXPECT_EQ(back.y, -infinity);
  // null keeps the text valid JSON, but the fact that the value was NaN is lost.
  EXPECT_EQ(ToJsonText(Point{std::nanf(""), 1}), R"({"x":null,"y":1})");
}

struct Tuning {
  Curve speed;
  template <class F>
  void DeclareFields(F& f) {
    f("speed", speed);
  }
};

TEST(JsonFieldsRead, CurvesWithStepsTravelThroughTheirKeys) {
  Tuning tuning;
  // A key holds time, value, incoming and outgoing tangent, in the order of the names in the text.
  // The infinite outgoing tangent makes the step from 4 to 9.
  tuning.speed = Curve({{0, 4, 0, std::numeric_limits<float>::infinity()}, {2, 9, 0.5f, 0}});
  const std::string text = ToJsonText(tuning);
  EXPECT_EQ(text, R"({"speed":{"keys":[{"time":0,"value":4,"inTangent":0,"outTangent":"Infinity"},)"
                  R"({"time":2,"value":9,"inTangent":0.5,"outTangent":0}]}})");
  Tuning back;
  ASSERT_TRUE(ReadJsonText(text, back).Ok());
  EXPECT_EQ(back.speed, tuning.speed);
  EXPECT_EQ(back.speed.Evaluate(1), 4.0f);  // the infinite tangent holds the first value up to the next key
}

}  // namespace

namespace {

// Many fields, one of them reachable under a second name as well (an older spelling).
struct Emitter {
  int rate = 0;
  int burst = 0;
  float size = 1;
  int seed = 0;
  template <class F>
  void DeclareFields(F& f) {
    f("rate", rate);
    f("burst", burst);
    // "count" has no storage of its own: it reads and writes burst.
    f.Property(
        "count", [this] { return burst; }, [this](int v) { burst = v; });
    f("size", size);
    // Declares burst a second time, after size, so a reader that moves on from the last match has
    // to cope with a name it has already passed.
    f("burst", burst);
    f("seed", seed);
  }
};

TEST(JsonFieldsTest, EveryMemberReachesItsFieldWhereverTheFieldIsDeclared) {
  struct Case {
    const char* text;
    int rate, burst;
    float size;
    int seed;
    std::vector<std::string> problems;
  };
  // The numbers are the expected rate, burst, size and seed. With count 3 and burst 5, the
  // declarations set burst to 5, then 3, then 5 again, so 5 remains. Members in another order than
  // the fields must give the same result.
  const Case cases[] = {
      {R"({})", 0, 0, 1, 0, {}},
      {R"({"seed": 4})", 0, 0, 1, 4, {}},
      {R"({"rate": 2, "seed": 4})", 2, 0, 1, 4, {}},
      {R"({"seed": 4, "rate": 2})", 2, 0, 1, 4, {}},
      // Declared twice: read at both places, and the fields after it are still read.
      {R"({"burst": 7, "seed": 4})", 0, 7, 1, 4, {}},
      {R"({"count": 3, "size": 2.5})", 0, 3, 2.5f, 0, {}},
      {R"({"count": 3, "burst": 5, "seed": 1})", 0, 5, 1, 1, {}},
      {R"({"rate": 2, "glow": 1, "seed": 4})",
       2,
       0,
       1,
       4,
       {"glow: unknown field (expected one of rate, burst, count, size, burst, seed)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Emitter emitter;
    // This reader reports an unknown member, which ReadJsonText passes over in silence; the other
    // members are still read, as rate 2 and seed 4 show beside "glow". The message lists the names
    // as declared, so burst appears twice.
    const ReadReport report = ReadContentJsonText(c.text, emitter);
    EXPECT_EQ(report.problems, c.problems);
    EXPECT_EQ(emitter.rate, c.rate);
    EXPECT_EQ(emitter.burst, c.burst);
    EXPECT_EQ(emitter.size, c.size);
    EXPECT_EQ(emitter.seed, c.seed);
  }
}

}  // namespace
