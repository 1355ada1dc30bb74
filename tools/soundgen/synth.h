#pragma once
// The sound generator's synthesizer: reads one sound's text source and
// renders it to 16-bit mono samples at the game's rate. Only integer
// arithmetic is used, so every build on every machine writes the same bytes.
//
// A source is one command a line; `#` starts a comment.
//
//   peak P                       the loudest sample is P% of full scale (1-95)
//   tone WAVE AT MS FROM TO LEVEL [ATTACK]
//                                an effect's layer: from AT ms for MS ms, the
//                                pitch sliding from FROM to TO Hz, LEVEL 1-100,
//                                a linear attack of ATTACK ms (default 2), then
//                                a linear decay to silence at its end
//   step MS                      music: the length of one step
//   length STEPS                 music: the track's length in steps
//   wrap                         music: the track loops; the tails of its last
//                                notes sound over its start, so it has no seam
//   instrument NAME WAVE LEVEL ATTACK RELEASE
//                                music: a voice, attack and release in ms
//   notes NAME TOKEN...          music: the instrument's next steps: a note
//                                (C4, Fs3 for F sharp, Bb2) starts, `.` holds the last one,
//                                `-` is a rest
//
// WAVE is one of square, pulse (a quarter duty), triangle, saw, sine, noise
// (for noise the pitch is how often the noise changes).
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// The game's one sample rate: 17 ms, one tick, is a whole 408 samples.
constexpr int32_t kSampleRate = 24000;

// Renders the source text; false with "line N: reason" in `error`.
bool RenderSound(const std::string& source, std::vector<int16_t>& samples, std::string& error);

// A 16-bit mono PCM WAV file at kSampleRate holding `samples`.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples);

}  // namespace soundgen
