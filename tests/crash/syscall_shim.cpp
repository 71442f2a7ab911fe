// An LD_PRELOAD library for the crash and exit tests: it sees every call of the write family (opens
// for writing, writes, syncs, renames, links, unlinks, truncations, new folders) on paths under one
// folder and can end the process at the N-th of them, as a power cut or a kill -9 would, or send the
// process a signal at a line it prints. Set by the environment of the process under test:
//
//   LONGSTRIDE_SHIM_DIR=D         only calls on paths under D count (required for anything below)
//   LONGSTRIDE_SHIM_TRACE=FILE    one line per counted call: "<n> <call> <path> [<second path>]"
//   LONGSTRIDE_SHIM_KILL_AT=N     SIGKILL at the N-th counted call, before it runs; a write of
//   LONGSTRIDE_SHIM_TORN=1        more than one byte then writes its first half first
//   LONGSTRIDE_SHIM_SIGNAL_ON=T   after the K-th line on stderr containing the text T, raise signal
//   LONGSTRIDE_SHIM_SIGNAL_AFTER=K  number S (LONGSTRIDE_SHIM_SIGNAL, SIGTERM by default); the trace
//   LONGSTRIDE_SHIM_SIGNAL=S      gets a line "<n> signal <S>"
//
// Only libc's entry points are replaced (through the dynamic linker); the real calls are found with
// dlsym(RTLD_NEXT). Nothing here allocates, so it is safe in any context the replaced calls are.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxFd = 1024;
constexpr size_t kMaxPath = 512;

struct Settings {
  bool loaded = false;
  const char* dir = nullptr;
  size_t dirLength = 0;
  int traceFd = -1;
  long killAt = 0;
  bool torn = false;
  const char* signalOn = nullptr;
  long signalAfter = 1;
  int signalNumber = SIGTERM;
};

Settings settings;
long counted = 0;
long signalMatches = 0;
char fdPaths[kMaxFd][kMaxPath];

template <class F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using WriteFn = ssize_t (*)(int, const void*, size_t);
WriteFn RealWrite() {
  static WriteFn real = Real<WriteFn>("write");
  return real;
}

