// PreferenceStore: what is stored comes back (and types stay apart), the file a person can read,
// unreadable files kept aside with their readable entries kept, and replacement that is atomic.
#include "engine/device/preference_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <algorithm>
#include <climits>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/test_runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks PreferenceStore against real files in a temporary folder. A store reads its file when
// constructed, changes only memory until Save, and IsDirty tells whether memory holds something
// still to be written. Most tests therefore save with one store and read back with a second one on
// the same path, or compare the file's bytes directly. The later tests put obstacles in the way,
// such as folders where files should go or a read-only folder, and check that the earlier content
// survives.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the parent folders first, so writing to File() / "inside" turns the preference file's
// own path into a folder. The temporary stream closes at the end of the statement, so the text can
// be read once this returns.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted to make comparisons stable.
  std::sort(names.begin(), names.end());
  return names;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // A folder that does not exist yet: the store creates it on the first save.
  fs::path Folder() const { return temp.Path() / "data"; }
  fs::path File() const { return Folder() / "prefs.json"; }

  /// Runs `body` in a child process as a user without root's power over permissions (nobody, when
  /// this process is root), with ten seconds to finish. Its failures show in its output and fail the
  /// test here; skips when no such user can be taken on.
  void AsUnprivilegedUser(const std::function<void()>& body) {
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
      // The child must own what it works in.
      ASSERT_EQ(::chown(temp.Path().c_str(), kNobody, kNobody), 0);
      for (const auto& entry : fs::recursive_directory_iterator(temp.Path()))
        ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(10);
      if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(77);
      body();
      ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot become an unprivileged user";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "the child was ended by signal " + std::to_string(WTERMSIG(status))
                                : "the child's checks failed (see above)");
  }

  testing_support::TempDir temp;
};

TEST_F(PreferenceStoreTest, WhatIsSavedIsReadBackByANewStore) {
  {
    PreferenceStore store(File());
    store.SetInt("Level", 12);
    // The two ends of the int range show that no value is lost or clipped on its way through the
    // JSON number.
    store.SetInt("Min", INT_MIN);
    store.SetInt("Max", INT_MAX);
    // A raw string: the backslashes are part of the value, so the store has to escape them and the
    // quotes when it places this text inside its own JSON.
    store.SetString("Data", R"({"coins": 5, "text": "a \"quoted\"\nline"})");
    store.SetString("Name", "Läufer 走る");
    store.SetString("Empty", "");
    ASSERT_TRUE(store.Save().IsOk());
  }
  PreferenceStore reread(File());
  // Loading entries from an intact file does not count as a change.
  EXPECT_FALSE(reread.IsDirty());
  EXPECT_EQ(reread.GetInt("Level", 0), 12);
  EXPECT_EQ(reread.GetInt("Min", 0), INT_MIN);
  EXPECT_EQ(reread.GetInt("Max", 0), INT_MAX);
  EXPECT_EQ(reread.GetString("Data", ""), R"({"coins": 5, "text": "a \"quoted\"\nline"})");
  EXPECT_EQ(reread.GetString("Name", ""), "Läufer 走る");
  EXPECT_TRUE(reread.HasKey("Empty"));
  EXPECT_EQ(reread.GetString("Empty", "default"), "");
}

TEST_F(PreferenceStoreTest, TheFileIsSortedIndentedJsonWithIntsAsNumbers) {
  PreferenceStore store(File());
  store.SetString("b", "two");
  store.SetInt("a", 1);
  store.SetInt("C", -3);
  ASSERT_TRUE(store.Save().IsOk());
  // Keys are ordered by byte value, not by insertion or alphabet: "C" (0x43) comes before "a"
  // (0x61), although it was set last.
  EXPECT_EQ(ReadText(File()), "{\n  \"C\": -3,\n  \"a\": 1,\n  \"b\": \"two\"\n}\n");
}

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsSavedWithReplacementsAndAnEmptyStoreAsAnEmptyObject) {
  PreferenceStore store(File());
  // 0xC3 announces a second byte, but a tab follows; 0x80 is a continuation byte with nothing
  // before it. Each is replaced by U+FFFD, while the tab itself is kept and escaped.
  store.SetString("name", "ab\xC3\tc\x80");
  // Quote and backslash must be escaped in JSON; the slash and 0x7F are written as they are.
  store.SetString("quote", "\"\\/\x7f");
  ASSERT_TRUE(store.Save().IsOk());
  EXPECT_EQ(ReadText(File()),
            "{\n  \"name\": \"ab\xEF\xBF\xBD\\tc\xEF\xBF\xBD\",\n  \"quote\": \"\\\"\\\\/\x7f\"\n}\n");
  PreferenceStore reread(File());
  // The replacement is final: the original bytes are not in the file, so a new store returns the
  // replaced text.
  EXPECT_EQ(reread.GetString("name"), "ab\xEF\xBF\xBD\tc\xEF\xBF\xBD");
  reread.DeleteAll();
  ASSERT_TRUE(reread.Save().IsOk());
  EXPECT_EQ(ReadText(File()), "{}\n");
}

