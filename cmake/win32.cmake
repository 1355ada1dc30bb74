# The Win32 program: velmora.exe, the window of GDI drawing and the headless
# replay in one binary, over the same core and shell libraries as Linux.
#
# It is a GUI-subsystem program (WinMain, no console window of its own).
# Its standard output still reaches a pipe or file: Wine hands a program
# started from a Unix shell that shell's descriptors, and Windows hands a
# redirected program its handles; without either, the program attaches to
# its parent's console (src/app/win32/main.cpp).
add_executable(velmora WIN32
  src/app/win32/frame_show.cpp
  src/app/win32/gdi_canvas.cpp
  src/app/win32/main.cpp
  src/app/win32/script_window.cpp
  src/app/win32/settings_file.cpp
  src/app/win32/sound_output.cpp
  src/app/win32/stage_box.cpp
  src/app/win32/text.cpp
  src/app/win32/window.cpp
  src/app/win32/window_class.cpp
  src/app/win32/window_menu.cpp
  src/app/win32/window_mode.cpp
  src/app/win32/xinput_pads.cpp)
# XInput is not linked: xinput_pads.cpp loads it when it is there.
target_link_libraries(velmora PRIVATE velmora_shell velmora_win32_shell gdi32 user32 shell32 winmm)
target_compile_definitions(velmora PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
# wWinMain as the entry point; the C and C++ runtimes linked in, so the
# program runs without MinGW's DLLs beside it.
target_link_options(velmora PRIVATE -municode -static -static-libgcc -static-libstdc++)
# A player's exe carries no symbols: half the size, nothing lost to them.
target_link_options(velmora PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
set_target_properties(velmora PROPERTIES
  OUTPUT_NAME velmora
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The icon Explorer shows and the version information, compiled by windres.
enable_language(RC)
configure_file(${CMAKE_SOURCE_DIR}/dist/windows/velmora.rc.in ${CMAKE_BINARY_DIR}/velmora.rc @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/windows/velmora.manifest.in ${CMAKE_BINARY_DIR}/velmora.manifest @ONLY)
target_sources(velmora PRIVATE ${CMAKE_BINARY_DIR}/velmora.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/velmora.rc PROPERTIES
  OBJECT_DEPENDS "${VELMORA_ICON_DIR}/velmora.ico;${CMAKE_BINARY_DIR}/velmora.manifest")
add_dependencies(velmora icons)
