// PreferenceStore: reading prefs.json leniently (keep what can be read, keep the rest aside) and
// replacing it atomically (temporary file, fsync, rename, fsync of the folder), on the caller's thread
// or on the store's writer thread.
#include "engine/device/preference_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/json/json_document.h"
#include "engine/json/json_writer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

PreferenceStore* current = nullptr;
const ProcessStateReset forgetCurrent([] { current = nullptr; });

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string Quoted(const fs::path& path) {
  // Built with append: g++ 12 warns falsely (-Wrestrict) about "\"" + string at -O2 and above.
  std::string quoted = "\"";
  quoted.append(path.string()).append("\"");
  return quoted;
}

/// Reads the whole file; Fail with the cause otherwise. `missing` tells a file that is not there apart.
Result<std::string> ReadWholeFile(const fs::path& path, bool& missing) {
  missing = false;
  // Without O_NONBLOCK a FIFO in the file's place would hold the game at its start until someone
  // writes into it; for a regular file the flag changes nothing.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int error = errno;
    missing = error == ENOENT;
    return Result<std::string>::Fail(ErrnoText(error));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return Result<std::string>::Fail("not a regular file");
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      int error = errno;
      if (error == EINTR) continue;
      ::close(fd);
      return Result<std::string>::Fail(ErrnoText(error));
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return Result<std::string>::Ok(std::move(text));
}

Status FsyncPath(const fs::path& path, bool folder) {
  int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) {
    int error = errno;
    return Status::Fail(ErrnoText(error));
  }
  int result = ::fsync(fd);
  int error = errno;
  ::close(fd);
  // Some file systems cannot sync a folder; the rename is then as durable as they make it.
  if (result != 0 && !(folder && (error == EINVAL || error == ENOTSUP))) return Status::Fail(ErrnoText(error));
  return Status::Ok();
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

/// The kind of a value in the words of the store's warnings ("holds boolean instead of ...").
const char* KindName(JsonKind kind) {
  switch (kind) {
    case JsonKind::Null: return "null";
    case JsonKind::Boolean: return "boolean";
    case JsonKind::Integer:
    case JsonKind::Number: return "number";
    case JsonKind::String: return "string";
    case JsonKind::Array: return "array";
    case JsonKind::Object: return "object";
    case JsonKind::Missing: break;
  }
  return "nothing";
}

const char* EntryKindName(JsonNode value) {
  if (value.Kind() == JsonKind::Number) return "a fractional number";
  if (value.Kind() == JsonKind::Integer) return "an integer outside the int range";
  return KindName(value.Kind());
}

// The files this process's writer threads are replacing, by their absolute path, with how many writes
// are under way: a store opened on one waits until they have landed.
struct Writing {
  std::mutex mutex;
  std::condition_variable ended;
  std::map<std::string, int> files;
};
// Made at first use, so that a store made while static objects are made finds it there.
Writing& FilesBeingWritten() {
  static Writing writing;
  return writing;
}

std::string WritingKey(const fs::path& file) {
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error);
  return (error ? file : absolute).lexically_normal().string();
}

void CountWriting(const std::string& key, int change) {
  Writing& writing = FilesBeingWritten();
  {
    const std::lock_guard lock(writing.mutex);
    if ((writing.files[key] += change) <= 0) writing.files.erase(key);
  }
  writing.ended.notify_all();
}

void WaitForWritesOf(const fs::path& file) {
  Writing& writing = FilesBeingWritten();
  std::unique_lock lock(writing.mutex);
  if (writing.files.empty()) return;
  const std::string key = WritingKey(file);
  writing.ended.wait(lock, [&] { return writing.files.find(key) == writing.files.end(); });
}

// Holds the writer threads back in tests, so that a write is still under way when they look.
struct WriteHold {
  std::mutex mutex;
  std::condition_variable released;
  bool held = false;
};
WriteHold& BackgroundWriteHold() {
  static WriteHold hold;
  return hold;
}

void WaitWhileWritesAreHeld() {
  WriteHold& hold = BackgroundWriteHold();
  std::unique_lock lock(hold.mutex);
  hold.released.wait(lock, [&] { return !hold.held; });
}

}  // namespace