void Load() {
  if (settings.loaded) return;
  settings.loaded = true;
  settings.dir = std::getenv("LONGSTRIDE_SHIM_DIR");
  if (settings.dir) settings.dirLength = std::strlen(settings.dir);
  if (const char* trace = std::getenv("LONGSTRIDE_SHIM_TRACE")) {
    using OpenFn = int (*)(const char*, int, ...);
    settings.traceFd = Real<OpenFn>("open")(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
  if (const char* at = std::getenv("LONGSTRIDE_SHIM_KILL_AT")) settings.killAt = std::atol(at);
  settings.torn = std::getenv("LONGSTRIDE_SHIM_TORN") != nullptr;
  settings.signalOn = std::getenv("LONGSTRIDE_SHIM_SIGNAL_ON");
  if (const char* after = std::getenv("LONGSTRIDE_SHIM_SIGNAL_AFTER")) settings.signalAfter = std::atol(after);
  if (const char* number = std::getenv("LONGSTRIDE_SHIM_SIGNAL")) settings.signalNumber = std::atoi(number);
}

bool Watched(const char* path) {
  Load();
  return settings.dir && path && std::strncmp(path, settings.dir, settings.dirLength) == 0;
}

const char* PathOf(int fd) { return fd >= 0 && fd < kMaxFd && fdPaths[fd][0] ? fdPaths[fd] : nullptr; }

void Remember(int fd, const char* path) {
  if (fd < 0 || fd >= kMaxFd) return;
  if (Watched(path)) {
    std::snprintf(fdPaths[fd], kMaxPath, "%s", path);
  } else {
    fdPaths[fd][0] = '\0';
  }
}

void Trace(const char* call, const char* path, const char* second) {
  if (settings.traceFd < 0) return;
  char line[2 * kMaxPath + 64];
  int n =
      std::snprintf(line, sizeof line, "%ld %s %s%s%s\n", counted, call, path, second ? " " : "", second ? second : "");
  if (n > 0) RealWrite()(settings.traceFd, line, std::min(static_cast<size_t>(n), sizeof line - 1));
}

/// Counts a call on a watched path; kills the process when it is the chosen one. True when the call
/// is the chosen one and must be torn (a write only) before the kill.
bool Count(const char* call, const char* path, const char* second = nullptr, bool tearable = false) {
  if (!path) return false;
  ++counted;
  Trace(call, path, second);
  if (settings.killAt != counted) return false;
  if (tearable && settings.torn) return true;
  kill(getpid(), SIGKILL);
  return false;
}

/// Raises the chosen signal after the chosen line on stderr (once printed).
void NoteErrorLine(const void* text, size_t size) {
  if (!settings.signalOn || !memmem(text, size, settings.signalOn, std::strlen(settings.signalOn))) return;
  if (++signalMatches != settings.signalAfter) return;
  if (settings.traceFd >= 0) {
    char line[64];
    int n = std::snprintf(line, sizeof line, "%ld signal %d\n", counted, settings.signalNumber);
    if (n > 0) RealWrite()(settings.traceFd, line, static_cast<size_t>(n));
  }
  raise(settings.signalNumber);
}

bool WritesFlags(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);

/// Counts an open that may write, before it runs.
void BeforeOpen(const char* path, int flags) {
  if (Watched(path) && WritesFlags(flags)) Count("open", path);
}

/// Remembers the path of a descriptor just opened.
int AfterOpen(int fd, const char* path) {
  if (fd >= 0) Remember(fd, path);
  return fd;
}

}  // namespace

extern "C" {

/// Lets a driver tell that the shim is in the process.
int longstride_syscall_shim_loaded() { return 1; }

// The mode is passed only when the flags create a file; it must be read in the variadic call itself.
#define LONGSTRIDE_SHIM_MODE(flags)                \
  mode_t mode = 0;                                 \
  if ((flags) & (O_CREAT | O_TMPFILE)) {           \
    va_list args;                                  \
    va_start(args, flags);                         \
    mode = static_cast<mode_t>(va_arg(args, int)); \
    va_end(args);                                  \
  }

int open(const char* path, int flags, ...) {
  LONGSTRIDE_SHIM_MODE(flags)
  static OpenFn real = Real<OpenFn>("open");
  BeforeOpen(path, flags);
  return AfterOpen(real(path, flags, mode), path);
}

int open64(const char* path, int flags, ...) {
  LONGSTRIDE_SHIM_MODE(flags)
  static OpenFn real = Real<OpenFn>("open64");
  BeforeOpen(path, flags);
  return AfterOpen(real(path, flags, mode), path);
}

int openat(int dirfd, const char* path, int flags, ...) {
  LONGSTRIDE_SHIM_MODE(flags)
  static OpenAtFn real = Real<OpenAtFn>("openat");
  BeforeOpen(path, flags);
  return AfterOpen(real(dirfd, path, flags, mode), path);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  LONGSTRIDE_SHIM_MODE(flags)
  static OpenAtFn real = Real<OpenAtFn>("openat64");
  BeforeOpen(path, flags);
  return AfterOpen(real(dirfd, path, flags, mode), path);
}

int creat(const char* path, mode_t mode) { return open(path, O_WRONLY | O_CREAT | O_TRUNC, mode); }

// The checked forms that _FORTIFY_SOURCE builds call in place of open (they never create files).
int __open_2(const char* path, int flags) { return open(path, flags); }
int __open64_2(const char* path, int flags) { return open64(path, flags); }
int __openat_2(int dirfd, const char* path, int flags) { return openat(dirfd, path, flags); }

int close(int fd) {
  if (fd >= 0 && fd < kMaxFd) fdPaths[fd][0] = '\0';
  using Fn = int (*)(int);
  static Fn real = Real<Fn>("close");
  return real(fd);
}

// The game's log reaches stderr through stdio, whose own writes never pass through this library:
// the lines are seen where they are printed.
int fprintf(FILE* stream, const char* format, ...) {
  Load();
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  using Fn = int (*)(FILE*, const char*, va_list);
  static Fn real = Real<Fn>("vfprintf");
  const int printed = real(stream, format, args);
  va_end(args);
  if (stream == stderr && settings.signalOn) {
    char line[4096];
    const int n = std::vsnprintf(line, sizeof line, format, copy);
    if (n > 0) NoteErrorLine(line, std::min(static_cast<size_t>(n), sizeof line - 1));
  }
  va_end(copy);
  return printed;
}

ssize_t write(int fd, const void* buffer, size_t size) {
  Load();
  if (fd == STDERR_FILENO) {
    const ssize_t written = RealWrite()(fd, buffer, size);
    NoteErrorLine(buffer, size);
    return written;
  }
  if (Count("write", PathOf(fd), nullptr, size > 1)) {
    RealWrite()(fd, buffer, size / 2);
    kill(getpid(), SIGKILL);
  }
  return RealWrite()(fd, buffer, size);
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset) {
  Count("pwrite", PathOf(fd));
  using Fn = ssize_t (*)(int, const void*, size_t, off_t);
  static Fn real = Real<Fn>("pwrite");
  return real(fd, buffer, size, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t size, off_t offset) {
  Count("pwrite", PathOf(fd));
  using Fn = ssize_t (*)(int, const void*, size_t, off_t);
  static Fn real = Real<Fn>("pwrite64");
  return real(fd, buffer, size, offset);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
  Count("writev", PathOf(fd));
  using Fn = ssize_t (*)(int, const struct iovec*, int);
  static Fn real = Real<Fn>("writev");
  return real(fd, parts, count);
}

int fsync(int fd) {
  Count("fsync", PathOf(fd));
  using Fn = int (*)(int);
  static Fn real = Real<Fn>("fsync");
  return real(fd);
}

int fdatasync(int fd) {
  Count("fdatasync", PathOf(fd));
  using Fn = int (*)(int);
  static Fn real = Real<Fn>("fdatasync");
  return real(fd);
}

int ftruncate(int fd, off_t length) {
  Count("ftruncate", PathOf(fd));
  using Fn = int (*)(int, off_t);
  static Fn real = Real<Fn>("ftruncate");
  return real(fd, length);
}

int rename(const char* from, const char* to) {
  if (Watched(from) || Watched(to)) Count("rename", from, to);
  using Fn = int (*)(const char*, const char*);
  static Fn real = Real<Fn>("rename");
  return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  if (Watched(from) || Watched(to)) Count("rename", from, to);
  using Fn = int (*)(int, const char*, int, const char*);
  static Fn real = Real<Fn>("renameat");
  return real(fromDir, from, toDir, to);
}

int link(const char* from, const char* to) {
  if (Watched(from) || Watched(to)) Count("link", from, to);
  using Fn = int (*)(const char*, const char*);
  static Fn real = Real<Fn>("link");
  return real(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  if (Watched(from) || Watched(to)) Count("link", from, to);
  using Fn = int (*)(int, const char*, int, const char*, int);
  static Fn real = Real<Fn>("linkat");
  return real(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) {
  if (Watched(path)) Count("unlink", path);
  using Fn = int (*)(const char*);
  static Fn real = Real<Fn>("unlink");
  return real(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
  if (Watched(path)) Count("unlink", path);
  using Fn = int (*)(int, const char*, int);
  static Fn real = Real<Fn>("unlinkat");
  return real(dirfd, path, flags);
}

int mkdir(const char* path, mode_t mode) {
  if (Watched(path)) Count("mkdir", path);
  using Fn = int (*)(const char*, mode_t);
  static Fn real = Real<Fn>("mkdir");
  return real(path, mode);
}

}  // extern "C"
