// The save data tree, its save text and the save system's cool-down.
#include "game/core/save_load_system.h"

#include <climits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/preference_store_saver.h"
#include "tests/game/game_fixture.h"

using namespace engine;
using ::testing::ElementsAre;
using testing_support::RunFrames;

namespace {

// The three pieces join into one line without spaces. The text is compared whole, so a change in
// field order, spacing or a default value breaks the match, and a field added to the tree has to
// be added here too.
constexpr const char* kDefaultText =
    R"({"Game":{"Level":{"Value":0},"Coins":{"Value":0},"TutorialShown":{"Value":false}},)"
    R"("Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}},)"
    R"("TutorialData":{"Passed":{"Value":[]}}})";

// Sets up a save system over the store that the base fixture provides. A test puts text under
// "Data" first, then starts the system, which reads it; from then on changes to SLS::Data() come
// back as stored text and as a write count. Tests that loop over cases use a local Runtime instead
// of the member, so each case loads afresh.
class SaveLoadTest : public GameTest {
 protected:
  /// A main scene with the save system, created as a scene load would create it.
  SaveLoadSystem& Start(float saveDelay = 1.0f) { return StartIn(runtime, saveDelay); }
  /// The same in a run of its own (a new start of the game).
  static SaveLoadSystem& StartIn(Runtime& run, float saveDelay = 1.0f) {
    Runtime::CreationBatch batch(run);
    SaveLoadSystem& system = run.CreateObject("SaveLoad").AddComponent<SaveLoadSystem>();
    system.saveDelay = saveDelay;
    return system;
  }
  std::string Stored() const { return store->GetString("Data", "<none>"); }
  /// A store that holds nothing but this save text, as a new start finds it.
  void StoreOnly(const std::string& text) {
    // Clearing everything also removes a copy kept aside by the previous case, which could
    // otherwise satisfy or spoil the check of the next one.
    store->DeleteAll();
    store->SetString("Data", text);
  }

  Runtime runtime;
};

TEST_F(SaveLoadTest, DefaultTreeSavesAsTheExactDefaultText) {
  Start();
  SLS::Save();
  EXPECT_EQ(Stored(), kDefaultText);
}

TEST_F(SaveLoadTest, FreshInstallStartsWithDefaultsAndWritesNothing) {
  for (bool emptyText : {false, true}) {
    SCOPED_TRACE(emptyText ? "empty text" : "no key");
    store->DeleteAll();
    if (emptyText) store->SetString("Data", "");
    Runtime scoped;
    SaveLoadSystem* system = &StartIn(scoped);
    // Ninety frames are a second and a half, longer than the default delay, so a write held back
    // by the cool-down would have come by now.
    RunFrames(scoped, 90);
    const SaveLoadData& data = SLS::Data();
    EXPECT_EQ(data.Game.Level.Value(), 0);
    EXPECT_EQ(data.Game.Coins.Value(), 0);
    EXPECT_FALSE(data.Game.TutorialShown.Value());
    EXPECT_TRUE(data.Settings.SoundEnabled.Value());
    EXPECT_TRUE(data.Settings.VibrationEnabled.Value());
    EXPECT_TRUE(data.TutorialData.Passed.Value().empty());
    EXPECT_EQ(system->WriteCount(), 0);
    EXPECT_EQ(store->HasKey("Data"), emptyText);
  }
}

TEST_F(SaveLoadTest, PartialAndExtraTextsKeepWhatTheyHoldAndDefaultTheRest) {
  store->SetString("Data", R"({"Game":{"Coins":{"Value":50},"Gems":{"Value":3}},"Shop":{}})");
  SaveLoadSystem& system = Start();
  EXPECT_EQ(SLS::Data().Game.Coins.Value(), 50);
  EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);
  EXPECT_TRUE(SLS::Data().Settings.SoundEnabled.Value());
  EXPECT_EQ(system.WriteCount(), 0) << "loading never writes";
  EXPECT_EQ(SaveLoadSystem::Instance(), &system);
}

