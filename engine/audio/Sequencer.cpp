/*
 * Turns phrase text into notes on a step grid and mixes a song's tracks into one clip that is
 * exactly a loop long. ParsePhrase reads one token per step and throws at the first bad one.
 * Render then repeats each track's phrase over the loop, asks the instrument for each distinct
 * note, and adds its samples at the step's position. Positions come from StepSample and the total
 * from LoopSamples, which share the same step length, so notes and loop stay aligned.
 */
#include "engine/audio/Sequencer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <tuple>

#include "engine/audio/Synth.h"

namespace engine::Synth {
namespace {

// The index counts from 0 and is shown from 1. Bar lines do not raise it, so the number reported
// is the step the token would fill.
[[noreturn]] void Fail(int index, std::string_view token, std::string_view why) {
  throw std::invalid_argument("music phrase: token " + std::to_string(index + 1) + " '" + std::string(token) +
                              "': " + std::string(why));
}

// The whole text must be a number: "0.5x" returns false, although `out` may already have been
// written.
bool ParseFloat(std::string_view s, float& out) {
  if (s.empty()) return false;
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
  // libc++ before 17 has no floating-point from_chars; the browser's C locale always uses '.'.
  if (std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+') return false;
  // strtof needs a terminated string, which a string_view does not promise.
  const std::string text(s);
  char* end = nullptr;
  errno = 0;
  out = std::strtof(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size();
#else
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
#endif
}

// "C4", "F#3", "Bb-1", "60" -> MIDI number.
bool ParsePitch(std::string_view s, float& midi) {
  if (s.empty()) return false;
  if (std::isdigit(static_cast<unsigned char>(s[0]))) return ParseFloat(s, midi) && midi >= 0.0f && midi <= 127.0f;
  // Semitones above C in the order of the letters, so "F" is entry 5 and gives 5.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (letter < 'A' || letter > 'G') return false;
  int note = kSemitone[letter - 'A'];
  size_t i = 1;
  if (i < s.size() && (s[i] == '#' || s[i] == 'b')) note += s[i++] == '#' ? 1 : -1;
  int octave = 0;
  auto [p, ec] = std::from_chars(s.data() + i, s.data() + s.size(), octave);
  if (ec != std::errc() || p != s.data() + s.size() || i == s.size()) return false;
  // MIDI covers octaves -1..9; checked before the arithmetic, which a long digit run overflows.
  if (octave < -1 || octave > 9) return false;
  // "F#3" gives (3 + 1) * 12 + 6 = 54 and "Bb-1" gives 10. The range check below is still needed:
  // "Cb-1" comes to -1 and "G#9" to 128.
  midi = static_cast<float>((octave + 1) * 12 + note);
  return midi >= 0.0f && midi <= 127.0f;
}

}  // namespace

Phrase ParsePhrase(std::string_view text) {
  Phrase out;
  int index = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[pos]))) {
      ++pos;
      continue;
    }
    size_t end = pos;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    std::string_view token = text.substr(pos, end - pos);
    pos = end;

    if (token == "|") continue;
    if (token == ".") {
      ++out.steps;
    } else if (token == "-") {
      // The last note must end exactly at the current step. In "C4 - . -" the note covers steps 0
      // and 1, the rest moves on to step 3, and the second hold fails because 0 + 2 is not 3.
      if (out.notes.empty() || out.notes.back().step + out.notes.back().length != out.steps)
        Fail(index, token, "a hold must follow a note");
      ++out.notes.back().length;
      ++out.steps;
    } else {
      std::string_view body = token;
      float velocity = 1.0f;
      if (size_t colon = token.find(':'); colon != std::string_view::npos) {
        body = token.substr(0, colon);
        if (!ParseFloat(token.substr(colon + 1), velocity) || velocity < 0.0f || velocity > 1.0f)
          Fail(index, token, "velocity after ':' must be a number from 0 to 1");
      }
      float midi = 60.0f;
      if (body == "x") {
      } else if (body == "o") {
        // Scales a given velocity too: "o:0.8" plays at 0.4.
        velocity *= 0.5f;
      } else if (!ParsePitch(body, midi)) {
        Fail(index, token, "expected a note name (C4, F#3, Bb2), a MIDI number 0-127, x, o, '.', '-' or '|'");
      }
      out.notes.push_back(Note{out.steps, midi, 1, velocity});
      ++out.steps;
    }
    ++index;
  }
  return out;
}

int Song::LoopSteps() const {
  if (steps > 0) return steps;
  int longest = 0;
  for (const Track& t : tracks) {
    // Note ends are checked as well because a phrase built by hand may leave `steps` at 0 or hold
    // notes beyond it.
    int end = t.phrase.steps;
    for (const Note& n : t.phrase.notes) end = std::max(end, n.step + n.length);
    longest = std::max(longest, end);
  }
  return longest;
}

int Song::LoopSamples() const { return static_cast<int>(std::llround(LoopSeconds() * AudioClip::kSampleRate)); }

// Rounds from the start of the song each time, so the error stays within half a sample instead of
// adding up step by step.
int Sequencer::StepSample(const Song& song, int step) {
  return static_cast<int>(std::llround(step * song.StepSeconds() * AudioClip::kSampleRate));
}

AudioClip Sequencer::Render(const Song& song, std::string name) {
  const int loopSteps = song.LoopSteps();
  // Tempo and steps per beat are divisors in StepSeconds, so a value of zero or less yields an
  // empty clip here.
  const size_t loopSamples = song.bpm > 0.0f && song.stepsPerBeat > 0 ? song.LoopSamples() : 0;
  std::vector<float> out(loopSamples, 0.0f);
  if (loopSamples == 0) return AudioClip(std::move(name), std::move(out));

  for (const Track& track : song.tracks) {
    if (!track.instrument) continue;
    // Keyed by pitch, length and velocity, and kept per track because another track's instrument
    // would make a different sound.
    std::map<std::tuple<float, int, float>, AudioClip> made;
    const int period = track.phrase.steps > 0 ? track.phrase.steps : loopSteps;
    for (int base = 0; base < loopSteps; base += period) {
      for (const Note& n : track.phrase.notes) {
        const int step = base + n.step;
        // Cuts the last repeat at the loop's end: a 6-step phrase in a 16-step loop starts at 0, 6
        // and 12, and its notes from step 4 on are dropped the third time.
        if (step >= loopSteps) continue;
        auto key = std::make_tuple(n.midi, n.length, n.velocity);
        auto it = made.find(key);
        if (it == made.end())
          it = made.emplace(key, track.instrument(MidiToHz(n.midi), static_cast<float>(n.length * song.StepSeconds()),
                                                  n.velocity))
                   .first;
        const auto& s = it->second.samples();
        size_t at = static_cast<size_t>(StepSample(song, step)) % loopSamples;
        for (float x : s) {
          out[at] += track.gain * x;
          // A tail longer than the loop goes round more than once, adding to what is already
          // there.
          if (++at == loopSamples) at = 0;
        }
      }
    }
  }
  return AudioClip(std::move(name), std::move(out));
}

}  // namespace engine::Synth
