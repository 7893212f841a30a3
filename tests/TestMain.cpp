// The main of every test binary: gtest's own, plus a line naming the seed of a shuffled order
// before the first test runs, so an order that fails (or crashes) can be run again:
// --gtest_shuffle --gtest_random_seed=N, or GTEST_RANDOM_SEED=N for the whole ctest run.
#include <gtest/gtest.h>

#include <cstdio>

namespace {

class SeedLine : public testing::EmptyTestEventListener {
  void OnTestIterationStart(const testing::UnitTest& unit, int) override {
    if (!GTEST_FLAG_GET(shuffle)) return;
    std::printf("Shuffled with seed %d (--gtest_random_seed=%d repeats this order)\n", unit.random_seed(),
                unit.random_seed());
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new SeedLine);
  return RUN_ALL_TESTS();
}
