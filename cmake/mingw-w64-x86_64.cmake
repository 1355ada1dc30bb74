# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (package
# g++-mingw-w64-x86-64). The win32 thread model is taken: the game runs on one
# thread and uses no std::thread, so it needs no winpthread, and with the
# static runtime velmora.exe imports nothing but Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELMORA_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(VELMORA_MINGW_CXX NAMES ${VELMORA_MINGW_TRIPLE}-g++-win32 ${VELMORA_MINGW_TRIPLE}-g++)
find_program(VELMORA_MINGW_CC NAMES ${VELMORA_MINGW_TRIPLE}-gcc-win32 ${VELMORA_MINGW_TRIPLE}-gcc)
find_program(VELMORA_MINGW_WINDRES NAMES ${VELMORA_MINGW_TRIPLE}-windres)
if(NOT VELMORA_MINGW_CXX)
  message(FATAL_ERROR "MinGW-w64 was not found. Install it with: sudo apt-get install g++-mingw-w64-x86-64")
endif()
set(CMAKE_CXX_COMPILER ${VELMORA_MINGW_CXX})
if(VELMORA_MINGW_CC)
  set(CMAKE_C_COMPILER ${VELMORA_MINGW_CC})
endif()
if(VELMORA_MINGW_WINDRES)
  set(CMAKE_RC_COMPILER ${VELMORA_MINGW_WINDRES})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${VELMORA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
