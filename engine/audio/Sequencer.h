#pragma once
// A tiny step sequencer for looping music. A song is a tempo and tracks; each track is an
// instrument (a function that makes one note's clip) and a phrase of notes on a step grid that
// repeats until the song ends. The render is exactly one loop long and note tails that run past
// the end wrap to the start, so the clip loops without a seam.
//
// Phrases are written as text, one token per step, separated by spaces:
//   C4 E4 G4 .    note names (C4 = MIDI 60, sharps "F#3", flats "Bb2") or MIDI numbers ("60")
//   -             holds the previous note one more step
//   .             rest
//   x o           a hit (for drums: MIDI 60) at full and at half velocity
//   |             bar line, ignored
// Any note or hit may end in ":velocity", e.g. "x:0.3" or "C4:0.8".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::Synth {

// Makes one note: pitch, how long the key is held, and velocity 0..1. The clip may be longer than
// the held time (release, ring).
using Instrument = std::function<AudioClip(float hz, float seconds, float velocity)>;

struct Note {
  int step = 0;
  float midi = 60.0f;
  int length = 1;  // in steps
  float velocity = 1.0f;
};

struct Phrase {
  std::vector<Note> notes;
  int steps = 0;  // tokens read, rests included
};

// Throws std::invalid_argument naming the token and its position on bad text.
Phrase ParsePhrase(std::string_view text);

struct Track {
  std::string name;
  Instrument instrument;
  Phrase phrase;  // repeats every phrase.steps steps; 0 steps plays it once
  float gain = 1.0f;
};

struct Song {
  float bpm = 120.0f;
  int stepsPerBeat = 4;  // 4 = sixteenth-note steps
  int steps = 0;         // loop length; 0 takes the longest phrase
  std::vector<Track> tracks;

  int LoopSteps() const;
  double StepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
  double LoopSeconds() const { return LoopSteps() * StepSeconds(); }
  // Samples in one loop (rounded once, so steps never drift against the loop).
  int LoopSamples() const;
};

class Sequencer {
 public:
  // Mixes every track into one loop. Each distinct note is rendered once and reused.
  static AudioClip Render(const Song& song, std::string name);
  // Sample where `step` starts.
  static int StepSample(const Song& song, int step);
};

}  // namespace engine::Synth
