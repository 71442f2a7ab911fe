// Misuse of the content writers and the component registry stops at an assertion naming the function,
// rather than writing malformed text or loading a file into the wrong class.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/component_registry.h"
#include "engine/core/component.h"
#include "engine/json/json_writer.h"
#include "tests/support/misuse.h"

using namespace engine;

namespace {

// Gate and Wall are empty because the registry cases need two distinct types and nothing else.
class Gate : public Component {};
class Wall : public Component {};

// Each row holds a name, the misusing call and the expected message. The message is a regular
// expression, so the parentheses of a function name are escaped; bare ones would form a group and
// not match.
const testing_support::Misuse kMisuses[] = {
    {"ValueInAnObjectWithoutAKey",
     [] {
       JsonWriter writer;
       writer.BeginObject();
       writer.Int(3);
     },
     "JsonWriter::BeforeValue\\(\\): a value inside an object needs a Key\\(\\) first"},
    {"ObjectClosedAsAnArray",
     [] {
       // A container is open here, only of the other kind, so counting open containers would not
       // catch this.
       JsonWriter writer;
       writer.BeginObject();
       writer.EndArray();
     },
     "JsonWriter::EndArray\\(\\): no array is open"},
    {"ArrayClosedAsAnObject",
     [] {
       JsonWriter writer;
       writer.BeginArray();
       writer.EndObject();
     },
     "JsonWriter::EndObject\\(\\): no object is open, or a key has no value"},
    {"ObjectClosedAfterAKeyWithoutValue",
     [] {
       // The brackets match, but "speed" still waits for its value, and closing now would leave a
       // key alone in the text.
       JsonWriter writer;
       writer.BeginObject();
       writer.Key("speed");
       writer.EndObject();
     },
     "JsonWriter::EndObject\\(\\): no object is open, or a key has no value"},
    {"CloseWithNothingOpen", [] { JsonWriter().EndArray(); }, "JsonWriter::EndArray\\(\\): no array is open"},
    {"KeyInsideAnArray",
     [] {
       JsonWriter writer;
       writer.BeginArray();
       writer.Key("speed");
     },
     "JsonWriter::Key\\(\\): keys belong inside an object, one per value"},
    {"TwoKeysForOneValue",
     [] {
       // The second key arrives while "speed" is still waiting. Key() gives the same message here
       // as inside an array.
       JsonWriter writer;
       writer.BeginObject();
       writer.Key("speed");
       writer.Key("height");
     },
     "JsonWriter::Key\\(\\): keys belong inside an object, one per value"},
    {"TwoClassesUnderOneCodeName",
     [] {
       // A local registry starts empty, so the first registration goes through and the second is
       // the one that stops.
       ComponentRegistry registry;
       RegisterComponent<Gate>("Obstacle", registry);
       RegisterComponent<Wall>("Obstacle", registry);
     },
     "ComponentRegistry::Add\\(\\): two component classes registered under one code name"},
    {"OneClassUnderTwoCodeNames",
     [] {
       // The reverse of the case above: a name has one class, and a class has one name.
       ComponentRegistry registry;
       RegisterComponent<Gate>("Gate", registry);
       RegisterComponent<Gate>("Door", registry);
     },
     "ComponentRegistry::Add\\(\\): one component class registered under two code names"},
    // A build either has a class or leaves it out; both at once would load some files without it.
    {"LeavingOutARegisteredClass",
     [] {
       ComponentRegistry registry;
       RegisterComponent<Gate>("Gate", registry);
       registry.LeaveOut("Gate");
     },
     "ComponentRegistry::LeaveOut\\(\\): the class is registered in this build"},
    {"RegisteringALeftOutClass",
     [] {
       // Same conflict with the steps swapped, so here Add() has to notice it instead of
       // LeaveOut().
       ComponentRegistry registry;
       registry.LeaveOut("Gate");
       RegisterComponent<Gate>("Gate", registry);
     },
     "ComponentRegistry::Add\\(\\): the class was declared left out of this build"},
};

// GoogleTest runs suites whose names end in DeathTest before the others, so keep that ending when
// renaming.
class ContentMisuseDeathTest : public testing_support::MisuseDeathTest {};

// EXPECT_DEATH makes the call in a child process, so the assertion ends the child and the
// remaining rows still run. Dying with another message fails too.
TEST_P(ContentMisuseDeathTest, StopsWithAMessageNamingTheFunction) {
  EXPECT_DEATH(GetParam().call(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Content, ContentMisuseDeathTest, ::testing::ValuesIn(kMisuses), testing_support::MisuseName);

}  // namespace