TEST_F(SaveLoadTest, BrokenTextsGiveACompleteTreeAndTheOriginalIsKeptAside) {
  struct Case {
    const char* text;
    int coins;
    bool sound;
  };
  // Damage in one part must not cost the others. Where the text turns the sound off, the row
  // expects false, which differs from the default true and so proves that Settings was still read
  // beside a bad Game.
  const Case cases[] = {
      {"{\"Game\":{\"Coins\":{\"Val", 0, true},                                    // torn: not JSON
      {R"({"Game":null,"Settings":{"SoundEnabled":{"Value":false}}})", 0, false},  // null record
      {R"({"Game":{"Coins":{"Value":"12"},"Level":{"Value":2}}})", 0, true},       // wrong type
      {R"({"Game":{"Coins":null},"Settings":{"SoundEnabled":{"Value":false}}})", 0, false},
      {R"({"Game":{"Coins":{"Value":99999999999}}})", 0, true},  // out of range
      {"null", 0, true},
      // Valid JSON of the wrong shape.
      {"5", 0, true},
      {"[]", 0, true},
      {R"("text")", 0, true},
      {"true", 0, true},
      {R"({"Game":5,"Settings":{"SoundEnabled":{"Value":false}}})", 0, false},
      {R"({"Game":{"Coins":7}})", 0, true},
      {R"({"Game":{"Coins":{"Value":[7]}}})", 0, true},
      // Numbers no play can reach.
      {R"({"Game":{"Coins":{"Value":-3}},"Settings":{"SoundEnabled":{"Value":false}}})", 0, false},
      {R"({"Game":{"Coins":{"Value":-2147483648},"Level":{"Value":-1}}})", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StoreOnly(c.text);
    Runtime scoped;
    // The capture has to exist before the system starts, because the warning is logged while the
    // text is loaded.
    LogCapture log;
    SaveLoadSystem* system = &StartIn(scoped);
    EXPECT_TRUE(log.Contains("could not be read in full"));
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), c.coins);
    EXPECT_EQ(SLS::Data().Settings.SoundEnabled.Value(), c.sound);
    EXPECT_EQ(Stored(), c.text) << "nothing replaces it before the first save";

    // The first real change writes at once. Before the new text replaces the damaged one, the
    // damaged one is copied to "Data.unreadable", so what the player had is not lost.
    SLS::Data().Game.Coins.SetValue(5);
    EXPECT_EQ(store->GetString("Data.unreadable", ""), c.text);
    EXPECT_NE(Stored(), c.text);
    EXPECT_EQ(system->WriteCount(), 1);
  }
}

TEST_F(SaveLoadTest, StoredNumbersOutOfPlayAreNamedResetAndKeptAside) {
  struct Case {
    const char* text;
    int level;
    int coins;
    std::vector<std::string> named;  // the fields the warning names
  };
  // A negative number falls back to 0 and its neighbour is kept: level -1 with 5 coins loads as 0
  // and 5. Where both are negative the log names both. The last row has an empty list, which below
  // means no warning and no copy aside.
  const std::vector<Case> cases = {
      {R"({"Game":{"Level":{"Value":-1},"Coins":{"Value":5}}})", 0, 5, {"Game.Level.Value: -1"}},
      {R"({"Game":{"Level":{"Value":-2}}})", 0, 0, {"Game.Level.Value: -2"}},
      {R"({"Game":{"Level":{"Value":-4}}})", 0, 0, {"Game.Level.Value: -4"}},
      {R"({"Game":{"Level":{"Value":-2147483648}}})", 0, 0, {"Game.Level.Value: -2147483648"}},
      {R"({"Game":{"Level":{"Value":3},"Coins":{"Value":-1}}})", 3, 0, {"Game.Coins.Value: -1"}},
      {R"({"Game":{"Level":{"Value":-7},"Coins":{"Value":-9}}})",
       0,
       0,
       {"Game.Level.Value: -7", "Game.Coins.Value: -9"}},
      // The largest numbers are in range: kept as they are, nothing aside.
      {R"({"Game":{"Level":{"Value":2147483647},"Coins":{"Value":2147483647}}})", INT_MAX, INT_MAX, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StoreOnly(c.text);
    Runtime scoped;
    LogCapture log;
    StartIn(scoped);
    EXPECT_EQ(SLS::Data().Game.Level.Value(), c.level);
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), c.coins);
    for (const std::string& field : c.named) EXPECT_TRUE(log.Contains(field + " is below 0")) << field;
    EXPECT_EQ(log.Contains("could not be read in full"), !c.named.empty());
    EXPECT_EQ(Stored(), c.text) << "loading writes nothing";

    // The changed field is neither level nor coins, so the saved text shows those numbers as
    // loading left them.
    SLS::Data().Settings.SoundEnabled.SetValue(false);
    EXPECT_EQ(store->GetString("Data.unreadable", "<none>"), c.named.empty() ? "<none>" : c.text);
    // The closing brace in the search makes the number match in full, so an expected 0 or 3 cannot
    // be found at the start of a longer number.
    EXPECT_NE(Stored().find(R"("Level":{"Value":)" + std::to_string(c.level) + "}"), std::string::npos) << Stored();
  }
}

