// The rules a field declaration carries: what each accepts, how a broken value is put back to the
// member initialiser, the words of the message, and required references.
#include "engine/core/field_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

// Runs CheckFields over a probe struct and compares both the faults it returns and the state it
// leaves behind. A table gives each rule a good and a bad edit, each applied to a fresh probe so
// that no case inherits the changes of another. The same call reports and repairs, so the fault
// list is read first and the probe is judged afterwards. Message texts are compared exactly, which
// makes the field path, the number format and the replacement value part of what is tested. Two
// further tests cover required references and the order of several faults.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Nested element with a declaration of its own, which lets the check reach into a list and name a
// fault by index, as in Probe.steps[1].time.
struct Step {
  float time = 1;
  template <class F>
  void DeclareFields(F& f) {
    f("time", time).NonNegative();
  }
};

// One field per rule, with initialisers unlike the values the cases write.
struct Probe {
  Vector3 center{0, 1, 0};
  float radius = 0.5f;
  Vector3 size{1, 2, 3};
  int count = 3;
  float mass = 1;
  int direction = 1;
  int layer = 4;
  float blend = 0.25f;
  int flags = 2;
  std::vector<Step> steps;
  Ref<SceneObject> target;
  float free = 7;
  template <class F>
  void DeclareFields(F& f) {
    f("center", center).Finite();
    f("radius", radius).NonNegative();
    f("size", size).NonNegative();
    f("count", count).NonNegative();
    f("mass", mass).Positive();
    // Both ends of a range are accepted: 2 passes here and 3 does not. The message spells out
    // these three values but writes the wider range below as "0 to 31".
    f("direction", direction).Range(0, 2);
    f("layer", layer).Range(0, 31);
    f("blend", blend).Range(0.0f, 1.0f);
    // The mask allows the bits 2, 4 and 8. So 10 (8 + 2) is accepted, while 19 (16 + 2 + 1) is
    // refused for its bits 16 and 1.
    f("flags", flags).Flags(0b1110);
    f("steps", steps);
    // Declared through the visitor itself and without a value to fall back on: a missing target is
    // reported and the reference stays as it was.
    f.Required("target", target);
    f("free", free);
  }
};

// Exact comparison of every field. The sizes must match before the loop, which indexes both lists.
// A NaN would make a probe differ from its own copy, so this suits only the good probes.
bool Same(const Probe& a, const Probe& b) {
  if (a.steps.size() != b.steps.size()) return false;
  for (size_t i = 0; i < a.steps.size(); ++i)
    if (a.steps[i].time != b.steps[i].time) return false;
  return a.center == b.center && a.radius == b.radius && a.size == b.size && a.count == b.count && a.mass == b.mass &&
         a.direction == b.direction && a.layer == b.layer && a.blend == b.blend && a.flags == b.flags &&
         a.target.Get() == b.target.Get() && a.free == b.free;
}

struct RuleCase {
  const char* rule;
  std::function<void(Probe&)> good;
  std::function<void(Probe&)> bad;
  /// The message for the bad value; empty when no fault is expected.
  const char* message;
  std::function<bool(const Probe&)> repaired;
};

