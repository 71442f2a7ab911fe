// Leak checking next to Mesa: the GL driver keeps some allocations for the life of the process, and
// it is unloaded when its last context goes, after which LeakSanitizer cannot tell its frames from
// ours. The render tests therefore keep every loaded library in memory, and point LeakSanitizer at
// tests/lsan_gl_driver.supp, which names the driver's libraries.
#include <dlfcn.h>
#include <link.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/engine/render/render_test_support.h"

namespace {

constexpr char kPrefix[] = "suppressions=";
constexpr char kSuffix[] = "/lsan_gl_driver.supp";

// "suppressions=<this file's folder, three levels up>/lsan_gl_driver.supp", made at compile time so
// that it is ready when the sanitizer starts, before any constructor runs.
constexpr auto MakeOptions() {
  constexpr std::string_view file = __FILE__;
  std::array<char, sizeof(kPrefix) + sizeof(__FILE__) + sizeof(kSuffix)> out{};
  size_t cut = file.size();
  for (int up = 0; up < 3 && cut > 0; ++up) cut = file.rfind('/', cut - 1);
  size_t n = 0;
  for (char c : std::string_view(kPrefix)) out[n++] = c;
  for (size_t i = 0; i < cut; ++i) out[n++] = file[i];
  for (char c : std::string_view(kSuffix)) out[n++] = c;
  return out;
}
constexpr auto kOptions = MakeOptions();

}  // namespace

extern "C" const char* __lsan_default_options() { return kOptions.data(); }

namespace render_test {

void KeepLoadedLibraries() {
  std::vector<std::string> paths;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        if (info->dlpi_name && info->dlpi_name[0])
          static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
        return 0;
      },
      &paths);
  // Loading an already loaded library again with RTLD_NODELETE keeps it mapped after its last dlclose.
  for (const std::string& path : paths) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace render_test