TEST_F(SaveLoadTest, ANumberInPlaceOfTheSaveTextIsKeptAsideBeforeTheFirstSave) {
  store->SetInt("Data", 5);
  LogCapture log;
  SaveLoadSystem& system = Start();
  EXPECT_TRUE(log.Contains("the key \"Data\" holds the number 5 instead of a save text"));
  EXPECT_EQ(SLS::Data().Game.Coins.Value(), 0);
  EXPECT_EQ(store->GetInt("Data", 0), 5) << "nothing replaces it before the first save";
  SLS::Data().Game.Coins.SetValue(2);
  EXPECT_EQ(system.WriteCount(), 1);
  EXPECT_EQ(store->GetString("Data.unreadable", ""), "5");
  EXPECT_NE(Stored().find(R"("Coins":{"Value":2})"), std::string::npos);
}

TEST_F(SaveLoadTest, SecondUnreadableTextDoesNotReplaceTheFirstKeptOne) {
  // The first name is taken, so the newly found broken text goes to a second name, ending in .2,
  // and the older copy stays.
  store->SetString("Data.unreadable", "older broken text");
  store->SetString("Data", "not json");
  Start();
  SLS::Save();
  EXPECT_EQ(store->GetString("Data.unreadable", ""), "older broken text");
  EXPECT_EQ(store->GetString("Data.unreadable.2", ""), "not json");
}

TEST_F(SaveLoadTest, StoredValueSetsSaveThenNotify) {
  SaveLoadSystem& system = Start(0);
  StoredValue<int>& level = SLS::Data().Game.Level;
  std::vector<int> seen;
  int writesSeenBySubscriber = -1;
  Connection recording = level.OnValueChanged.Subscribe([&](int v) {
    seen.push_back(v);
    writesSeenBySubscriber = system.WriteCount();
  });
  // Moves the level off its default, then forgets that notification, so the checks below see just
  // the change from 3 to 4.
  level.SetValue(3);
  seen.clear();
  const int before = system.WriteCount();
  level.SetValue(4);
  EXPECT_THAT(seen, ElementsAre(4));
  EXPECT_EQ(system.WriteCount(), before + 1);
  EXPECT_EQ(writesSeenBySubscriber, before + 1) << "the save is requested before subscribers run";

  // Both calls set what is already there: the level is 4, and the coins still have their default
  // 0.
  level.SetValue(4);
  SLS::Data().Game.Coins.SetValue(0);
  EXPECT_THAT(seen, ElementsAre(4));
  EXPECT_EQ(system.WriteCount(), before + 1) << "an unchanged value neither saves nor notifies";
}

TEST_F(SaveLoadTest, PassedKeepsDuplicatesInInsertionOrder) {
  Start();
  SLS::Data().TutorialData.Passed.MutableValue().push_back(1);
  SLS::Data().TutorialData.Passed.MutableValue().push_back(1);
  SLS::Save();
  EXPECT_NE(Stored().find(R"("Passed":{"Value":[1,1]})"), std::string::npos) << Stored();

  ReopenStore();
  Runtime next;
  Runtime::CreationBatch batch(next);
  next.CreateObject("SaveLoad").AddComponent<SaveLoadSystem>();
  EXPECT_THAT(SLS::Data().TutorialData.Passed.Value(), ElementsAre(1, 1));
}

TEST_F(SaveLoadTest, ChangesWithinTheCoolDownAreWrittenTogetherAtItsEnd) {
  SaveLoadSystem& system = Start();
  runtime.Frame(testing_support::kFrame);
  StoredValue<int>& coins = SLS::Data().Game.Coins;
  // The first change is written at once and starts the one-second cool-down. The other two arrive
  // inside it and share a single later write, which holds the last value, 3.
  coins.SetValue(1);
  coins.SetValue(2);
  coins.SetValue(3);
  EXPECT_EQ(system.WriteCount(), 1);
  EXPECT_NE(Stored().find(R"("Coins":{"Value":1})"), std::string::npos);

  int frames = 0;
  while (system.WriteCount() == 1 && frames < 200) {
    runtime.Frame(testing_support::kFrame);
    ++frames;
  }
  EXPECT_EQ(system.WriteCount(), 2);
  EXPECT_NE(Stored().find(R"("Coins":{"Value":3})"), std::string::npos);
  // The write comes on the first frame by which a second of game time has passed since the first.
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 61);

  RunFrames(runtime, 200);
  EXPECT_EQ(system.WriteCount(), 2) << "a quiet cool-down writes nothing more";
}

