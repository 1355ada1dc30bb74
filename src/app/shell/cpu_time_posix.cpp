/*
 * Divides the processor ticks of clock() by CLOCKS_PER_SEC for seconds.
 */
#include "app/shell/cpu_time.h"

#include <ctime>

namespace velmora {

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace velmora
