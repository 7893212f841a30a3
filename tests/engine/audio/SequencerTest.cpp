#include "engine/audio/Sequencer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

using namespace Synth;

// An instrument that leaves a marker of its pitch and velocity, so a render shows where notes went.
Instrument Impulse(int length = 1) {
  return [length](float hz, float, float velocity) {
    std::vector<float> s(length, 0.0f);
    s[0] = velocity;
    if (length > 1) s[1] = hz / 10000.0f;
    return AudioClip("impulse", std::move(s));
  };
}

TEST(Sequencer, LoopLengthFollowsTempoAndSteps) {
  struct Case {
    float bpm;
    int stepsPerBeat;
    const char* phrase;
    int songSteps;
    double seconds;
  };
  for (Case c : {Case{120, 4, "x . . . x . . . x . . . x . . .", 0, 2.0},  // one 4/4 bar of 16ths
                 Case{128, 4, "x . x .", 32, 3.75},                        // a short phrase repeated over 2 bars
                 Case{90, 2, "C4 - - - E4 - G4 -", 0, 8 * 60.0 / 90 / 2},
                 Case{100, 4, "x . . .", 3, 0.45}}) {                        // song cut shorter than the phrase
    Song song;
    song.bpm = c.bpm;
    song.stepsPerBeat = c.stepsPerBeat;
    song.steps = c.songSteps;
    song.tracks.push_back({"t", Impulse(), ParsePhrase(c.phrase), 1.0f});
    EXPECT_NEAR(song.LoopSeconds(), c.seconds, 1e-9) << c.phrase;
    AudioClip loop = Sequencer::Render(song, "loop");
    EXPECT_EQ(loop.sampleCount(), static_cast<int>(std::llround(c.seconds * 44100))) << c.phrase;
    EXPECT_EQ(loop.name(), "loop");
  }
}

TEST(Sequencer, NotesLandOnTheirStepsAndPhrasesRepeat) {
  Song song;
  song.bpm = 120;  // 16th = 0.125 s = 5512.5 samples
  song.steps = 8;
  song.tracks.push_back({"drum", Impulse(), ParsePhrase("x . o ."), 1.0f});
  song.tracks.push_back({"bell", Impulse(2), ParsePhrase(". A4:0.25 . . . . . ."), 2.0f});
  AudioClip loop = Sequencer::Render(song, "loop");
  ASSERT_EQ(loop.sampleCount(), 44100);
  EXPECT_FLOAT_EQ(loop[0], 1.0f);
  EXPECT_FLOAT_EQ(loop[Sequencer::StepSample(song, 2)], 0.5f);  // "o" is half velocity
  EXPECT_FLOAT_EQ(loop[Sequencer::StepSample(song, 4)], 1.0f);  // phrase came round again
  EXPECT_FLOAT_EQ(loop[Sequencer::StepSample(song, 6)], 0.5f);
  const int bell = Sequencer::StepSample(song, 1);
  EXPECT_EQ(bell, 5513);  // rounded from the loop start, never accumulated
  EXPECT_FLOAT_EQ(loop[bell], 0.5f);                 // velocity times track gain
  EXPECT_NEAR(loop[bell + 1], 2 * 440.0f / 10000.0f, 1e-5f);  // A4 is 440 Hz
  float sum = 0;
  for (float x : loop.samples()) sum += x;
  EXPECT_NEAR(sum, 1 + 0.5 + 1 + 0.5 + 0.5 + 0.088, 1e-4);  // nothing else sounded
}

TEST(Sequencer, TailsPastTheEndWrapToTheStartSoTheLoopIsSeamless) {
  Song song;
  song.bpm = 120;
  song.steps = 4;  // 0.5 s
  // A note on the last step that rings for a whole second: its tail must fold into the loop.
  Instrument ring = [](float, float, float) { return AudioClip("ring", std::vector<float>(44100, 0.25f)); };
  song.tracks.push_back({"ring", ring, ParsePhrase(". . . x"), 1.0f});
  AudioClip loop = Sequencer::Render(song, "loop");
  ASSERT_EQ(loop.sampleCount(), 22050);
  const int start = Sequencer::StepSample(song, 3);
  EXPECT_FLOAT_EQ(loop[start - 1], 0.5f);  // second wrap of the tail
  EXPECT_FLOAT_EQ(loop[start], 0.5f);      // the hit plus the tail that came back round
  EXPECT_FLOAT_EQ(loop[0], 0.5f);
  EXPECT_FLOAT_EQ(loop[22049], 0.5f);
}

