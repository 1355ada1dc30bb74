# The data files land beside the binary: the stage is copied, the three
# sheets are generated from the sources in data/ by tools/sheetgen.
configure_file(${CMAKE_SOURCE_DIR}/data/map1.txt ${CMAKE_BINARY_DIR}/map1.txt COPYONLY)
# The sample recordings, to watch from the build folder: demos/NAME.txt.
file(GLOB VELMORA_DEMOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/demos/*.txt)
foreach(demo ${VELMORA_DEMOS})
  get_filename_component(name ${demo} NAME)
  configure_file(${demo} ${CMAKE_BINARY_DIR}/demos/${name} COPYONLY)
endforeach()

if(NOT CMAKE_CROSSCOMPILING)
  # The generator is a library (its tests use it too) and a small main.
  add_library(velmora_sheetgen STATIC
    tools/sheetgen/art.cpp
    tools/sheetgen/icons.cpp
    tools/sheetgen/paint.cpp
    tools/sheetgen/png.cpp
    tools/sheetgen/screens.cpp
    tools/sheetgen/sheets.cpp
    tools/sheetgen/sprites.cpp)
  target_include_directories(velmora_sheetgen PUBLIC tools)
  target_link_libraries(velmora_sheetgen PUBLIC velmora_core)
  add_executable(sheetgen tools/sheetgen/main.cpp)
  target_link_libraries(sheetgen PRIVATE velmora_sheetgen)
  set(VELMORA_SHEETGEN_COMMAND $<TARGET_FILE:sheetgen>)
  set(VELMORA_SHEETGEN_DEPENDS sheetgen)
  # The sound generator: integer synthesis only, so its bytes are the same
  # on every machine.
  add_library(velmora_soundgen STATIC tools/soundgen/synth.cpp)
  target_include_directories(velmora_soundgen PUBLIC tools)
  add_executable(soundgen tools/soundgen/main.cpp)
  target_link_libraries(soundgen PRIVATE velmora_soundgen)
  set(VELMORA_SOUNDGEN_COMMAND $<TARGET_FILE:soundgen>)
  set(VELMORA_SOUNDGEN_DEPENDS soundgen)
else()
  # Cross builds run the host's generator, which the host build made.
  if(NOT VELMORA_HOST_SHEETGEN)
    message(FATAL_ERROR "Cross builds need -DVELMORA_HOST_SHEETGEN=/path/to/host/sheetgen")
  endif()
  set(VELMORA_SHEETGEN_COMMAND ${VELMORA_HOST_SHEETGEN})
  set(VELMORA_SHEETGEN_DEPENDS ${VELMORA_HOST_SHEETGEN})
  # The host tree builds its sound generator beside its sheet generator.
  get_filename_component(VELMORA_HOST_TOOLS ${VELMORA_HOST_SHEETGEN} DIRECTORY)
  set(VELMORA_HOST_SOUNDGEN ${VELMORA_HOST_TOOLS}/soundgen CACHE FILEPATH "the host's sound generator")
  set(VELMORA_SOUNDGEN_COMMAND ${VELMORA_HOST_SOUNDGEN})
  set(VELMORA_SOUNDGEN_DEPENDS ${VELMORA_HOST_SOUNDGEN})
endif()

file(GLOB_RECURSE VELMORA_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/art/*)
set(VELMORA_SHEETS
  ${CMAKE_BINARY_DIR}/op.bmp
  ${CMAKE_BINARY_DIR}/Tavrin.bmp
  "${CMAKE_BINARY_DIR}/チップセット（ブリンデ）.bmp")
add_custom_command(
  OUTPUT ${VELMORA_SHEETS}
  COMMAND ${VELMORA_SHEETGEN_COMMAND} ${CMAKE_SOURCE_DIR}/data/art ${CMAKE_BINARY_DIR}
  DEPENDS ${VELMORA_SHEETGEN_DEPENDS} ${VELMORA_ART_SOURCES}
  COMMENT "Generating the sprite sheets"
  VERBATIM)
add_custom_target(sheets ALL DEPENDS ${VELMORA_SHEETS})

# The program's icon in the desktop's sizes and as a Windows .ico, drawn by
# the same generator from the hero's art.
set(VELMORA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(VELMORA_ICON_SIZES 16 32 48 64 128 256)
set(VELMORA_ICONS ${VELMORA_ICON_DIR}/velmora.ico)
foreach(size ${VELMORA_ICON_SIZES})
  list(APPEND VELMORA_ICONS ${VELMORA_ICON_DIR}/icon-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${VELMORA_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_ICON_DIR}
  COMMAND ${VELMORA_SHEETGEN_COMMAND} --icons ${CMAKE_SOURCE_DIR}/data/art ${VELMORA_ICON_DIR}
  DEPENDS ${VELMORA_SHEETGEN_DEPENDS} ${VELMORA_ART_SOURCES}
  COMMENT "Drawing the program's icons"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${VELMORA_ICONS})

# The effects and the music, rendered from the text sources in data/sound/
# into sound/NAME.wav beside the sheets.
file(GLOB VELMORA_SOUND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/sound/*.txt)
set(VELMORA_SOUNDS)
foreach(source ${VELMORA_SOUND_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  list(APPEND VELMORA_SOUNDS ${CMAKE_BINARY_DIR}/sound/${name}.wav)
endforeach()
add_custom_command(
  OUTPUT ${VELMORA_SOUNDS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/sound
  COMMAND ${VELMORA_SOUNDGEN_COMMAND} ${CMAKE_SOURCE_DIR}/data/sound ${CMAKE_BINARY_DIR}/sound
  DEPENDS ${VELMORA_SOUNDGEN_DEPENDS} ${VELMORA_SOUND_SOURCES}
  COMMENT "Rendering the sounds"
  VERBATIM)
add_custom_target(sounds ALL DEPENDS ${VELMORA_SOUNDS})
