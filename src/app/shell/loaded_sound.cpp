/*
 * Fills the sound bank while the members are still being built, so the mixer's constructor takes
 * its clips from a bank that has already loaded.
 */
#include "app/shell/loaded_sound.h"

#include <cstdio>

namespace velmora {
namespace {

SoundBank& Loaded(SoundBank& bank, const std::string& dataFolder) {
  for (const std::string& problem : bank.Load(dataFolder)) {
    std::fprintf(stderr, "velmora: %s\n", problem.c_str());
  }
  return bank;
}

}  // namespace

LoadedSound::LoadedSound(const std::string& dataFolder, const SoundSettings& settings)
    : mixer_(Loaded(bank_, dataFolder).effects(), bank_.music()), sound_(mixer_, settings) {}

}  // namespace velmora
