// Fuzzes the preference store's reader: any bytes as prefs.json must open to a store that keeps an
// unreadable file aside byte for byte, and whatever the store read must save to a file that a new
// store reads cleanly and saves again to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/device/preference_store.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// A folder of this process's own, in memory where the system has such a folder.
const fs::path& Folder() {
  static const fs::path folder = [] {
    std::error_code ignored;
    const fs::path base = fs::is_directory("/dev/shm", ignored) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("longstride-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(made);
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Log::SetEchoLevel(LogLevel::Error);  // every unreadable input warns; the search needs no lines
    return true;
  }();
  (void)quiet;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  fs::create_directories(Folder());
  const fs::path file = Folder() / "prefs.json";
  std::ofstream(file, std::ios::binary) << bytes;

  PreferenceStore store(file);
  if (!store.KeptAsidePath().empty() && ReadBytes(store.KeptAsidePath()) != bytes) std::abort();
  if (store.IsDirty() == store.KeptAsidePath().empty()) std::abort();  // dirty exactly when unreadable
  // A clean store writes nothing: force the write, then read it back.
  store.SetInt("\x01probe", 1);
  store.DeleteKey("\x01probe");
  if (!store.Save()) std::abort();
  const std::string saved = ReadBytes(file);

  PreferenceStore again(file);
  if (again.IsDirty() || !again.KeptAsidePath().empty()) std::abort();
  again.SetInt("\x01probe", 1);
  again.DeleteKey("\x01probe");
  if (!again.Save() || ReadBytes(file) != saved) std::abort();
  return 0;
}