TEST_F(PreferenceStoreTest, EntriesThatCannotBeReadAreWarnedAboutInKeyOrder) {
  // "zz" stands before "aa" in the file, so the order of the warnings shows that they follow the
  // keys and not the text.
  WriteText(File(), R"({"zz": 1.5, "b": 7, "aa": true, "b": "later"})");
  LogCapture log;
  PreferenceStore store(File());
  // Collects only the warnings about single entries and cuts each one at "key ", so the file's
  // path, which differs on every run, stays out of the comparison.
  std::vector<std::string> warned;
  for (const LogEntry& entry : log.Entries())
    if (entry.text.find(" holds ") != std::string::npos) warned.push_back(entry.text.substr(entry.text.find("key ")));
  EXPECT_EQ(warned, (std::vector<std::string>{
                        "key \"aa\" holds boolean, not an int or a string; the entry is skipped",
                        "key \"zz\" holds a fractional number, not an int or a string; the entry is skipped"}));
  // A key written twice holds its later value.
  EXPECT_EQ(store.GetString("b"), "later");
}

TEST_F(PreferenceStoreTest, IntsAndStringsAreSeparateTypes) {
  PreferenceStore store(File());
  store.SetInt("number", 7);
  store.SetString("text", "7");
  // A read of the wrong type returns the caller's default; 7 and "7" are not converted into each
  // other.
  EXPECT_EQ(store.GetString("number", "none"), "none");
  EXPECT_EQ(store.GetInt("text", -1), -1);
  EXPECT_EQ(store.GetInt("absent", 42), 42);
  EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");

  // Setting the other type replaces the entry, in memory and in the file.
  store.SetString("number", "seven");
  store.SetInt("text", 8);
  ASSERT_TRUE(store.Save().IsOk());
  PreferenceStore reread(File());
  EXPECT_EQ(reread.GetString("number", ""), "seven");
  EXPECT_EQ(reread.GetInt("number", -1), -1);
  EXPECT_EQ(reread.GetInt("text", -1), 8);
}

TEST_F(PreferenceStoreTest, DeletingKeysReachesTheFile) {
  PreferenceStore store(File());
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.SetString("c", "3");
  store.DeleteKey("b");
  // Deleting a key that does not exist is allowed and does nothing.
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("b"));
  ASSERT_TRUE(store.Save().IsOk());
  EXPECT_FALSE(PreferenceStore(File()).HasKey("b"));

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("c"));
  ASSERT_TRUE(store.Save().IsOk());
  // Clearing the store leaves a file with an empty object rather than removing the file.
  EXPECT_EQ(ReadText(File()), "{}\n");
}

TEST_F(PreferenceStoreTest, OnlyRealChangesMakeItDirtyAndACleanSaveWritesNothing) {
  PreferenceStore store(File());
  EXPECT_FALSE(store.IsDirty());
  store.SetInt("a", 1);
  EXPECT_TRUE(store.IsDirty());
  ASSERT_TRUE(store.Save().IsOk());
  EXPECT_FALSE(store.IsDirty());

  // Writing the value already held, or deleting an absent key, leaves the store clean, so a caller
  // may repeat such calls every frame without causing a write.
  store.SetInt("a", 1);
  store.DeleteKey("absent");
  EXPECT_FALSE(store.IsDirty()) << "unchanged values need no write";

  // Proof that a clean save touches no file: a file removed behind the store's back stays removed.
  fs::remove(File());
  // A clean Save reports success without looking at the disk, so it does not notice that the file
  // is gone.
  ASSERT_TRUE(store.Save().IsOk());
  EXPECT_FALSE(fs::exists(File()));

  store.SetString("a", "1");
  EXPECT_TRUE(store.IsDirty()) << "same text, other type";
}

