#pragma once
// The processor time this process has used, for --timedemo's rate. Called
// by the timedemo alone; one file per system defines it (cpu_time_posix.cpp,
// cpu_time_win32.cpp), as the C library's clock() counts wall time on
// Windows.

namespace velmora {

// Seconds of user and system time since the process started; 0 when the
// system cannot say.
double CpuSeconds();

}  // namespace velmora
