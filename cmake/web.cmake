# The browser program: velmora.js and velmora.wasm, built by Emscripten from
# the same core and shell libraries. In a page the script drives it through
# page.cpp; under node `node velmora.js --replay SCRIPT` runs main.cpp.

# The wasm's compiler flags, all here: scripts/measure_web_flags.sh builds
# the game under each choice and measures its size and speed
# (docs/performance.md). -O2 with link-time optimisation, wasm SIMD (the
# canvas's AND and OR loops run four pixels a step) and bulk memory (a
# memcpy or memset is one instruction) plays fastest, faster than -O3 and
# smaller; every current browser, and node from 16 on, runs both. -Oz is a
# third smaller and several times slower. The flags hold for every
# library of this tree, as CMake reads them when it writes the build; the
# measuring script sets them with -D.
if(NOT DEFINED VELMORA_WEB_OPTIMIZE)
  set(VELMORA_WEB_OPTIMIZE -O2)
endif()
if(NOT DEFINED VELMORA_WEB_FLAGS)
  set(VELMORA_WEB_FLAGS "-flto -msimd128 -mbulk-memory")
endif()
set(CMAKE_CXX_FLAGS_RELEASE "${VELMORA_WEB_OPTIMIZE} -DNDEBUG")
string(APPEND CMAKE_CXX_FLAGS " ${VELMORA_WEB_FLAGS}")

add_executable(velmora src/app/web/main.cpp src/app/web/page.cpp)
target_link_libraries(velmora PRIVATE velmora_web_shell)
set_target_properties(velmora PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(VELMORA_WEB_PRE_JS ${CMAKE_SOURCE_DIR}/src/app/web/node_pre.js)
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${VELMORA_WEB_PRE_JS})
target_link_options(velmora PRIVATE
  # The page feeds the sheets and the stage into the in-memory file system;
  # under node the host's folders are mounted (node_pre.js).
  -sFORCE_FILESYSTEM=1
  -lnodefs.js
  # A replay under node ends the process with its exit code, after
  # standard output has been flushed.
  -sEXIT_RUNTIME=1
  # The screen sheet alone is 8 MB as a file and more as pixels. The page
  # takes a fresh view of the heap for each frame, as growing moves it.
  -sINITIAL_MEMORY=67108864
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web,node
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','cwrap','UTF8ToString','addRunDependency','removeRunDependency']"
  --pre-js ${VELMORA_WEB_PRE_JS})