TEST_F(PreferenceStoreTest, AMissingFileStartsEmptyWithoutWarningsOrFiles) {
  // Made before the store, because the constructor is what reads the file and would warn.
  LogCapture log;
  PreferenceStore store(File());
  EXPECT_FALSE(store.HasKey("Data"));
  EXPECT_FALSE(store.IsDirty());
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FALSE(fs::exists(Folder())) << "opening alone creates nothing";
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsKeptAsideAndItsReadableEntriesKept) {
  // Two kinds of case share this table. With no badKeys the whole text is unusable and nothing is
  // read from it; otherwise the file parses, the listed keys are skipped and "Level" and "Data"
  // are kept.
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> badKeys;  // each named in its own warning
  };
  const std::vector<Case> cases = {
      {"not JSON", "{\"Level\": 3, \"Data\": \"tru", {}},
      {"empty file", "", {}},
      {"not an object", "[1, 2, 3]", {}},
      {"wrong value types",
       R"({"Level": 3, "Data": "text", "ratio": 1.5, "flag": true, "none": null, "list": [1], "tree": {"a": 1},
           "huge": 9999999999, "tiny": -9999999999})",
       {"ratio", "flag", "none", "list", "tree", "huge", "tiny"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty folder, so neither the file nor the kept copy of the case
    // before can affect it.
    fs::remove_all(Folder());
    WriteText(File(), c.text);
    LogCapture log;
    PreferenceStore store(File());

    for (const std::string& key : c.badKeys) {
      int warnings = 0;
      for (const LogEntry& entry : log.Entries()) {
        // Adds one only if level, path and quoted key all match, so the total counts the warnings
        // that name this key. "huge" and "tiny" are among them because 9999999999 lies outside the
        // int range, which ends at 2147483647.
        warnings += entry.level == LogLevel::Warning && entry.text.find(File().string()) != std::string::npos &&
                    entry.text.find("\"" + key + "\"") != std::string::npos;
      }
      EXPECT_EQ(warnings, 1) << key;
    }
    if (c.badKeys.empty()) {
      EXPECT_TRUE(log.Contains(File().string()));
    } else {
      EXPECT_EQ(store.GetInt("Level", 0), 3);
      EXPECT_EQ(store.GetString("Data", ""), "text");
      EXPECT_FALSE(store.HasKey("ratio"));
    }

    // Kept aside at once, byte for byte, under a new name that the warning gives.
    const fs::path kept = store.KeptAsidePath();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.parent_path(), Folder());
    // rfind with position 0 can match only at the start, so this tests for the prefix; what
    // follows it varies with the time.
    EXPECT_EQ(kept.filename().string().rfind("prefs.json.corrupt-", 0), 0u) << kept;
    EXPECT_EQ(ReadText(kept), c.text);
    EXPECT_TRUE(log.Contains(kept.string()));

    // The next save replaces the file with what was read; the kept copy stays as it was.
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save().IsOk());
    PreferenceStore reread(File());
    // A cut-off text such as {"Level": 3, "Data": "tru yields no entries at all, not even the
    // complete "Level", so the default 0 comes back.
    EXPECT_EQ(reread.GetInt("Level", 0), c.badKeys.empty() ? 0 : 3);
    EXPECT_FALSE(reread.IsDirty());
    EXPECT_EQ(ReadText(kept), c.text);
  }
}

