#pragma once
// The files a run reads, which nothing it writes may take the place of: a
// recording, a sound track or a frame written over the stage, a sheet, a
// sound or the script being replayed would destroy it, under whatever name
// it was given ("./map1.txt", a link, another case on Windows).
#include <string>
#include <vector>

namespace velmora {

struct ReadFile {
  std::string path;
  std::string what;  // "the stage file map1.txt", for the message
};

// The game's own files in `dataFolder` (empty: the working directory): the
// stage, the three sheets and the sounds.
std::vector<ReadFile> GameFiles(const std::string& dataFolder);

// What writing `target` would destroy: the `what` of the one of `read` it
// is the same file as; empty when it is none (or does not exist yet).
std::string OverwrittenBy(const std::string& target, const std::vector<ReadFile>& read);

}  // namespace velmora
