/*
 * Turns a sound's text into 16-bit samples, and samples into the bytes of a WAV file. Parse fills
 * a Source or refuses it, and the mixing code divides and indexes without tests of its own because
 * of the ranges checked there. RenderSound then sizes a 64-bit mix and has AddTone or AddNote add
 * each layer to it. Both advance a 32-bit phase, take a value from WaveAt and weight it by
 * envelope and level. The loudest sample is known only once all layers are in, so scaling to the
 * asked peak comes last.
 */
#include "soundgen/synth.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace soundgen {
namespace {

// 24 at this rate. Times in ms become sample counts through this factor, so a rate that is no
// multiple of 1000 would make them all come out short.
constexpr int32_t kSamplesPerMs = kSampleRate / 1000;
constexpr int32_t kMaxSamples = kSampleRate * 30;  // no sound of ours is longer
// Full volume in fixed point. It is 64-bit because it gets multiplied by sample positions: 65536 ×
// 720000 is far beyond 32 bits.
constexpr int64_t kEnvelopeOne = 65536;

enum class Wave { kSquare, kPulse, kTriangle, kSaw, kSine, kNoise };

struct Tone {
  Wave wave = Wave::kSquare;
  // The attack of 2 ms stands when the source gives none, so a tone of 1 or 2 ms must name a
  // shorter one to pass Parse.
  int32_t atMs = 0, ms = 0, fromHz = 0, toHz = 0, level = 0, attackMs = 2;
};

struct Note {
  int32_t startStep = 0, steps = 0;
  int64_t milliHertz = 0;
};

struct Instrument {
  std::string name;
  Wave wave = Wave::kSquare;
  int32_t level = 0, attackMs = 0, releaseMs = 0;
  // Counts notes, `.` and `-` alike over all `notes` lines of the instrument, so a later line goes
  // on where the earlier one stopped.
  int32_t stepsWritten = 0;
  bool holding = false;  // a `.` now lengthens the last note
  std::vector<Note> notes;
};

struct Source {
  // Zero in peak, stepMs or lengthSteps means "not given": the commands accept no zero, and Parse
  // tests for it at the end.
  int32_t peak = 0;
  int32_t stepMs = 0, lengthSteps = 0;
  bool wrap = false;
  std::vector<Tone> tones;
  std::vector<Instrument> instruments;
};

// Octave 4, from C, in thousandths of a hertz (A is 440 Hz, equal temperament).
constexpr int64_t kOctave4[12] = {261626, 277183, 293665, 311127, 329628, 349228,
                                  369994, 391995, 415305, 440000, 466164, 493883};

bool ReadWave(const std::string& word, Wave& wave) {
  static const struct { const char* name; Wave wave; } kWaves[] = {
      {"square", Wave::kSquare}, {"pulse", Wave::kPulse}, {"triangle", Wave::kTriangle},
      {"saw", Wave::kSaw},       {"sine", Wave::kSine},   {"noise", Wave::kNoise}};
  for (const auto& entry : kWaves) {
    if (word == entry.name) {
      wave = entry.wave;
      return true;
    }
  }
  return false;
}

bool ReadNumber(const std::string& word, int32_t low, int32_t high, int32_t& value) {
  // Six digits at most keep atoi within its range. Signs are refused with all other non-digits,
  // and `value` is overwritten even when the range check then fails.
  if (word.empty() || word.size() > 6) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  value = std::atoi(word.c_str());
  return value >= low && value <= high;
}

bool ReadNote(const std::string& word, int64_t& milliHertz) {
  static const int32_t kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (word.size() < 2 || word.size() > 3 || word[0] < 'A' || word[0] > 'G') return false;
  int32_t semitone = kLetters[word[0] - 'A'];
  size_t at = 1;
  if (word.size() == 3) {
    if (word[1] == 's') semitone += 1;
    else if (word[1] == 'b') semitone -= 1;
    else return false;
    at = 2;
  }
  if (word[at] < '0' || word[at] > '8') return false;
  int32_t octave = word[at] - '0';
  // A flat or sharp can leave the octave: Cb4 gives semitone -1, which becomes 11 in octave 3, so
  // B3; Bs4 gives 12, which becomes C5.
  if (semitone < 0) semitone += 12, octave -= 1;
  if (semitone > 11) semitone -= 12, octave += 1;
  milliHertz = kOctave4[semitone];
  for (int32_t o = octave; o > 4; --o) milliHertz *= 2;
  for (int32_t o = octave; o < 4; ++o) milliHertz /= 2;
  // The octave digit alone does not keep a note in range: C0 comes to 16351 and is refused, while
  // E0 comes to 20601 and passes.
  return milliHertz >= 20000 && milliHertz <= 12000000;
}

// One sample of the wave at `phase` (a full turn is 2^32), within ±32767.
// The noise keeps its register in `noise`, stepped whenever the phase wraps.
int32_t WaveAt(Wave wave, uint32_t phase, bool wrapped, uint32_t& noise) {
  const int32_t top = static_cast<int32_t>(phase >> 16);  // 0..65535
  switch (wave) {
    case Wave::kSquare: return phase < 0x80000000u ? 32767 : -32767;
    case Wave::kPulse: return phase < 0x40000000u ? 32767 : -32767;
    case Wave::kTriangle: return top < 32768 ? top * 2 - 32767 : (65535 - top) * 2 - 32767;
    // The lowest step is lifted by one, from -32768 to -32767, to keep the wave symmetric.
    case Wave::kSaw: return top - 32768 + (top == 0 ? 1 : 0);
    case Wave::kSine: {
      // Two parabolas, one for each half turn: within 6% of a sine.
      const int32_t half = top & 0x7FFF;
      // The parabola peaks in the middle of the half turn: 16384 × 16384 >> 13 is 32768, one too
      // many, hence the clamp below.
      int32_t v = static_cast<int32_t>((static_cast<int64_t>(half) * (32768 - half)) >> 13);
      if (v > 32767) v = 32767;
      return top < 32768 ? v : -v;
    }
    case Wave::kNoise:
      if (wrapped) {
        // A 15-bit shift register: the two lowest bits are combined and fed back in at bit 14. It
        // must not start at zero, since it would then stay there and the noise would never change.
        const uint32_t bit = (noise ^ (noise >> 1)) & 1u;
        noise = (noise >> 1) | (bit << 14);
      }
      return (noise & 1u) != 0 ? 32767 : -32767;
  }
  return 0;
}

// The part of a full turn that one sample advances, rounded down: 1000 Hz gives 2^32 / 24. The top
// pitch of 12000 Hz gives half a turn, so a step never skips a whole turn and `next < phase` finds
// each wrap.
uint32_t PhaseStep(int64_t milliHertz) {
  return static_cast<uint32_t>((milliHertz << 32) / (static_cast<int64_t>(kSampleRate) * 1000));
}

bool Parse(const std::string& text, Source& source, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  auto fail = [&](const std::string& reason) {
    error = "line " + std::to_string(lineNumber) + ": " + reason;
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    const std::string& command = w[0];
    if (command == "peak") {
      if (w.size() != 2 || !ReadNumber(w[1], 1, 95, source.peak)) return fail("peak takes a percent from 1 to 95");
    } else if (command == "tone") {
      Tone t;
      if (w.size() != 7 && w.size() != 8) return fail("tone takes WAVE AT MS FROM TO LEVEL [ATTACK]");
      if (!ReadWave(w[1], t.wave)) return fail("unknown wave " + w[1]);
      if (!ReadNumber(w[2], 0, 30000, t.atMs) || !ReadNumber(w[3], 1, 30000, t.ms) ||
          !ReadNumber(w[4], 20, 12000, t.fromHz) || !ReadNumber(w[5], 20, 12000, t.toHz) ||
          !ReadNumber(w[6], 1, 100, t.level) || (w.size() == 8 && !ReadNumber(w[7], 0, 30000, t.attackMs))) {
        return fail("a tone's number is out of range");
      }
      if (t.attackMs >= t.ms) return fail("the attack must be shorter than the tone");
      source.tones.push_back(t);
    } else if (command == "step") {
      if (w.size() != 2 || !ReadNumber(w[1], 10, 2000, source.stepMs)) return fail("step takes 10 to 2000 ms");
    } else if (command == "length") {
      if (w.size() != 2 || !ReadNumber(w[1], 1, 4096, source.lengthSteps)) return fail("length takes 1 to 4096 steps");
    } else if (command == "wrap") {
      if (w.size() != 1) return fail("wrap takes nothing");
      source.wrap = true;
    } else if (command == "instrument") {
      Instrument in;
      if (w.size() != 6) return fail("instrument takes NAME WAVE LEVEL ATTACK RELEASE");
      in.name = w[1];
      if (!ReadWave(w[2], in.wave)) return fail("unknown wave " + w[2]);
      if (!ReadNumber(w[3], 1, 100, in.level) || !ReadNumber(w[4], 0, 2000, in.attackMs) ||
          !ReadNumber(w[5], 0, 4000, in.releaseMs)) {
        return fail("an instrument's number is out of range");
      }
      source.instruments.push_back(in);
    } else if (command == "notes") {
      if (w.size() < 2) return fail("notes takes an instrument and its steps");
      Instrument* in = nullptr;
      for (Instrument& candidate : source.instruments) {
        // The search runs on after a match, so of two instruments with the same name the later one
        // gets the notes.
        if (candidate.name == w[1]) in = &candidate;
      }
      if (in == nullptr) return fail("no instrument " + w[1]);
      for (size_t i = 2; i < w.size(); ++i) {
        Note note;
        if (w[i] == ".") {
          // After a rest, or before the first note, there is nothing to hold: the `.` then only
          // takes up a step, as `-` does.
          if (in->holding) in->notes.back().steps += 1;
        } else if (w[i] == "-") {
          in->holding = false;
        } else if (ReadNote(w[i], note.milliHertz)) {
          note.startStep = in->stepsWritten;
          note.steps = 1;
          in->notes.push_back(note);
          in->holding = true;
        } else {
          return fail("not a note: " + w[i]);
        }
        in->stepsWritten += 1;
      }
    } else {
      return fail("unknown command " + command);
    }
  }
  // These checks need the whole source, as commands may come in any order, so their messages carry
  // no line number.
  auto whole = [&](const std::string& reason) {
    error = reason;
    return false;
  };
  if (source.peak == 0) return whole("no peak");
  const bool music = !source.instruments.empty();
  // Refuses both a mixture and a source with neither: the two flags are equal in exactly those
  // cases.
  if (music == !source.tones.empty()) return whole("a sound is either tones or instruments and notes");
  if (music && (source.stepMs == 0 || source.lengthSteps == 0)) return whole("music needs step and length");
  for (const Instrument& in : source.instruments) {
    // Keeps each note's held part inside the track, which AddNote needs to stay within the mix.
    if (in.stepsWritten > source.lengthSteps) return whole(in.name + " has more steps than the length");
  }
  return true;
}

void AddTone(const Tone& t, std::vector<int64_t>& mix) {
  const int64_t start = static_cast<int64_t>(t.atMs) * kSamplesPerMs;
  const int64_t count = static_cast<int64_t>(t.ms) * kSamplesPerMs;
  const int64_t attack = static_cast<int64_t>(t.attackMs) * kSamplesPerMs;
  uint32_t phase = 0, noise = 0x5A5Au;
  for (int64_t i = 0; i < count; ++i) {
    // The pitch slides linearly: from 1000 to 2000 Hz over 24 samples, sample 12 has 1500 Hz.
    // Adding each step to the running phase lets the pitch change without a jump in the wave.
    const int64_t milliHertz = t.fromHz * 1000LL + (t.toHz - t.fromHz) * 1000LL * i / count;
    const uint32_t next = phase + PhaseStep(milliHertz);
    const int32_t value = WaveAt(t.wave, phase, next < phase, noise);
    phase = next;
    // With 240 samples and an attack of 48, sample 24 has half volume, sample 48 full and sample
    // 144 half again. Neither division can meet a zero: an attack of 0 never takes the first
    // branch, and Parse keeps the attack shorter than the tone.
    const int64_t envelope = i < attack ? kEnvelopeOne * i / attack : kEnvelopeOne * (count - i) / (count - attack);
    mix[static_cast<size_t>(start + i)] += value * envelope / kEnvelopeOne * t.level;
  }
}

void AddNote(const Instrument& in, const Note& note, int64_t stepSamples, bool wrap, std::vector<int64_t>& mix) {
  const int64_t start = note.startStep * stepSamples;
  const int64_t held = note.steps * stepSamples;
  const int64_t attack = static_cast<int64_t>(in.attackMs) * kSamplesPerMs;
  const int64_t release = static_cast<int64_t>(in.releaseMs) * kSamplesPerMs;
  const int64_t size = static_cast<int64_t>(mix.size());
  uint32_t phase = 0, noise = 0x5A5Au;
  const uint32_t step = PhaseStep(note.milliHertz);
  for (int64_t i = 0; i < held + release; ++i) {
    const uint32_t next = phase + step;
    const int32_t value = WaveAt(in.wave, phase, next < phase, noise);
    phase = next;
    // A held note fades to three quarters, as a plucked string does; the
    // release takes it from there to silence.
    const int64_t sustain = kEnvelopeOne - kEnvelopeOne / 4 * (i < held ? i : held) / held;
    int64_t envelope = sustain;
    if (i < attack) envelope = sustain * i / attack;
    // Halfway through the release 49152 has come down to 24576. With a release of 0 the loop ends
    // at `held`, so this division is not reached.
    if (i >= held) envelope = sustain * (held + release - i) / release;
    int64_t at = start + i;
    if (at >= size) {
      if (!wrap) break;
      // In a loop of 24000 samples, position 24010 lands on 10. The remainder also serves a tail
      // longer than the whole track, which goes round more than once.
      at %= size;
    }
    mix[static_cast<size_t>(at)] += value * envelope / kEnvelopeOne * in.level;
  }
}

}  // namespace