// One thread that writes the texts it is handed, one at a time, with the store's atomic replacement.
class PreferenceStore::Writer {
 public:
  explicit Writer(const PreferenceStore& store) : store_(store), key_(WritingKey(store.File())) {
    thread_ = std::thread([this] { Run(); });
  }
  /// A text handed over and not written yet is written before the thread ends.
  ~Writer() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  /// Waits for the write under way, then hands `text` to the thread. The outcome of the write before
  /// is dropped: the caller took it with Wait().
  void Start(std::string text) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    CountWriting(key_, 1);
    job_ = std::move(text);
    busy_ = true;
    outcome_.reset();
    changed_.notify_all();
  }
  /// Waits for the write under way; the outcome of the last write, once.
  std::optional<Status> Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    return std::exchange(outcome_, std::nullopt);
  }
  /// True while a text is handed over and its write has not ended.
  bool Busy() {
    const std::lock_guard lock(mutex_);
    return busy_;
  }
  /// The outcome of the last write, once, when it has ended.
  std::optional<Status> Poll() {
    const std::lock_guard lock(mutex_);
    if (busy_) return std::nullopt;
    return std::exchange(outcome_, std::nullopt);
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return job_.has_value() || stopping_; });
      if (!job_) return;
      const std::string text = std::move(*job_);
      job_.reset();
      lock.unlock();
      WaitWhileWritesAreHeld();
      Status written = store_.WriteAtomically(text);
      lock.lock();
      outcome_ = std::move(written);
      busy_ = false;
      changed_.notify_all();
      // Once the outcome is there: a reader that sees the write land can also hear how it went.
      lock.unlock();
      CountWriting(key_, -1);
      lock.lock();
    }
  }

  const PreferenceStore& store_;
  const std::string key_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> job_;
  bool busy_ = false;  // a text is handed over and its write has not ended
  std::optional<Status> outcome_;
  bool stopping_ = false;
  std::thread thread_;
};

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
  WaitForWritesOf(file_);
  Load();
}

PreferenceStore::~PreferenceStore() {
  writer_.reset();
  if (current == this) current = nullptr;
}

PreferenceStore* PreferenceStore::Current() { return current; }
void PreferenceStore::SetCurrent(PreferenceStore* store) { current = store; }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const int* old = std::get_if<int>(&it->second); old && *old == value) return;
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  dirty_ = true;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value) return;
    it->second = std::string(value);
  } else {
    values_.emplace(std::string(key), std::string(value));
  }
  dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferenceStore::HasString(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::string>(it->second);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

void PreferenceStore::Load() {
  bool missing = false;
  Result<std::string> text = ReadWholeFile(file_, missing);
  if (missing) return;

  bool problems = false;
  auto warn = [&](const std::string& problem) {
    Log::Warning("PreferenceStore: " + Quoted(file_) + ": " + problem);
    problems = true;
  };
  if (!text) {
    warn("cannot be read (" + text.Error() + "); starting empty");
  } else {
    const JsonDocument document = JsonDocument::Parse(text.Value());
    const JsonNode root = document.Root();
    if (!document.Ok()) {
      warn("is not JSON text; starting empty");
    } else if (root.Kind() != JsonKind::Object) {
      warn(std::string("holds ") + KindName(root.Kind()) + " instead of an object of keys; starting empty");
    } else {
      // Keys by name, so that the warnings come in the order of the store.
      std::vector<size_t> order(root.Size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::sort(order.begin(), order.end(),
                [&](size_t a, size_t b) { return root.MemberName(a) < root.MemberName(b); });
      for (const size_t i : order) {
        const std::string key(root.MemberName(i));
        const JsonNode value = root.MemberValue(i);
        int64_t number = 0;
        if (value.Kind() == JsonKind::String) {
          values_.emplace(key, std::string(value.String()));
        } else if (value.Int64(number) && number >= INT_MIN && number <= INT_MAX) {
          values_.emplace(key, static_cast<int>(number));
        } else {
          warn("key \"" + key + "\" holds " + EntryKindName(value) + ", not an int or a string; the entry is skipped");
        }
      }
    }
  }
  if (!problems) return;

  // The file on disk is not what this store holds: the next save writes a clean one, after the
  // original has been kept aside.
  dirty_ = true;
  keepAsidePending_ = true;
  if (Status kept = KeepUnreadableFileAside(); !kept) {
    Log::Warning("PreferenceStore: " + Quoted(file_) + " could not be kept aside yet (" + kept.Error() +
                 "); it will not be replaced until it is");
  }
}

Status PreferenceStore::KeepUnreadableFileAside() {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(file_, error))) {
    // Someone removed it since: nothing left to lose.
    keepAsidePending_ = false;
    return Status::Ok();
  }
  const std::string base = file_.string() + ".corrupt-" + Timestamp();
  for (int n = 1; n < 1000; ++n) {
    fs::path kept = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    // A hard link keeps the bytes without reading them and, like the copy, refuses an existing name.
    fs::create_hard_link(file_, kept, error);
    if (error == std::errc::file_exists) continue;
    if (error) {
      fs::copy_file(file_, kept, fs::copy_options::none, error);
      if (error == std::errc::file_exists) continue;
      if (error) return Status::Fail("cannot copy it to " + Quoted(kept) + ": " + error.message());
      if (Status synced = FsyncPath(kept, false); !synced) {
        return Status::Fail("cannot sync " + Quoted(kept) + ": " + synced.Error());
      }
    }
    keptAside_ = kept;
    keepAsidePending_ = false;
    Log::Warning("PreferenceStore: the unreadable " + Quoted(file_) + " was kept as " + Quoted(kept));
    return Status::Ok();
  }
  return Status::Fail("every name " + base + "[-N] is taken");
}

