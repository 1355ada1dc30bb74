find_package(GTest QUIET)
if(NOT GTest_FOUND)
  message(STATUS "GoogleTest not found (apt-get install libgtest-dev): the tests are not built")
  return()
endif()
include(GoogleTest)

# Unit tests live beside the code they test.
add_library(velmora_test_support STATIC src/testing/test_support.cpp)
target_link_libraries(velmora_test_support PUBLIC velmora_core GTest::gtest)
add_executable(velmora_tests
  src/base/open_file_test.cpp
  src/render/bmp_reader_test.cpp
  src/render/pixel_store_test.cpp
  src/render/changed_rects_test.cpp
  src/render/software_canvas_test.cpp
  src/map/map_test.cpp
  src/hero/player_test.cpp
  src/hero/weapons_test.cpp
  src/enemy/enemy_test.cpp
  src/game/combat_test.cpp
  src/game/game_test.cpp
  src/game/state_line_test.cpp
  src/game/status_panel_test.cpp
  src/app/shell/cli_test.cpp
  src/app/shell/options_test.cpp
  src/app/shell/data_folder_test.cpp
  src/app/shell/read_files_test.cpp
  src/app/shell/keys_test.cpp
  src/app/shell/pad_map_test.cpp
  src/app/shell/pad_poll_test.cpp
  src/app/shell/play_again_test.cpp
  src/app/shell/shell_keys_test.cpp
  src/app/shell/printable_test.cpp
  src/app/shell/recorder_test.cpp
  src/app/shell/script_file_test.cpp
  src/app/shell/script_runner_test.cpp
  src/app/shell/script_test.cpp
  src/app/shell/session_test.cpp
  src/app/shell/timedemo_test.cpp
  src/app/shell/viewer_test.cpp
  src/app/shell/watch_run_test.cpp
  src/app/shell/bitmap_font_test.cpp
  src/app/shell/menu_test.cpp
  src/app/shell/settings_menu_test.cpp
  src/app/shell/settings_test.cpp
  src/app/shell/settings_text_test.cpp
  src/app/shell/settings_words_test.cpp
  src/app/shell/window_settings_test.cpp
  src/app/shell/bindings_test.cpp
  src/app/shell/key_names_test.cpp
  src/app/shell/title_keys_test.cpp
  src/app/shell/window_fit_test.cpp
  src/app/shell/frame_copy_test.cpp
  src/app/shell/row_changes_test.cpp
  src/app/shell/frame_place_test.cpp
  src/app/shell/hero_icon_test.cpp
  src/app/shell/small_sheet_test.cpp
  src/app/sdl/keymap_test.cpp
  src/app/shell/pause_mark_test.cpp
  src/app/shell/pause_state_test.cpp
  src/app/shell/control_rules_test.cpp
  src/app/shell/tick_schedule_test.cpp
  tools/sheetgen/icons_test.cpp
  src/app/web/dom_keys_test.cpp
  src/app/web/gamepad_test.cpp
  src/app/web/rgba_rows_test.cpp
  src/app/win32/controls_test.cpp
  src/app/win32/key_naming_test.cpp
  src/app/win32/xinput_pad_test.cpp
  tools/sheetgen/sheetgen_test.cpp
  src/app/shell/audio_render_test.cpp
  src/app/shell/mixer_test.cpp
  src/app/shell/sound_bank_test.cpp
  src/app/shell/sound_cues_test.cpp
  src/app/shell/wav_file_test.cpp
  tools/soundgen/soundgen_test.cpp)
target_link_libraries(velmora_tests PRIVATE
  velmora_shell velmora_web_shell velmora_win32_shell velmora_sheetgen velmora_soundgen velmora_test_support
  GTest::gtest GTest::gtest_main)
