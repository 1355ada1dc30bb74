#include "app/shell/stage_failure.h"

#include <cstdio>
#include <cstdlib>

namespace velmora {

const char kStageFailureMessage[21] =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCD\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1";

void ExitForUnreadableStage(const StageFailure& failure) {
  std::fwrite(kStageFailureMessage, 1, sizeof kStageFailureMessage - 1, stdout);
  std::fprintf(stderr, "velmora: cannot open the stage file \"%s\": %s\n", failure.path.c_str(),
               failure.reason.c_str());
  std::exit(1);
}

}  // namespace velmora
