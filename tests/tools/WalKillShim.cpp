// Preloaded into the real game by the kill tests: counts the writes to any "-wal" file and kills
// the process with SIGKILL right after the one numbered BRAWLIX_KILL_AT_WAL_WRITE (1 = the first),
// so a test can stop the game between any two writes of the profile's journal. With
// BRAWLIX_FAIL_WAL_WRITES_FROM set, that write and every later one fail as on a full disk. With
// BRAWLIX_WAL_WRITES_FILE set it appends the count reached to that file at exit, so a test learns
// how many writes a flow makes.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> g_writes{0};
long g_killAt = -1;
long g_failFrom = -1;

bool IsWal(int fd) {
  char link[64], path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n < 4) return false;
  path[n] = 0;
  return std::strcmp(path + n - 4, "-wal") == 0;
}

// True when this write is to fail as on a full disk.
bool Refuse(int fd) {
  if (g_failFrom < 0 || !IsWal(fd) || g_writes + 1 < g_failFrom) return false;
  ++g_writes;
  errno = ENOSPC;
  return true;
}

void Count(int fd, ssize_t written) {
  if (written <= 0 || !IsWal(fd)) return;
  const long n = ++g_writes;
  if (n == g_killAt) kill(getpid(), SIGKILL);
}

__attribute__((constructor)) void Start() {
  if (const char* at = std::getenv("BRAWLIX_KILL_AT_WAL_WRITE")) g_killAt = std::atol(at);
  if (const char* from = std::getenv("BRAWLIX_FAIL_WAL_WRITES_FROM")) g_failFrom = std::atol(from);
}

__attribute__((destructor)) void Stop() {
  if (const char* file = std::getenv("BRAWLIX_WAL_WRITES_FILE"))
    if (FILE* out = std::fopen(file, "a")) {
      std::fprintf(out, "%ld\n", g_writes.load());
      std::fclose(out);
    }
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t count) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  if (Refuse(fd)) return -1;
  const ssize_t n = real(fd, buf, count);
  Count(fd, n);
  return n;
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  if (Refuse(fd)) return -1;
  const ssize_t n = real(fd, buf, count, offset);
  Count(fd, n);
  return n;
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  if (Refuse(fd)) return -1;
  const ssize_t n = real(fd, buf, count, offset);
  Count(fd, n);
  return n;
}
}