target_compile_definitions(velmora_tests PRIVATE
  VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  VELMORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(velmora_tests sheets sounds)
gtest_discover_tests(velmora_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)

# Tests of the window's parts that run SDL itself, headless on its dummy
# video driver.
if(TARGET velmora_sdl)
  add_executable(velmora_sdl_tests
    src/app/sdl/controls_sdl_test.cpp
    src/app/sdl/settings_sdl_test.cpp
    src/app/sdl/window_mode_sdl_test.cpp)
  # The tests drive SDL itself too (virtual pads, pushed events).
  target_link_libraries(velmora_sdl_tests PRIVATE velmora_sdl PkgConfig::SDL2 velmora_test_support GTest::gtest
                        GTest::gtest_main)
  gtest_discover_tests(velmora_sdl_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()

# End-to-end tests of the binary: each tests/*.sh is one test.
if(NOT TARGET velmora)
  message(FATAL_ERROR "the tests need the program: configure with -DVELMORA_WINDOW=ON")
endif()
file(GLOB VELMORA_E2E_TESTS CONFIGURE_DEPENDS tests/*_test.sh)
foreach(script ${VELMORA_E2E_TESTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e.${name} COMMAND bash ${script} $<TARGET_FILE:velmora> ${CMAKE_SOURCE_DIR}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e.${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  if(name MATCHES "^wine_")
    # One Wine prefix serves every Win32 test; they take turns with it.
    set_tests_properties(e2e.${name} PROPERTIES LABELS win32 RESOURCE_LOCK wineprefix)
  elseif(name MATCHES "^window_")
    set_tests_properties(e2e.${name} PROPERTIES LABELS window)
  elseif(name MATCHES "^package_")
    # A release build of its own: the sanitizers add nothing to it.
    set_tests_properties(e2e.${name} PROPERTIES LABELS package)
  elseif(name STREQUAL "release_test")
    # Every release artefact built twice, each in trees kept between runs:
    # the first run is long.
    set_tests_properties(e2e.${name} PROPERTIES LABELS package TIMEOUT 3600)
  elseif(name STREQUAL "replay_memory_test")
    # The memory it measures is the program's own, not the sanitizers'.
    if(VELMORA_SANITIZE)
      set_tests_properties(e2e.${name} PROPERTIES ENVIRONMENT VELMORA_SANITIZED=1)
    endif()
  elseif(name STREQUAL "soak_test")
    # A tenth of the ticks where every one costs many times more.
    set_tests_properties(e2e.${name} PROPERTIES LABELS soak)
    if(VELMORA_SANITIZE)
      set_tests_properties(e2e.${name} PROPERTIES ENVIRONMENT VELMORA_SANITIZED=1)
    endif()
  endif()
  if(name MATCHES "install")
    # They install this build folder, whose install_manifest.txt the next
    # uninstall reads: one at a time.
    set_tests_properties(e2e.${name} PROPERTIES RESOURCE_LOCK build_install)
  endif()
endforeach()

# The long session the soak test replays: a player that reads the state.
add_executable(velmora_soak tests/soak/soak_player.cpp)
target_link_libraries(velmora_soak PRIVATE velmora_shell)
set_target_properties(velmora_soak PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(velmora_soak sheets)

# The floors: the core knows no platform, no folder includes one above it,
# no files include each other in a loop.
add_test(NAME floors_hold
         COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check_core_headers.sh ${CMAKE_SOURCE_DIR})
add_test(NAME sources_listed
         COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check_sources_listed.sh ${CMAKE_SOURCE_DIR})

find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(velmora_bench tests/bench/game_bench.cpp tests/bench/state_line_bench.cpp
    tests/bench/bmp_bench.cpp tests/bench/mixer_bench.cpp tests/bench/present_bench.cpp tests/bench/recorded_play_bench.cpp
    tests/bench/sheets_bench.cpp)
  target_link_libraries(velmora_bench PRIVATE velmora_sdl velmora_test_support benchmark::benchmark
                        benchmark::benchmark_main)
  target_compile_definitions(velmora_bench PRIVATE VELMORA_BINARY_DIR="${CMAKE_BINARY_DIR}"
                             VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(velmora_bench sheets sounds)
endif()

# The bare SDL2 program the window is measured against (scripts/measure_window.sh).
if(TARGET PkgConfig::SDL2)
  add_executable(velmora_window_floor tests/bench/window_floor.cpp)
  target_link_libraries(velmora_window_floor PRIVATE PkgConfig::SDL2)
  target_include_directories(velmora_window_floor PRIVATE ${CMAKE_SOURCE_DIR}/src)
  set_target_properties(velmora_window_floor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
