#include "engine/content/content_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "engine/content/parsed_texts.h"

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

// What a file was when its text was read: the same file (device and inode), unchanged since (size,
// and the times of its last write and of its last change of any kind, which a chmod or a rename
// over it also moves).
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t written = 0;  // nanoseconds
  int64_t changed = 0;  // nanoseconds

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

int64_t Nanoseconds(const timespec& time) { return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec; }

/// The stamp of the regular file at `path` (links followed); false when there is none.
bool StampOf(const std::filesystem::path& path, FileStamp& stamp) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  stamp = {status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
  return true;
}

// The file system stamps its times from a clock that ticks in steps of some milliseconds, so two
// writes within one step can leave the same stamp. A text is kept only once its file has stood still
// for longer than any step: a write after the read then gets a later time than the one kept.
constexpr int64_t kSettledNanoseconds = 2'000'000'000;

bool Settled(const FileStamp& stamp) {
  const int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return now - std::max(stamp.written, stamp.changed) > kSettledNanoseconds;
}

// Texts read before, by folder and normal path: each level start reads the prefabs the levels
// before it read, and reading a file anew (the path resolved through every link, then opened and
// read) cost more than building the objects it describes. A text is served again only while one
// look at its file shows the same stamp.
struct KnownText {
  FileStamp stamp;
  std::shared_ptr<const std::string> text;
  // Made at the first ReadParsed of this text.
  std::shared_ptr<const JsonDocument> document;
};
struct KnownTexts {
  std::mutex mutex;
  std::unordered_map<std::string, KnownText> texts;
};
// Made at the first read: files are read while static objects are still being made (the benchmarks
// list the levels of the build before main()).
KnownTexts& Known() {
  static KnownTexts known;
  return known;
}

std::string KnownKey(const std::filesystem::path& root, const std::string& normal) {
  return root.native() + '\0' + normal;
}

// Texts held as they were read at one moment, by folder (see ContentFolder::HoldTexts), each with
// its document once one is asked for.
struct HeldTexts {
  std::mutex mutex;
  std::unordered_map<std::string, std::map<std::string, KnownText>> byFolder;
  // Set while any folder holds texts: the reads of a level's load look no further otherwise.
  std::atomic<bool> any{false};
};
HeldTexts& Held() {
  static HeldTexts held;
  return held;
}

// A kept text, with its document made at the first read that asks for one.
ContentFolder::ParsedFile Served(KnownText& known, bool parse) {
  if (parse && !known.document) known.document = ParseContentText(*known.text);
  return {known.text, parse ? known.document : nullptr};
}

/// True for a relative path in its normal form: names joined by single slashes, none of them "." or
/// "..", no slash at either end.
bool IsPlainRelative(std::string_view path) {
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    const std::string_view name = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (name.empty() || name == "." || name == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

Result<std::string> ContentFolder::Normalize(std::string_view relative) const {
  if (relative.empty() || relative.find('\0') != std::string_view::npos ||
      relative.find('\\') != std::string_view::npos)
    return Result<std::string>::Fail(kInsideFolder);
  // Almost every path a file names is written in its normal form already; seeing that is cheaper than
  // taking the path apart, and a level names hundreds of prefabs.
  if (IsPlainRelative(relative)) return Result<std::string>::Ok(std::string(relative));
  const std::filesystem::path path(relative);
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
    return Result<std::string>::Fail(kInsideFolder);
  const std::filesystem::path normal = path.lexically_normal();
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

namespace {

// The text of a file of the folder, kept while its stamp holds; with `parse`, its document as well.
Result<ContentFolder::ParsedFile> ReadKnown(const ContentFolder& folder, std::string_view relative, bool parse) {
  using Parsed = Result<ContentFolder::ParsedFile>;
  Result<std::string> normal = folder.Normalize(relative);
  if (!normal) return Parsed::Fail(normal.Error());
  if (HeldTexts& held = Held(); held.any.load(std::memory_order_acquire)) {
    const std::lock_guard lock(held.mutex);
    if (const auto folderHeld = held.byFolder.find(folder.Root().native()); folderHeld != held.byFolder.end())
      if (const auto text = folderHeld->second.find(normal.Value()); text != folderHeld->second.end())
        return Parsed::Ok(Served(text->second, parse));
  }
  // A file whose stamp is the one it had when it was last read, inside the folder, has that text.
  FileStamp stamp;
  const bool stamped = StampOf(folder.Root() / normal.Value(), stamp);
  const std::string key = KnownKey(folder.Root(), normal.Value());
  if (stamped) {
    KnownTexts& cache = Known();
    const std::lock_guard lock(cache.mutex);
    if (const auto known = cache.texts.find(key); known != cache.texts.end() && known->second.stamp == stamp)
      return Parsed::Ok(Served(known->second, parse));
  }
  Result<std::filesystem::path> file = folder.Resolve(normal.Value());
  if (!file) return Parsed::Fail(file.Error());
  std::error_code error;
  if (!std::filesystem::is_regular_file(file.Value(), error)) return Parsed::Fail("no such file in the content folder");
  std::ifstream stream(file.Value(), std::ios::binary);
  if (!stream.is_open()) return Parsed::Fail("the file cannot be opened");
  std::ostringstream text;
  text << stream.rdbuf();
  if (stream.bad()) return Parsed::Fail("the file cannot be read");
  auto read = std::make_shared<const std::string>(text.str());
  std::shared_ptr<const JsonDocument> document = parse ? ParseContentText(*read) : nullptr;
  // The stamp was taken before the read: a write in between leaves a text newer than its stamp,
  // which the next look finds changed and reads again.
  if (stamped && Settled(stamp)) {
    KnownTexts& cache = Known();
    const std::lock_guard lock(cache.mutex);
    cache.texts[key] = KnownText{stamp, read, document};
  }
  return Parsed::Ok({std::move(read), std::move(document)});
}

}  // namespace

Result<ContentFolder::ParsedFile> ContentFolder::ReadParsed(std::string_view relative) const {
  return ReadKnown(*this, relative, true);
}

void ContentFolder::HoldTexts(const std::vector<std::string>& files) const {
  ReleaseTexts();
  std::map<std::string, KnownText> texts;
  for (const std::string& file : files) {
    Result<ParsedFile> read = ReadKnown(*this, file, false);
    Result<std::string> normal = Normalize(file);
    if (read && normal) texts[normal.Value()] = KnownText{{}, read.Value().text, nullptr};
  }
  HeldTexts& held = Held();
  const std::lock_guard lock(held.mutex);
  held.byFolder[root_.native()] = std::move(texts);
  held.any.store(true, std::memory_order_release);
}

void ContentFolder::ReleaseTexts() const {
  HeldTexts& held = Held();
  const std::lock_guard lock(held.mutex);
  held.byFolder.erase(root_.native());
  held.any.store(!held.byFolder.empty(), std::memory_order_release);
}

Result<std::string> ContentFolder::ReadText(std::string_view relative) const {
  Result<ParsedFile> read = ReadKnown(*this, relative, false);
  if (!read) return Result<std::string>::Fail(read.Error());
  return Result<std::string>::Ok(*read.Value().text);
}

}  // namespace engine