TEST_F(SaveLoadTest, ForcedSaveDuringTheCoolDownWritesAndRestartsTheCount) {
  SaveLoadSystem& system = Start();
  SLS::Data().Game.Coins.SetValue(1);
  RunFrames(runtime, 30);
  SLS::Data().Game.Coins.SetValue(2);  // pending
  SLS::Save();
  EXPECT_EQ(system.WriteCount(), 2);
  // The forced save restarted the count at one second, and both cool-down routines now count it
  // down, so it ends after half a second.
  RunFrames(runtime, 20);
  // Twenty frames counted twice use up 40 of the 60 frame lengths in the second. This change waits
  // for the rest: after 9 more frames 58 are gone, and after another 2 the count has passed 60 and
  // the write comes.
  SLS::Data().Game.Coins.SetValue(3);
  EXPECT_EQ(system.WriteCount(), 2) << "still cooling down from the forced save";
  RunFrames(runtime, 9);
  EXPECT_EQ(system.WriteCount(), 2);
  RunFrames(runtime, 2);
  EXPECT_EQ(system.WriteCount(), 3);
}

TEST_F(SaveLoadTest, ZeroDelayWritesEveryRequest) {
  SaveLoadSystem& system = Start(0);
  // Starts at 1, because setting the coins to their default 0 would not be a change.
  for (int i = 1; i <= 3; ++i) SLS::Data().Game.Coins.SetValue(i);
  EXPECT_EQ(system.WriteCount(), 3);
}

TEST_F(SaveLoadTest, PendingWriteWaitsWhileTimeIsFrozen) {
  SaveLoadSystem& system = Start();
  SLS::Data().Game.Coins.SetValue(1);
  SLS::Data().Game.Coins.SetValue(2);
  Time::timeScale = 0;
  // Three hundred frames would be five seconds of running time, yet the one-second wait does not
  // move at scale 0.
  RunFrames(runtime, 300);
  EXPECT_EQ(system.WriteCount(), 1);
  Time::timeScale = 1;
  RunFrames(runtime, 61);
  EXPECT_EQ(system.WriteCount(), 2);
}

TEST_F(SaveLoadTest, PausingBlurringOrEndingTheAppWritesTheSaveThatWaitsForItsCoolDown) {
  // A phone may end a backgrounded game without another frame, a player may close it from another
  // window, and the last frame has no cool-down after it: the waiting write must not wait.
  enum class Kind { Pause, FocusLoss, Quit };
  for (Kind kind : {Kind::Pause, Kind::FocusLoss, Kind::Quit}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Empties the file as well as the memory, so the text found on disk later cannot come from the
    // previous round.
    store->DeleteAll();
    (void)store->Save();
    Runtime scoped;
    SaveLoadSystem* system = &StartIn(scoped);
    PreferenceStoreSaver saver(*store);
    scoped.AddSystem(saver);
    SLS::Data().Game.Coins.SetValue(1);
    RunFrames(scoped, 5);
    SLS::Data().Game.Coins.SetValue(7);  // waits for the cool-down
    ASSERT_EQ(system->WriteCount(), 1);
    // One call covers the three ways of leaving. Focus is the opposite of being away, hence the
    // negation, and a quit has no way back, so leave(false) does nothing for it.
    auto leave = [&](bool away) {
      switch (kind) {
        case Kind::Pause: scoped.SetApplicationPaused(away); break;
        case Kind::FocusLoss: scoped.SetApplicationFocused(!away); break;
        case Kind::Quit:
          if (away) scoped.NotifyApplicationQuit();
          break;
      }
    };
    leave(true);
    EXPECT_EQ(system->WriteCount(), 2);
    // A second store opened on the same file sees what was written to disk, not what the first one
    // holds in memory.
    PreferenceStore onDisk(store->File());
    EXPECT_NE(onDisk.GetString("Data", "").find(R"("Coins":{"Value":7})"), std::string::npos)
        << "the save reached the disk without another frame";

    // Nothing waited this time: leaving again after coming back writes nothing more.
    leave(false);
    RunFrames(scoped, 90);
    leave(true);
    EXPECT_EQ(system->WriteCount(), 2);
    // The saver is declared after the runtime and so is destroyed before it; it must be removed
    // first, or the runtime would still refer to a dead object.
    scoped.RemoveSystem(saver);
  }
}

TEST_F(SaveLoadTest, SaveSystemOutlivesSceneLoads) {
  Scene& main = runtime.Scenes().CreateScene("Main");
  runtime.Scenes().SetActiveScene(main);
  SaveLoadSystem& system = Start();
  runtime.Scenes().UnloadSceneAsync(main);
  // The unload is asynchronous, so a few frames pass before checking that the same system is still
  // the registered one.
  RunFrames(runtime, 3);
  EXPECT_EQ(SaveLoadSystem::Instance(), &system);
}

}  // namespace
