// A killed game must keep every change that Prefs acknowledged, and a sound file.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "PrefsTestUtil.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

using engine::Prefs;

namespace {

std::string Key(int round, int i) { return fmt::format("r{}.{}", round, i); }
std::string LastKey(int round) { return fmt::format("r{}.last", round); }

// The child: sets keys as fast as it can and reports each index once Set has returned.
[[noreturn]] void WriteUntilKilled(const std::string& path, int round, int ackFd) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  if (!Prefs::Open(path)) _exit(2);
  for (int i = 0;; ++i) {
    if (!Prefs::SetInt(Key(round, i), i)) _exit(3);
    if (!Prefs::SetInt(LastKey(round), i)) _exit(3);  // an overwritten key, too
    if (write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
  }
}

// The parent's end of the pipe: the count of writes the child has acknowledged so far.
class Acks {
 public:
  explicit Acks(int fd) : fd_(fd) {}
  int Count() const { return count_; }
  bool Closed() const { return closed_; }

  // Reads what arrives within `timeoutMs` (-1: until something does).
  void Read(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return;
    char buf[4096];
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n <= 0) {
      closed_ = true;
      return;
    }
    pending_.append(buf, static_cast<size_t>(n));
    const size_t whole = pending_.size() / sizeof(int) * sizeof(int);
    if (whole > 0) {
      int last = 0;
      std::memcpy(&last, pending_.data() + whole - sizeof(int), sizeof(int));
      count_ = last + 1;  // indices arrive in order
      pending_.erase(0, whole);
    }
  }

 private:
  int fd_;
  int count_ = 0;
  bool closed_ = false;
  std::string pending_;
};

int MsLeft(std::chrono::steady_clock::time_point until) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

TEST(PrefsCrash, EveryAcknowledgedChangeSurvivesSigkill) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(2, 60);

  std::vector<int> acked;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      WriteUntilKilled(path, round, fds[1]);
    }
    close(fds[1]);

    Acks acks(fds[0]);
    // Start timing at the first acknowledged write, then kill at a random moment.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (acks.Count() == 0 && !acks.Closed() && MsLeft(giveUp) > 0) acks.Read(MsLeft(giveUp));
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(rng));
    while (!acks.Closed() && MsLeft(killAt) > 0) acks.Read(MsLeft(killAt));
    kill(pid, SIGKILL);
    while (!acks.Closed()) acks.Read(-1);  // whatever was acknowledged before the kill
    close(fds[0]);
    const int count = acks.Count();
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself (exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
    ASSERT_GT(count, 0);
    acked.push_back(count);

    ASSERT_EQ(IntegrityCheck(path), "ok");
    engine::LogCapture log;
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_FALSE(log.Contains("corrupt"));
    for (int r = 0; r <= round; ++r) {
      int lost = 0;
      for (int i = 0; i < acked[r]; ++i)
        if (Prefs::GetInt(Key(r, i), -1) != i) ++lost;
      ASSERT_EQ(lost, 0) << "round " << r << " lost " << lost << " of " << acked[r] << " acknowledged keys";
      EXPECT_GE(Prefs::GetInt(LastKey(r), -1), acked[r] - 1) << "round " << r;
    }
    Prefs::Close();
  }
}

}  // namespace
