/*
 * Turns one StageFailure into three texts: fixed bytes for standard output, an escaped English
 * line for standard error, and a longer explanation for a player. SayUnreadableStage writes the
 * first two and hands back the exit code; StageFailureExplained only builds its string and leaves
 * showing it to the caller.
 */
#include "app/shell/stage_failure.h"

#include <cstdio>

#include "app/shell/exit_codes.h"
#include "app/shell/printable.h"

namespace velmora {

const char kStageFailureMessage[21] =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCD\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1";

std::string UnreadableStageLine(const StageFailure& failure) {
  // The data folder is the program's: its name may hold anything.
  return "cannot open the stage file \"" + Printable(failure.path, kShownPathBytes) + "\": " + Printable(failure.reason);
}

int SayUnreadableStage(const StageFailure& failure) {
  // The size less one leaves out the terminating null, so 21 - 1 = 20 bytes go out.
  std::fwrite(kStageFailureMessage, 1, sizeof kStageFailureMessage - 1, stdout);
  // Flushed before the English line is written, so the two keep their order when both streams go
  // to one place.
  std::fflush(stdout);
  std::fprintf(stderr, "velmora: %s\n", UnreadableStageLine(failure).c_str());
  return kExitNoStageOrDisplay;
}

std::string StageFailureExplained(const StageFailure& failure, const std::vector<std::string>& searched, bool chosen,
                                  const std::string& workingDirectory) {
  std::string text = std::string("Velmora has to stop: its stage file ") + kStageFile + " could not be read.\n\n";
  // Not through Printable: this is a dialog, not a terminal, and the names
  // are the player's own folders, backslashes and all.
  text += "It was looked for in:\n";
  for (const std::string& folder : searched) {
    // An empty entry is shown by the working directory's name, or as "." when that is empty too,
    // so no line is blank.
    text += "    " + (folder.empty() ? (workingDirectory.empty() ? std::string(".") : workingDirectory) : folder);
    text += chosen            ? "  (given with --data)\n"
            : folder.empty() ? "  (the folder it was started in)\n"
                              : "  (the game's own folder)\n";
  }
  text += "\n" + failure.path + ": " + failure.reason + "\n\n";
  text += chosen ? std::string("Put ") + kStageFile + " and the three .bmp sheets in that folder, or start the game "
                                                      "without --data."
                 : std::string("Keep ") + kStageFile +
                       " and the three .bmp sheets together in the game's folder, as they came.";
  return text;
}

}  // namespace velmora