bool RenderSound(const std::string& text, std::vector<int16_t>& samples, std::string& error) {
  Source source;
  if (!Parse(text, source, error)) return false;
  std::vector<int64_t> mix;
  if (source.instruments.empty()) {
    int64_t end = 0;
    for (const Tone& t : source.tones) end = std::max<int64_t>(end, (t.atMs + t.ms) * int64_t{kSamplesPerMs});
    if (end > kMaxSamples) return error = "the sound is longer than 30 seconds", false;
    mix.assign(static_cast<size_t>(end), 0);
    for (const Tone& t : source.tones) AddTone(t, mix);
  } else {
    const int64_t stepSamples = static_cast<int64_t>(source.stepMs) * kSamplesPerMs;
    int64_t end = stepSamples * source.lengthSteps;
    if (!source.wrap) {
      // A track that ends rings out after its last step.
      int64_t longestRelease = 0;
      for (const Instrument& in : source.instruments) longestRelease = std::max<int64_t>(longestRelease, in.releaseMs);
      end += longestRelease * kSamplesPerMs;
    }
    // Tested before the mix is allocated: the largest step and length together would ask for over
    // 196 million samples.
    if (end > kMaxSamples) return error = "the music is longer than 30 seconds", false;
    mix.assign(static_cast<size_t>(end), 0);
    for (const Instrument& in : source.instruments) {
      for (const Note& note : in.notes) AddNote(in, note, stepSamples, source.wrap, mix);
    }
  }
  int64_t loudest = 0;
  for (int64_t v : mix) loudest = std::max<int64_t>(loudest, v < 0 ? -v : v);
  // Instruments without notes, or with rests only, end here; the scaling below would otherwise
  // divide by zero.
  if (loudest == 0) return error = "the sound is silent", false;
  const int64_t target = 32767LL * source.peak / 100;
  samples.resize(mix.size());
  // Peak 50 makes the target 16383, which the loudest sample meets exactly, so the cast cannot
  // overflow. Levels therefore only weigh layers against each other: a lone tone comes out the
  // same at level 20 and at 100.
  for (size_t i = 0; i < mix.size(); ++i) samples[i] = static_cast<int16_t>(mix[i] * target / loudest);
  return true;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  out.reserve(44 + samples.size() * 2);
  auto put32 = [&](uint32_t v) {
    // Lowest byte first, as WAV wants it, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  // Byte by byte: GCC 12 at -O3 takes a range insert of a literal for an
  // overflow (-Wstringop-overflow).
  auto tag = [&](const char* four) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(four[i]));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  tag("RIFF");
  // The size of all that follows this field: 4 for the WAVE tag, 24 for the format chunk, 8 for
  // the data chunk's header, and the samples.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kSampleRate);
  put32(kSampleRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (int16_t s : samples) put16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace soundgen
