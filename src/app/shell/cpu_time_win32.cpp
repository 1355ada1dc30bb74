/*
 * Sums the kernel and user times that GetProcessTimes gives for this process.
 */
#include "app/shell/cpu_time.h"

#include <windows.h>

#include <cstdint>

namespace velmora {

double CpuSeconds() {
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0.0;
  auto seconds = [](const FILETIME& t) {
    // Joins the halves: high 1, low 0 is 4294967296 ticks, about 429.5 s.
    const uint64_t ticks = (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return static_cast<double>(ticks) / 1e7;  // 100 ns units
  };
  return seconds(kernel) + seconds(user);
}

}  // namespace velmora
