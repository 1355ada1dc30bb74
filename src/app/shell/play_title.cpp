/*
 * Picks the window title from one flag, as UTF-8 text.
 */
#include "app/shell/play_title.h"

namespace velmora {

std::string PlayTitle(bool recordingStopped) {
  return recordingStopped ? "Velmora \xE2\x80\x94 the recording stopped" : "Velmora";
}

}  // namespace velmora
