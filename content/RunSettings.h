#pragma once
// What the command line asks of a scene (armed fighters, wave size, traps, the autoplay bot) and
// what a scene reports back for the run summary.
#include <functional>
#include <string>
#include <vector>

namespace content {

struct RunSettings {
  // Weapon type numbers for the player's left and right hands (empty: the scene's default).
  std::vector<int> weapons;
  int enemies = 1;
  bool traps = false;
  bool autoplay = false;
  // A fight started straight from the command line: "story" or "survival" (empty: none), and
  // for a story fight its chapter and level counted from 1.
  std::string mode;
  int chapter = 1;
  int level = 1;
  // The run plays past the first-run tutorial and stores it as finished (--tutorial done, and every
  // --mode run once it reaches the menu).
  bool tutorialDone = false;
  // No window: a fight ends the run as soon as its win or lose screen opens.
  bool headless = false;
  // Set where the run is recorded in a window: the win and lose screens then offer "Save clip",
  // which calls it; true when the clip is on its way.
  std::function<bool()> saveClip;
};
RunSettings& Settings();

struct RunReport {
  // Set by the scene when its fight is over; the run then stops.
  bool ended = false;
  // "win", "loss", ...; empty keeps the runner's own ("timeout", "quit").
  std::string outcome;
  // Extra summary fields as JSON members without braces: "\"a\":1,\"b\":2".
  std::function<std::string()> fields;
};
RunReport& Report();

}  // namespace content
