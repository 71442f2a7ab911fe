// save_loop_driver FOLDER SAVES: opens the preference store FOLDER/prefs.json, reads its "count" and
// writes SAVES saves in a row, each with the next count and its save text, as the game saves. Exits 0
// when every save landed, 1 when one failed, and 77 when run with --expect-shim and the syscall shim
// is not in the process (the crash test then has nothing to kill it with).
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/device/preference_store.h"
#include "tests/crash/save_loop_payload.h"

int main(int argc, char** argv) {
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--expect-shim") == 0) {
    if (!dlsym(RTLD_DEFAULT, "longstride_syscall_shim_loaded")) return 77;
    first = 2;
  }
  if (argc != first + 2) {
    std::fprintf(stderr, "usage: save_loop_driver [--expect-shim] FOLDER SAVES\n");
    return 2;
  }
  engine::PreferenceStore store(std::filesystem::path(argv[first]) / "prefs.json");
  const int start = store.GetInt("count", 0);
  const int saves = std::atoi(argv[first + 1]);
  for (int n = start + 1; n <= start + saves; ++n) {
    store.SetInt("count", n);
    store.SetString("Data", crash_test::SaveText(n));
    if (engine::Status saved = store.Save(); !saved) {
      std::fprintf(stderr, "%s\n", saved.Error().c_str());
      return 1;
    }
  }
  return 0;
}
