#pragma once
// Worked examples of Synth: a few finished game sounds, drum and melody instruments for the
// sequencer, and a short music loop built from them. content/ makes the game's own sounds the
// same way. Seeds vary the noise so repeated hits need not sound identical.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Sequencer.h"

namespace engine::SynthRecipes {

// A fist landing: low sine thump with a fast pitch drop, a dull body smack and a bright click.
AudioClip Punch(uint64_t seed = 1);
// Blade on blade: inharmonic ringing partials with slow beating, a hard strike and a little room.
AudioClip MetalClang(uint64_t seed = 1);
// Two-note square-wave chime, up a fourth, with a short echo.
AudioClip CoinPickup();

// Sequencer instruments (drums ignore the pitch).
Synth::Instrument Kick();
Synth::Instrument Snare();
Synth::Instrument HiHat();
Synth::Instrument Bass();
Synth::Instrument Lead();

// Two bars of driving fight music at 128 BPM that loop seamlessly.
AudioClip FightLoop();

}  // namespace engine::SynthRecipes