TEST(Sequencer, InstrumentsGetPitchHeldTimeAndVelocity) {
  std::vector<std::tuple<float, float, float>> calls;
  Instrument spy = [&](float hz, float seconds, float velocity) {
    calls.emplace_back(hz, seconds, velocity);
    return AudioClip("n", {0.0f});
  };
  Song song;
  song.bpm = 60;
  song.stepsPerBeat = 1;
  song.steps = 8;
  song.tracks.push_back({"lead", spy, ParsePhrase("C4 - - E4:0.5 C4 - - ."), 1.0f});
  Sequencer::Render(song, "x");
  // The two identical C4 notes are made once and reused.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NEAR(std::get<0>(calls[0]), 261.626f, 0.01f);
  EXPECT_FLOAT_EQ(std::get<1>(calls[0]), 3.0f);
  EXPECT_FLOAT_EQ(std::get<2>(calls[0]), 1.0f);
  EXPECT_NEAR(std::get<0>(calls[1]), 329.628f, 0.01f);
  EXPECT_FLOAT_EQ(std::get<1>(calls[1]), 1.0f);
  EXPECT_FLOAT_EQ(std::get<2>(calls[1]), 0.5f);
}

TEST(Sequencer, PhrasesReadNoteNamesNumbersHoldsAndRests) {
  Phrase p = ParsePhrase("C4 | C#4 Db4 - . 69 Bb2 f#3 C-1 x:0.3 o");
  EXPECT_EQ(p.steps, 11);
  std::vector<float> midi;
  for (const Note& n : p.notes) midi.push_back(n.midi);
  EXPECT_EQ(midi, (std::vector<float>{60, 61, 61, 69, 46, 54, 0, 60, 60}));
  EXPECT_EQ(p.notes[2].step, 2);
  EXPECT_EQ(p.notes[2].length, 2);
  EXPECT_EQ(p.notes[3].step, 5);
  EXPECT_FLOAT_EQ(p.notes[7].velocity, 0.3f);
  EXPECT_FLOAT_EQ(p.notes[8].velocity, 0.5f);
}

TEST(Sequencer, BadPhrasesNameTheTokenAndItsPlace) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  for (Case c : {Case{"C4 . H4", "token 3 'H4'"}, Case{"- C4", "token 1 '-'"}, Case{"C4 . -", "token 3 '-'"},
                 Case{"x:2", "velocity"}, Case{"C4 G99", "'G99'"}, Case{"x:loud", "'x:loud'"},
                 // Long digit runs once overflowed the octave arithmetic (a fuzzer's find).
                 Case{"A444944444", "'A444944444'"}, Case{"C-2147483648", "'C-2147483648'"},
                 Case{"G99999999999999999999", "'G99999999999999999999'"}, Case{"128", "'128'"},
                 Case{"1e38", "'1e38'"}, Case{"C10", "'C10'"}}) {
    try {
      ParsePhrase(c.text);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

// Phrases a fuzzer found (scripts/fuzz.sh): each parses or is refused, never undefined behaviour.
TEST(Sequencer, FuzzReproducersParseOrFailCleanly) {
  namespace fs = std::filesystem;
  int inputs = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(BRAWLIX_SOURCE_DIR) / "tests/data/fuzz/phrases")) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ++inputs;
    try {
      Phrase p = ParsePhrase(text);
      for (const Note& n : p.notes) EXPECT_TRUE(n.midi >= 0 && n.midi <= 127) << n.midi;
    } catch (const std::invalid_argument&) {
    }
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace engine
