/*
 * Exercises the device calls through their two records, the log and a bounded history shared by
 * the whole process, which is why each test clears it first.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using engine::Device;

namespace {

TEST(Device, CallsAreLoggedAndKeptInOrder) {
  Device::ClearHistory();
  engine::LogCapture log;
  Device::Vibrate(50);
  Device::Vibrate(0);
  Device::OpenURL("https://example.com/brawlix?a=1");
  Device::OpenURL("");

  const auto calls = Device::History();
  // Vibrate(0) leaves no entry, so the URL follows directly after the 50 ms call.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, Device::Call::Kind::Vibrate);
  EXPECT_EQ(calls[0].ms, 50);
  EXPECT_EQ(calls[1].kind, Device::Call::Kind::OpenURL);
  EXPECT_EQ(calls[1].url, "https://example.com/brawlix?a=1");
  EXPECT_EQ(log.Count("Vibrate 50 ms"), 1);
  EXPECT_EQ(log.Count("Open URL https://example.com/brawlix?a=1"), 1);
}

TEST(Device, HistoryKeepsOnlyTheLatestCalls) {
  Device::ClearHistory();
  for (int ms = 1; ms <= 100; ++ms) Device::Vibrate(ms);
  const auto calls = Device::History();
  ASSERT_EQ(calls.size(), Device::kHistorySize);
  // With N entries kept, the oldest is 100 - N + 1; N = 10 would give 91.
  EXPECT_EQ(calls.front().ms, 100 - static_cast<int>(Device::kHistorySize) + 1);
  EXPECT_EQ(calls.back().ms, 100);
}

}  // namespace
