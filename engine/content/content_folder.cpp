/*
 * Maps content paths to files in two stages. Normalize() judges the text of the path without
 * touching the disk; Resolve() then follows links on disk and compares the result with the root,
 * and ReadText() opens only what Resolve() returned. Failures come back as results with a reason.
 */
#include "engine/content/content_folder.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kInsideFolder = "expected a relative path inside the content folder";

// True when `path` is `root` or lies below it, comparing whole components.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator of the root
    // Comparing components keeps "/data/content2/a.json" out of "/data/content", which a plain
    // string prefix test would let in. A path that ends before the root does is outside too.
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

}  // namespace

Result<std::string> ContentFolder::Normalize(std::string_view relative) const {
  // A backslash separates folders on Windows but is an ordinary character elsewhere, so refusing
  // it gives a path one meaning on each platform.
  if (relative.empty() || relative.find('\0') != std::string_view::npos ||
      relative.find('\\') != std::string_view::npos)
    return Result<std::string>::Fail(kInsideFolder);
  const std::filesystem::path path(relative);
  // The extra tests matter on Windows, where "C:a.json" and "/a.json" are not absolute yet still
  // replace part of the root when joined to it.
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
    return Result<std::string>::Fail(kInsideFolder);
  const std::filesystem::path normal = path.lexically_normal();
  // In a normalized relative path ".." can remain only at the front, so the first component is
  // enough: "a/../../b" becomes "../b". A path such as "levels/" names no file and is refused.
  if (normal.empty() || normal == "." || *normal.begin() == ".." || !normal.has_filename())
    return Result<std::string>::Fail(kInsideFolder);
  return Result<std::string>::Ok(normal.generic_string());
}

Result<std::filesystem::path> ContentFolder::Resolve(std::string_view relative) const {
  Result<std::string> normal = Normalize(relative);
  if (!normal) return Result<std::filesystem::path>::Fail(normal.Error());
  // Symbolic links are followed before the comparison, so a link inside cannot lead outside.
  std::error_code error;
  // The root is made canonical as well, or a link in its own path would make files inside it look
  // outside. The weak form accepts parts that do not exist yet.
  const std::filesystem::path root = std::filesystem::weakly_canonical(root_, error);
  if (error) return Result<std::filesystem::path>::Fail("cannot open the content folder " + root_.string());
  const std::filesystem::path file = std::filesystem::weakly_canonical(root_ / normal.Value(), error);
  if (error || !IsInside(file, root)) return Result<std::filesystem::path>::Fail(kInsideFolder);
  return Result<std::filesystem::path>::Ok(file);
}

Result<std::string> ContentFolder::ReadText(std::string_view relative) const {
  Result<std::filesystem::path> file = Resolve(relative);
  if (!file) return Result<std::string>::Fail(file.Error());
  std::error_code error;
  if (!std::filesystem::is_regular_file(file.Value(), error))
    return Result<std::string>::Fail("no such file in the content folder");
  std::ifstream stream(file.Value(), std::ios::binary);
  if (!stream.is_open()) return Result<std::string>::Fail("the file cannot be opened");
  std::ostringstream text;
  // An empty file sets the fail bit of the string stream, not of the file stream, and is returned
  // as empty text.
  text << stream.rdbuf();
  if (stream.bad()) return Result<std::string>::Fail("the file cannot be read");
  return Result<std::string>::Ok(text.str());
}

}  // namespace engine
