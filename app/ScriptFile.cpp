#include "app/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

bool ReadScriptFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error) {
  // Opened without waiting (a FIFO would block the open itself), then checked on the open file,
  // so what is read is what was checked.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read the script '" + path + "': " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    error = "cannot read the script '" + path + "': " + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = "the script '" + path + "' is " + KindOf(st.st_mode) + ", not a file";
    ok = false;
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = "the script '" + path + "' is " + std::to_string(st.st_size) + " bytes; a script may be at most " +
            std::to_string(maxBytes);
    ok = false;
  }
  std::string read;
  if (ok) {
    // At most one byte past the limit: a file that grew since the check is caught too.
    char buf[16384];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = "cannot read the script '" + path + "': " + std::strerror(errno);
        ok = false;
        break;
      }
      if (n == 0) break;
      read.append(buf, static_cast<size_t>(n));
      if (read.size() > maxBytes) {
        error = "the script '" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
        ok = false;
        break;
      }
    }
  }
  ::close(fd);
  if (ok) text = std::move(read);
  return ok;
}

}  // namespace app
