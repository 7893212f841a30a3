#pragma once
// The online reward's count: one stack of gold every 181 seconds the game runs, at most five,
// each worth five gold more than the one before (10, 15, 20, 25, 30). It counts running time (the
// run's real-time clock), never the device clock, so moving the clock neither pays nor stalls.
// It lives in memory only: every start of the game begins empty.
namespace brawlix {

class OnlineStack {
 public:
  static constexpr int kMaxStack = 5;
  static constexpr int kStartGold = 10;
  static constexpr int kIncreasingGold = 5;
  static constexpr int kSecondsPerStack = 181;

  int stack = 0;
  // When the running period began, on the run's real-time clock.
  double periodStart = 0;
  // Counts the claims, so an ad's late answer can tell that its offer was taken meanwhile.
  int claims = 0;

  // Adds a stack for every whole period that has passed by `now` (at most up to five).
  void CatchUp(double now);
  // Whole seconds left in the running period, 0 .. 181.
  int SecondsLeft(double now) const;
  // Gold on offer with that many stacks: 0, 10, 25, 45, 70, 100.
  static int Gold(int stack);
  // What the next stack is worth.
  static int NextGold(int stack) { return kStartGold + kIncreasingGold * stack; }
  // Pays the gold on offer `times` over in one commit and starts a new period at `now`. False,
  // with nothing paid, when nothing is on offer.
  bool Claim(int times, double now);
};

}  // namespace brawlix