TEST(FieldRulesTest, EachRuleKeepsGoodValuesAndPutsBrokenOnesBackToTheInitialiser) {
  const RuleCase cases[] = {
      {"Finite",
       [](Probe& p) {
         p.center = {-5, 0, 1e30f};
       },
       [](Probe& p) {
         p.center = {0, kNaN, 0};
       },
       "Probe.center must be finite (got (0, NaN, 0)), using (0, 1, 0)",
       [](const Probe& p) { return p.center == Vector3(0, 1, 0); }},
      {"NonNegative float", [](Probe& p) { p.radius = 0; }, [](Probe& p) { p.radius = -1; },
       "Probe.radius must be finite and not negative (got -1), using 0.5",
       [](const Probe& p) { return p.radius == 0.5f; }},
      {"NonNegative infinity", [](Probe& p) { p.radius = 1e30f; }, [](Probe& p) { p.radius = kInf; },
       "Probe.radius must be finite and not negative (got Infinity), using 0.5",
       [](const Probe& p) { return p.radius == 0.5f; }},
      {"NonNegative vector",
       [](Probe& p) {
         p.size = {0, 0, 0};
       },
       [](Probe& p) {
         // One bad component resets the whole vector: the valid third component also goes from 1
         // back to 3.
         p.size = {1, -0.5f, 1};
       },
       "Probe.size must be finite and not negative (got (1, -0.5, 1)), using (1, 2, 3)",
       [](const Probe& p) { return p.size == Vector3(1, 2, 3); }},
      {"NonNegative integer", [](Probe& p) { p.count = 0; }, [](Probe& p) { p.count = -2; },
       "Probe.count must be not negative (got -2), using 3", [](const Probe& p) { return p.count == 3; }},
      {"Positive", [](Probe& p) { p.mass = 1e-6f; }, [](Probe& p) { p.mass = 0; },
       "Probe.mass must be a positive number (got 0), using 1", [](const Probe& p) { return p.mass == 1; }},
      {"Range of three", [](Probe& p) { p.direction = 2; }, [](Probe& p) { p.direction = 3; },
       "Probe.direction must be 0, 1 or 2 (got 3), using 1", [](const Probe& p) { return p.direction == 1; }},
      {"Range", [](Probe& p) { p.layer = 0; }, [](Probe& p) { p.layer = 32; },
       "Probe.layer must be 0 to 31 (got 32), using 4", [](const Probe& p) { return p.layer == 4; }},
      {"Range of floats", [](Probe& p) { p.blend = 1; }, [](Probe& p) { p.blend = kNaN; },
       "Probe.blend must be 0 to 1 (got NaN), using 0.25", [](const Probe& p) { return p.blend == 0.25f; }},
      {"Flags keep their known bits", [](Probe& p) { p.flags = 0b1010; }, [](Probe& p) { p.flags = 0b10011; },
       "Probe.flags must be a combination of the bits 2 to 8 (got 19), using 2",
       [](const Probe& p) { return p.flags == 2; }},
      {"inside a list",
       [](Probe& p) {
         p.steps = {Step{0}, Step{2}};
       },
       [](Probe& p) {
         // Repair works per element: the first step keeps its valid 0 and only the second returns
         // to 1.
         p.steps = {Step{0}, Step{-3}};
       },
       "Probe.steps[1].time must be finite and not negative (got -3), using 1",
       [](const Probe& p) { return p.steps[0].time == 0 && p.steps[1].time == 1; }},
      {"a field without rules", [](Probe& p) { p.free = -1; }, [](Probe& p) { p.free = kNaN; }, "",
       [](const Probe& p) { return p.free != p.free; }},
  };
  Runtime runtime;
  SceneObject& target = runtime.CreateObject("Target");
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.rule);
    Probe good;
    // An unset target would add a fault of its own and spoil the check for an empty list.
    good.target = &target;
    c.good(good);
    const Probe before = good;
    EXPECT_TRUE(CheckFields(good, "Probe").empty());
    EXPECT_TRUE(Same(good, before)) << "a good value stays";

    Probe bad;
    bad.target = &target;
    c.bad(bad);
    const std::vector<FieldFault> faults = CheckFields(bad, "Probe");
    if (*c.message) {
      // Must be an ASSERT, since the next lines read faults[0]; a failure here also skips the
      // remaining cases.
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_EQ(faults[0].kind, FieldFault::Kind::BrokenValue);
      EXPECT_EQ(faults[0].text, c.message);
    } else {
      EXPECT_TRUE(faults.empty());
    }
    EXPECT_TRUE(c.repaired(bad));
    // Holds only if each initialiser satisfies its own rule; otherwise the value just put back
    // would be reported again.
    EXPECT_TRUE(CheckFields(bad, "Probe").empty()) << "a repaired value keeps its rule";
  }
}

TEST(FieldRulesTest, AnUnsetOrDestroyedRequiredReferenceIsNamedAndLeftAlone) {
  Runtime runtime;
  Probe probe;
  std::vector<FieldFault> faults = CheckFields(probe, "Probe");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].kind, FieldFault::Kind::MissingReference);
  EXPECT_EQ(faults[0].text, "Probe.target is not set");

  SceneObject& target = runtime.CreateObject("Target");
  probe.target = &target;
  EXPECT_TRUE(CheckFields(probe, "Probe").empty());
  runtime.Destroy(target);
  // The object is removed when the frame ends, and from then on the reference counts as unset,
  // with the same message as one never set.
  runtime.Frame(1.0f / 60);
  faults = CheckFields(probe, "Probe");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].text, "Probe.target is not set");
}

// The fields are broken in the order mass, center, layer, but the faults must come as center,
// mass, layer, following DeclareFields. The target is left unset on purpose and adds the last
// fault, so broken values and missing references share one list.
TEST(FieldRulesTest, EveryBrokenFieldIsNamedInDeclarationOrder) {
  Probe probe;
  probe.mass = -1;
  probe.center = {kInf, 0, 0};
  probe.layer = -1;
  std::vector<std::string> texts;
  for (const FieldFault& fault : CheckFields(probe, "Probe")) texts.push_back(fault.text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Probe.center must be finite (got (Infinity, 0, 0)), using (0, 1, 0)",
                                      "Probe.mass must be a positive number (got -1), using 1",
                                      "Probe.layer must be 0 to 31 (got -1), using 4", "Probe.target is not set"}));
}

}  // namespace