TEST_F(PreferenceStoreTest, AKeptAsideFileNeverOverwritesAnEarlierOne) {
  // Take the names of this second and the next, so that the store has to find another.
  std::vector<fs::path> taken;
  // The store names the copy by the local time in seconds. Taking this second and the next covers
  // a clock that ticks over between here and the constructor below.
  for (int offset : {0, 1}) {
    std::time_t when = std::time(nullptr) + offset;
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    taken.push_back(Folder() / ("prefs.json.corrupt-" + std::string(stamp)));
    // Different contents let the checks at the end tell whether either file was overwritten or
    // swapped.
    WriteText(taken.back(), "earlier " + std::to_string(offset));
  }
  WriteText(File(), "not json");
  PreferenceStore store(File());
  const fs::path kept = store.KeptAsidePath();
  ASSERT_FALSE(kept.empty());
  EXPECT_NE(kept, taken[0]);
  EXPECT_NE(kept, taken[1]);
  EXPECT_EQ(ReadText(kept), "not json");
  EXPECT_EQ(ReadText(taken[0]), "earlier 0");
  EXPECT_EQ(ReadText(taken[1]), "earlier 1");
}

TEST_F(PreferenceStoreTest, ASaveLeavesOnlyTheFileBehind) {
  PreferenceStore store(File());
  for (int i = 0; i < 3; ++i) {
    store.SetInt("count", i);
    ASSERT_TRUE(store.Save().IsOk());
  }
  // Neither a temporary file nor a kept copy may remain after ordinary saves.
  EXPECT_EQ(FileNames(Folder()), std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferenceStoreTest, AFailedWriteLeavesTheOldFileIntactAndIsReported) {
  {
    PreferenceStore first(File());
    first.SetInt("Level", 4);
    ASSERT_TRUE(first.Save().IsOk());
  }
  const std::string before = ReadText(File());

  PreferenceStore store(File());
  store.SetInt("Level", 5);
  // A folder where the temporary file must go makes the write fail (also when running as root).
  fs::create_directory(File().string() + ".tmp");
  // The new text goes to the ".tmp" name first and only then replaces the target, so a failure at
  // this step never touches the old file.
  Status failed = store.Save();
  ASSERT_FALSE(failed.IsOk());
  EXPECT_NE(failed.Error().find(File().string()), std::string::npos) << failed.Error();
  EXPECT_EQ(ReadText(File()), before);
  EXPECT_TRUE(store.IsDirty()) << "the change is still to be written";

  fs::remove(File().string() + ".tmp");
  // The store stayed dirty after the failure, so the same change is written without being set
  // again.
  ASSERT_TRUE(store.Save().IsOk());
  EXPECT_EQ(PreferenceStore(File()).GetInt("Level", 0), 5);
}

TEST_F(PreferenceStoreTest, AFailedReplaceRemovesTheTemporaryFile) {
  // Opened while the path is still free, so the store sees a missing file and lets Save go ahead.
  // Opening it after the folder is in place would make Save refuse before writing anything.
  PreferenceStore store(File());
  store.SetInt("Level", 5);
  // A non-empty folder at the target's name: the temporary file is written but cannot be renamed over it.
  WriteText(File() / "inside", "x");
  ASSERT_FALSE(store.Save().IsOk());
  // The one name left is the folder that blocked the rename; the ".tmp" file beside it is gone.
  EXPECT_EQ(FileNames(Folder()), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(ReadText(File() / "inside"), "x");
}

TEST_F(PreferenceStoreTest, AReadOnlyFolderFailsTheSaveAndKeepsTheOldFile) {
  // Root may write into read-only folders: the checks run as a user who may not.
  {
    PreferenceStore first(File());
    first.SetInt("Level", 4);
    ASSERT_TRUE(first.Save().IsOk());
  }
  AsUnprivilegedUser([&] {
    PreferenceStore store(File());
    store.SetInt("Level", 5);
    ::chmod(Folder().c_str(), 0555);
    Status failed = store.Save();
    ::chmod(Folder().c_str(), 0755);
    EXPECT_FALSE(failed.IsOk());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(PreferenceStore(File()).GetInt("Level", 0), 4);
    EXPECT_EQ(FileNames(Folder()), std::vector<std::string>{"prefs.json"});
  });
}

TEST_F(PreferenceStoreTest, AnUnreadableFileThatCouldNotBeKeptAsideAtTheStartIsKeptAsideBeforeTheSave) {
  // At the start the folder is read-only, so the copy cannot be made; by the save it can, and the
  // save must make it before it replaces the file.
  WriteText(File(), "{\"Level\": 3, \"torn");
  AsUnprivilegedUser([&] {
    ::chmod(Folder().c_str(), 0555);
    LogCapture log;
    PreferenceStore store(File());
    ::chmod(Folder().c_str(), 0755);
    EXPECT_TRUE(log.Contains("could not be kept aside yet"));
    EXPECT_TRUE(store.KeptAsidePath().empty());
    store.SetInt("Level", 4);
    ASSERT_TRUE(store.Save().IsOk());
    const fs::path kept = store.KeptAsidePath();
    ASSERT_FALSE(kept.empty()) << "the unreadable file was saved over without a copy";
    EXPECT_EQ(ReadText(kept), "{\"Level\": 3, \"torn");
    EXPECT_EQ(PreferenceStore(File()).GetInt("Level", 0), 4);
  });
}

TEST_F(PreferenceStoreTest, WhateverSitsUnderTheTemporaryNameIsNeverWrittenThrough) {
  // Left by a crash or planted by someone else: a save must neither write through it nor wait on it.
  const fs::path temporary = File().string() + ".tmp";
  const fs::path outside = temp.Path() / "outside.txt";
  struct Case {
    const char* name;
    std::function<void()> plant;
    bool lands;  // a folder is not removed (it may hold files): that save fails and says why
  };
  const std::vector<Case> cases = {
      {"a stale file", [&] { WriteText(temporary, "half a save"); }, true},
      {"a link to a file elsewhere", [&] { fs::create_symlink(outside, temporary); }, true},
      {"a link to nowhere", [&] { fs::create_symlink(temp.Path() / "nowhere", temporary); }, true},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(temporary.c_str(), 0644), 0); }, true},
      {"a folder", [&] { fs::create_directory(temporary); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Folder());
    fs::remove(temp.Path() / "nowhere");
    WriteText(outside, "someone else's file");
    {
      PreferenceStore first(File());
      first.SetInt("Level", 4);
      ASSERT_TRUE(first.Save().IsOk());
    }
    c.plant();
    // A reader on the FIFO, so that a save that opened it for writing would not hang this test.
    const int reader =
        fs::is_fifo(fs::symlink_status(temporary)) ? ::open(temporary.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    PreferenceStore store(File());
    store.SetInt("Level", 5);
    const Status saved = store.Save();
    if (reader >= 0) ::close(reader);
    EXPECT_EQ(ReadText(outside), "someone else's file");
    EXPECT_FALSE(fs::exists(temp.Path() / "nowhere"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
    if (c.lands) {
      EXPECT_TRUE(saved.IsOk()) << saved.Error();
      EXPECT_EQ(PreferenceStore(File()).GetInt("Level", 0), 5);
      EXPECT_EQ(FileNames(Folder()), std::vector<std::string>{"prefs.json"});
    } else {
      EXPECT_FALSE(saved.IsOk());
      EXPECT_NE(saved.Error().find(temporary.string()), std::string::npos) << saved.Error();
      EXPECT_EQ(PreferenceStore(File()).GetInt("Level", 0), 4);
      EXPECT_TRUE(store.IsDirty());
    }
  }
}

TEST_F(PreferenceStoreTest, AFifoInPlaceOfTheFileIsNotWaitedOnAndIsKeptAside) {
  fs::create_directories(Folder());
  ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
  // In a child with a deadline: a store that waited on the FIFO would never return.
  AsUnprivilegedUser([&] {
    LogCapture log;
    PreferenceStore store(File());
    EXPECT_TRUE(log.Contains("not a regular file"));
    EXPECT_FALSE(store.KeptAsidePath().empty());
    store.SetInt("Level", 1);
    ASSERT_TRUE(store.Save().IsOk());
    EXPECT_EQ(PreferenceStore(File()).GetInt("Level", 0), 1);
  });
}

TEST_F(PreferenceStoreTest, AnUnreadableFileThatCannotBeKeptAsideIsNeverReplaced) {
  // A folder in the file's place cannot be read, linked or copied aside: saving must refuse.
  WriteText(File() / "inside", "x");
  LogCapture log;
  // The folder is in place before the store opens, so this is a failed read and not a missing
  // file.
  PreferenceStore store(File());
  EXPECT_TRUE(store.KeptAsidePath().empty());
  EXPECT_TRUE(log.Contains("could not be kept aside"));
  store.SetInt("Level", 1);
  // Replacing what could be neither read nor copied would lose it, so Save returns an error even
  // though the store has a change to write.
  Status refused = store.Save();
  EXPECT_FALSE(refused.IsOk());
  EXPECT_EQ(ReadText(File() / "inside"), "x");
}

TEST_F(PreferenceStoreTest, TheCurrentStoreIsClearedWhenItGoes) {
  EXPECT_EQ(PreferenceStore::Current(), nullptr);
  {
    PreferenceStore store(File());
    // Registers only the address and does not extend the store's life. The store has to clear it
    // when destroyed, or Current() would return a dangling pointer after the block.
    PreferenceStore::SetCurrent(&store);
    EXPECT_EQ(PreferenceStore::Current(), &store);
  }
  EXPECT_EQ(PreferenceStore::Current(), nullptr);
}

}  // namespace

namespace {

TEST_F(PreferenceStoreTest, SavesInTheBackgroundLandInOrderAndAreWhatTheProcessReadsNext) {
  {
    PreferenceStore store(File());
    for (int n = 1; n <= 12; ++n) {
      SCOPED_TRACE(n);
      store.SetInt("Level", n);
      // Texts of growing length, so that a write that lands late or out of turn shows.
      store.SetString("Data", std::string(static_cast<size_t>(n) * 700, 'x'));
      ASSERT_TRUE(store.SaveInBackground().IsOk());
      EXPECT_FALSE(store.IsDirty()) << "handed off";
      // Opened at once after the hand-off, as a relaunch in the same process would.
      const PreferenceStore reread(File());
      EXPECT_EQ(reread.GetInt("Level", 0), n);
      EXPECT_EQ(reread.GetString("Data").size(), static_cast<size_t>(n) * 700);
    }
    store.SetInt("Level", 99);
    ASSERT_TRUE(store.SaveInBackground().IsOk());
  }
  // Read past the store: the write handed off last was finished when its store went.
  EXPECT_NE(ReadText(File()).find("\"Level\": 99"), std::string::npos) << ReadText(File());
  EXPECT_EQ(FileNames(Folder()), std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferenceStoreTest, AFailedBackgroundWriteIsToldOnceAndItsChangesStayToBeWritten) {
  {
    PreferenceStore first(File());
    first.SetInt("Level", 4);
    ASSERT_TRUE(first.Save().IsOk());
  }
  const std::string before = ReadText(File());
  PreferenceStore store(File());
  EXPECT_FALSE(store.TakeBackgroundOutcome()) << "nothing was handed off";
  store.SetInt("Level", 5);
  // A folder where the temporary file must go makes the write fail (also when running as root).
  fs::create_directory(File().string() + ".tmp");
  ASSERT_TRUE(store.SaveInBackground().IsOk()) << "nothing failed before it";
  EXPECT_EQ(PreferenceStore(File()).GetInt("Level", 0), 4) << "the old file stays";
  EXPECT_EQ(ReadText(File()), before);

  const std::optional<Status> failed = store.TakeBackgroundOutcome();
  ASSERT_TRUE(failed);
  ASSERT_FALSE(failed->IsOk());
  EXPECT_NE(failed->Error().find(File().string()), std::string::npos) << failed->Error();
  EXPECT_TRUE(store.IsDirty()) << "the change is still to be written";
  EXPECT_FALSE(store.TakeBackgroundOutcome()) << "told once";

  // Handed off again and failing again: the next hand-off tells of it, as it was not taken.
  ASSERT_TRUE(store.SaveInBackground().IsOk());
  store.SetInt("Level", 6);
  EXPECT_FALSE(store.SaveInBackground().IsOk());

  fs::remove(File().string() + ".tmp");
  ASSERT_TRUE(store.Save().IsOk()) << "waits for the failing write, then makes it again";
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(PreferenceStore(File()).GetInt("Level", 0), 6);
}

}  // namespace
