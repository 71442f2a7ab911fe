/*
 * Chooses the content folder and the data folder from paths the caller hands in, and creates
 * neither. ThisBuildsContentSearch packs the build's macros into a ContentSearch,
 * ContentCandidates turns that into an ordered list, and FindContentFolder walks it until a folder
 * holds a build list. DataFolderPath stands apart and tests only the form of its inputs, not the
 * disk.
 */
#include "app/game_folders.h"

#include <string>
#include <system_error>

#include "engine/content/build_list.h"

namespace {

// The error_code overload does not throw, so a missing folder just counts as one without content.
bool HoldsContent(const std::filesystem::path& folder) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(folder / engine::kBuildListFile, ignored);
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ignored;
  // equivalent compares the folders on disk, so a link or another spelling still matches; an error
  // gives false.
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ignored);
}

}  // namespace

ContentSearch ThisBuildsContentSearch(const std::filesystem::path& executableDir) {
  return {executableDir, LONGSTRIDE_INSTALLED_CONTENT, LONGSTRIDE_BUILT_EXECUTABLE_DIR, LONGSTRIDE_SOURCE_CONTENT};
}

std::vector<std::filesystem::path> ContentCandidates(const ContentSearch& search) {
  std::vector<std::filesystem::path> candidates;
  // lexically_normal folds the dots as text: /usr/bin with ../share/longstride gives
  // /usr/share/longstride.
  if (!search.installedContent.empty())
    candidates.push_back((search.executableDir / search.installedContent).lexically_normal());
  candidates.push_back(search.executableDir / "content");
  if (SameFolder(search.executableDir, search.builtExecutableDir) && !search.sourceContent.empty())
    candidates.push_back(search.sourceContent);
  return candidates;
}

engine::Result<std::filesystem::path> FindContentFolder(const std::filesystem::path& contentOption,
                                                        const ContentSearch& search) {
  using R = engine::Result<std::filesystem::path>;
  // A given folder is final: when it fails the test, the candidates are not tried.
  if (!contentOption.empty()) {
    if (HoldsContent(contentOption)) return R::Ok(contentOption);
    return R::Fail("no " + std::string(engine::kBuildListFile) + " in " + contentOption.string() +
                   "; --content must name a content folder");
  }
  std::string tried;
  for (const std::filesystem::path& candidate : ContentCandidates(search)) {
    if (HoldsContent(candidate)) return R::Ok(candidate);
    tried += (tried.empty() ? "" : ", ") + candidate.string();
  }
  return R::Fail("no content folder found (tried " + tried + "); pass --content DIR");
}

engine::Result<std::filesystem::path> DataFolderPath(const std::filesystem::path& dataDirOption,
                                                     const char* xdgDataHome, const char* home) {
  using R = engine::Result<std::filesystem::path>;
  if (!dataDirOption.empty()) return R::Ok(dataDirOption);
  // An empty path is not absolute, so this test also passes over an empty value.
  if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
    return R::Ok(std::filesystem::path(xdgDataHome) / "longstride");
  if (home && *home) return R::Ok(std::filesystem::path(home) / ".local" / "share" / "longstride");
  return R::Fail("no data folder: set HOME or pass --data-dir DIR");
}