Status PreferenceStore::Save() {
  // A failed write on the writer thread has left the store dirty: this save makes it again.
  (void)FinishBackgroundWrite();
  if (!dirty_) return Status::Ok();
  Result<std::string> text = TextToWrite();
  if (!text) return Status::Fail(text.Error());
  if (Status written = WriteAtomically(text.Value()); !written) return written;
  dirty_ = false;
  return Status::Ok();
}

Status PreferenceStore::SaveInBackground() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // The browser build runs on one thread (starting another would abort the page), and its files
  // live in memory until the page hands them to the browser's storage: there a save waits for no
  // disk.
  return Save();
#else
  std::optional<Status> before = FinishBackgroundWrite();
  if (!dirty_) return before.value_or(Status::Ok());
  Result<std::string> text = TextToWrite();
  if (!text) return Status::Fail(text.Error());
  if (!writer_) writer_ = std::make_unique<Writer>(*this);
  writer_->Start(std::move(text).Value());
  dirty_ = false;
  return before.value_or(Status::Ok());
#endif
}

bool PreferenceStore::IsWritingInBackground() const { return writer_ && writer_->Busy(); }

void PreferenceStore::HoldBackgroundWrites(bool held) {
  WriteHold& hold = BackgroundWriteHold();
  {
    const std::lock_guard lock(hold.mutex);
    hold.held = held;
  }
  hold.released.notify_all();
}

std::optional<Status> PreferenceStore::TakeBackgroundOutcome() {
  return writer_ ? Outcome(writer_->Poll()) : std::nullopt;
}

std::optional<Status> PreferenceStore::FinishBackgroundWrite() {
  return writer_ ? Outcome(writer_->Wait()) : std::nullopt;
}

std::optional<Status> PreferenceStore::Outcome(std::optional<Status> ended) {
  if (ended && !*ended) dirty_ = true;
  return ended;
}

Result<std::string> PreferenceStore::TextToWrite() {
  if (keepAsidePending_) {
    if (Status kept = KeepUnreadableFileAside(); !kept) {
      return Result<std::string>::Fail("PreferenceStore: not saving over the unreadable " + Quoted(file_) +
                                       ", which could not be kept aside: " + kept.Error());
    }
  }
  // Keys in the map's order, which is by name; a string that is not UTF-8 is written with U+FFFD in
  // place of the bad bytes, so that it cannot make the whole store unsavable.
  JsonWriter writer(JsonFormat::Classic(2));
  writer.BeginObject();
  for (const auto& [key, value] : values_) {
    writer.Key(key);
    if (const int* number = std::get_if<int>(&value)) {
      writer.Int(*number);
    } else {
      writer.String(std::get<std::string>(value));
    }
  }
  writer.EndObject();
  return Result<std::string>::Ok(writer.Text() + "\n");
}

Status PreferenceStore::WriteAtomically(const std::string& text) const {
  auto fail = [&](const std::string& what, const std::string& cause) {
    return Status::Fail("PreferenceStore: cannot write " + Quoted(file_) + ": " + what + ": " + cause);
  };
  const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return fail("cannot create the folder " + Quoted(folder), error.message());

  // Same folder as the target, so that the rename stays on one file system and is atomic.
  const fs::path temporary = file_.string() + ".tmp";
  // Whatever sits under the temporary name (left by a crash, or planted: a link to a file elsewhere,
  // a FIFO) is removed, never opened: the file is made new, and opening fails rather than follow a
  // link or open something put there in between. A folder cannot be unlinked and fails the open.
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT && errno != EISDIR) {
    int cause = errno;
    return fail("cannot remove the stale " + Quoted(temporary), ErrnoText(cause));
  }
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    int cause = errno;
    return fail("cannot create " + Quoted(temporary), ErrnoText(cause));
  }
  // The file was made by this open; unlink only what is ours.
  auto abandon = [&](const std::string& what, int cause) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    return fail(what, ErrnoText(cause));
  };
  struct stat made {};
  if (::fstat(fd, &made) != 0) {
    int cause = errno;
    return abandon("cannot inspect " + Quoted(temporary), cause);
  }
  if (!S_ISREG(made.st_mode)) return abandon(Quoted(temporary) + " is not a regular file", EINVAL);

  size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      int cause = errno;
      if (cause == EINTR) continue;
      return abandon("cannot write " + Quoted(temporary), cause);
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    int cause = errno;
    return abandon("cannot sync " + Quoted(temporary), cause);
  }
  int closed = ::close(fd);
  int closeCause = errno;
  fd = -1;
  if (closed != 0) return abandon("cannot close " + Quoted(temporary), closeCause);
  if (::rename(temporary.c_str(), file_.c_str()) != 0) {
    int cause = errno;
    return abandon("cannot rename " + Quoted(temporary) + " over it", cause);
  }
  if (Status synced = FsyncPath(folder, true); !synced) return fail("cannot sync the folder", synced.Error());
  return Status::Ok();
}

}  // namespace engine
