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
else()
  # Cross builds run the host's generator, which the host build made.
  if(NOT VELMORA_HOST_SHEETGEN)
    message(FATAL_ERROR "Cross builds need -DVELMORA_HOST_SHEETGEN=/path/to/host/sheetgen")
  endif()
  set(VELMORA_SHEETGEN_COMMAND ${VELMORA_HOST_SHEETGEN})
  set(VELMORA_SHEETGEN_DEPENDS ${VELMORA_HOST_SHEETGEN})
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
