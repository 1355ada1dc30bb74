# The Linux program: the SDL2 window and the headless replay in one binary.
# VELMORA_WINDOW=OFF (for builds that need only the libraries, such as the
# fuzz build) leaves the program out altogether.
if(NOT VELMORA_WINDOW)
  return()
endif()

find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
endif()
if(NOT SDL2_FOUND)
  message(FATAL_ERROR
    "SDL2 was not found. Install it with: sudo apt-get install libsdl2-dev pkg-config")
endif()
# Xlib itself, for what to do when the display is lost (libsdl2-dev brings it).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

# The window's parts in a library of their own, so that tests can drive them
# with real SDL events.
add_library(velmora_sdl STATIC
  src/app/sdl/controls.cpp
  src/app/sdl/gamepads.cpp
  src/app/sdl/huge_pages.cpp
  src/app/sdl/lost_display.cpp
  src/app/sdl/presenter.cpp
  src/app/sdl/script_window.cpp
  src/app/sdl/settings.cpp
  src/app/sdl/sound_output.cpp
  src/app/sdl/stop_signals.cpp
  src/app/sdl/window.cpp
  src/app/sdl/stage_box.cpp
  src/app/sdl/window_menu.cpp
  src/app/sdl/window_mode.cpp
  src/app/sdl/window_libraries.cpp
  src/app/sdl/x11_blit.cpp
  src/app/sdl/window_open.cpp
  src/app/sdl/window_title.cpp)
# SDL2 and Xlib are loaded when a window opens (sdl/window_libraries.cpp), not
# at start-up: their headers, not their libraries.
foreach(library SDL2 X11)
  target_include_directories(velmora_sdl SYSTEM PUBLIC
    $<TARGET_PROPERTY:PkgConfig::${library},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_options(velmora_sdl PUBLIC $<TARGET_PROPERTY:PkgConfig::${library},INTERFACE_COMPILE_OPTIONS>)
endforeach()
target_link_libraries(velmora_sdl PUBLIC velmora_shell ${CMAKE_DL_LIBS})
add_executable(velmora src/app/sdl/main.cpp src/app/sdl/program_folder.cpp)
target_link_libraries(velmora PRIVATE velmora_sdl)
target_compile_definitions(velmora PRIVATE VELMORA_HAVE_WINDOW=1)
set_target_properties(velmora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
