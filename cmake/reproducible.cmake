# Release builds come out byte for byte the same from the same sources,
# whichever folders they are built in: the folders' names are kept out of
# what the compiler writes (debug information, and with it the Linux
# program's build ID; __FILE__), and the Windows linker writes no time into
# the exe. Build folder after source folder: a build folder inside the
# sources is mapped by its own, more specific, entry (the last match wins).
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(velmora_reproducible_default ON)
else()
  # Debuggers find the sources of a development build by its full paths.
  set(velmora_reproducible_default OFF)
endif()
option(VELMORA_REPRODUCIBLE "Keep the source and build folders' paths out of the binaries"
       ${velmora_reproducible_default})
if(VELMORA_REPRODUCIBLE)
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
endif()
if(MINGW)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
