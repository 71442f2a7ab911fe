// PreferenceStore under a kill -9 at every write of a save: a driver that saves in a loop runs under
// the syscall shim (tests/crash), which kills it at its N-th call of the write family, for every N of
// three whole saves, before the call and in the middle of a write. Each time, the next start must read
// the last save that was renamed into place, whole, with nothing to warn about or keep aside; and the
// calls themselves must make each save durable (the new file synced before the rename, the folder after).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/preference_store.h"
#include "tests/crash/save_loop_payload.h"
#include "tests/support/test_runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kSaves = 3;
constexpr int kShimMissing = 77;

/// One counted call of the shim's trace: "<n> <call> <path> [<second path>]".
struct TracedCall {
  long index = 0;
  std::string call;
  std::string path;
  std::string second;
};

std::vector<TracedCall> ReadTrace(const fs::path& file) {
  std::vector<TracedCall> calls;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    TracedCall call;
    words >> call.index >> call.call >> call.path >> call.second;
    calls.push_back(call);
  }
  return calls;
}

class PreferenceStoreCrashTest : public ::testing::Test {
 protected:
  fs::path Folder() const { return temp.Path() / "data"; }
  fs::path File() const { return Folder() / "prefs.json"; }
  fs::path TraceFile() const { return temp.Path() / "trace.txt"; }

  /// A folder holding save number 0, written by the store itself.
  void Seed() const {
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    PreferenceStore store(File());
    store.SetInt("count", 0);
    store.SetString("Data", crash_test::SaveText(0));
    ASSERT_TRUE(store.Save().IsOk());
  }

  /// Runs the driver for kSaves saves under the shim with the extra environment; the wait status.
  int RunDriver(const std::vector<std::pair<std::string, std::string>>& environment) const {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("LD_PRELOAD", LONGSTRIDE_SYSCALL_SHIM, 1);
      ::setenv("LONGSTRIDE_SHIM_DIR", Folder().c_str(), 1);
      // A sanitizer runtime wants to come first among the libraries; the shim may come before it.
      const char* asan = std::getenv("ASAN_OPTIONS");
      const std::string options = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
      ::setenv("ASAN_OPTIONS", options.c_str(), 1);
      for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
      const int quiet = ::open("/dev/null", O_WRONLY);
      if (quiet >= 0) ::dup2(quiet, STDERR_FILENO);
      const std::string saves = std::to_string(kSaves);
      ::execl(LONGSTRIDE_SAVE_LOOP_DRIVER, "save_loop_driver", "--expect-shim", Folder().c_str(), saves.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }

  /// The calls of kSaves saves from save 0, traced without a kill; skips when the shim cannot load.
  std::vector<TracedCall> TraceWholeSaves() {
    Seed();
    fs::remove(TraceFile());
    const int status = RunDriver({{"LONGSTRIDE_SHIM_TRACE", TraceFile().string()}});
    if (WIFEXITED(status) && WEXITSTATUS(status) == kShimMissing) {
      skipped = true;
      return {};
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the traced driver failed: status " << status;
    EXPECT_EQ(PreferenceStore(File()).GetInt("count", -1), kSaves);
    return ReadTrace(TraceFile());
  }

  testing_support::TempDir temp;
  bool skipped = false;
};

constexpr const char* kNoShim =
    "the syscall shim did not load into the driver through LD_PRELOAD (a static libc, or a loader that "
    "refuses preloads?): nothing can kill the driver at a chosen write";

TEST_F(PreferenceStoreCrashTest, AKillAtAnyWriteOfASaveLeavesTheLastRenamedSaveWhole) {
  const std::vector<TracedCall> calls = TraceWholeSaves();
  if (skipped) GTEST_SKIP() << kNoShim;
  std::vector<long> renames;  // the calls that put a save in place
  for (const TracedCall& call : calls)
    if (call.call == "rename" && call.second == File().string()) renames.push_back(call.index);
  ASSERT_EQ(renames.size(), static_cast<size_t>(kSaves)) << "one rename per save";

  for (bool torn : {false, true}) {
    for (long n = 1; n <= static_cast<long>(calls.size()); ++n) {
      const TracedCall& killed = calls[static_cast<size_t>(n - 1)];
      if (torn && killed.call != "write") continue;
      SCOPED_TRACE((torn ? "torn " : "killed before ") + killed.call + " " + killed.path + " (call " +
                   std::to_string(n) + ")");
      Seed();
      std::vector<std::pair<std::string, std::string>> environment = {{"LONGSTRIDE_SHIM_KILL_AT", std::to_string(n)}};
      if (torn) environment.emplace_back("LONGSTRIDE_SHIM_TORN", "1");
      const int status = RunDriver(environment);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

      int landed = 0;
      for (long rename : renames) landed += rename < n;
      LogCapture log;
      PreferenceStore next(File());
      EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
      EXPECT_TRUE(next.KeptAsidePath().empty());
      EXPECT_EQ(next.GetInt("count", -1), landed);
      EXPECT_EQ(next.GetString("Data", ""), crash_test::SaveText(landed));

      // Whatever the kill left under the temporary name, the next save goes through and cleans up.
      next.SetInt("count", 100);
      ASSERT_TRUE(next.Save().IsOk());
      EXPECT_EQ(PreferenceStore(File()).GetInt("count", -1), 100);
      EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
    }
  }
}

TEST_F(PreferenceStoreCrashTest, EachSaveSyncsTheNewFileBeforeTheRenameAndTheFolderAfterIt) {
  // A kill leaves the page cache to the kernel; only a power cut shows a missing sync, so the order
  // of the calls is what is checked.
  const std::vector<TracedCall> calls = TraceWholeSaves();
  if (skipped) GTEST_SKIP() << kNoShim;
  const std::string temporary = File().string() + ".tmp";
  int checked = 0;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].call != "rename" || calls[i].second != File().string()) continue;
    SCOPED_TRACE("rename at call " + std::to_string(calls[i].index));
    ++checked;
    EXPECT_EQ(calls[i].path, temporary);
    size_t lastWrite = i;
    for (size_t j = 0; j < i; ++j)
      if (calls[j].call == "write" && calls[j].path == temporary) lastWrite = j;
    ASSERT_LT(lastWrite, i) << "no write of the temporary file before it was renamed";
    bool syncedFile = false;
    for (size_t j = lastWrite + 1; j < i; ++j) syncedFile |= calls[j].call == "fsync" && calls[j].path == temporary;
    EXPECT_TRUE(syncedFile) << "the new file is not synced between its last write and the rename";
    bool syncedFolder = false;
    for (size_t j = i + 1; j < calls.size() && !(calls[j].call == "open" && calls[j].path == temporary); ++j)
      syncedFolder |= calls[j].call == "fsync" && calls[j].path == Folder().string();
    EXPECT_TRUE(syncedFolder) << "the folder is not synced after the rename";
  }
  EXPECT_EQ(checked, kSaves);
}

}  // namespace
