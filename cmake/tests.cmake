find_package(GTest QUIET)
if(NOT GTest_FOUND)
  message(STATUS "GoogleTest not found (apt-get install libgtest-dev): the tests are not built")
  return()
endif()
include(GoogleTest)

# Unit tests live beside the code they test.
file(GLOB_RECURSE VELMORA_UNIT_TESTS CONFIGURE_DEPENDS src/*_test.cpp tools/*_test.cpp)
file(GLOB VELMORA_TEST_SUPPORT CONFIGURE_DEPENDS src/testing/*.cpp)
# The generator's own sources (but its main) serve its tests.
file(GLOB VELMORA_SHEETGEN_LIB CONFIGURE_DEPENDS tools/sheetgen/*.cpp)
list(FILTER VELMORA_SHEETGEN_LIB EXCLUDE REGEX "(_test|_bench|main)\\.cpp$")
add_executable(velmora_tests ${VELMORA_UNIT_TESTS} ${VELMORA_TEST_SUPPORT} ${VELMORA_SHEETGEN_LIB})
target_include_directories(velmora_tests PRIVATE tools)
target_link_libraries(velmora_tests PRIVATE velmora_shell GTest::gtest GTest::gtest_main)
target_compile_definitions(velmora_tests PRIVATE
  VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  VELMORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(velmora_tests sheets)
gtest_discover_tests(velmora_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)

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
  endif()
endforeach()

# The floors: the core knows no platform, no folder includes one above it,
# no files include each other in a loop.
add_test(NAME floors_hold
         COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check_core_headers.sh ${CMAKE_SOURCE_DIR})

find_package(benchmark QUIET)
if(benchmark_FOUND)
  file(GLOB_RECURSE VELMORA_BENCHES CONFIGURE_DEPENDS src/*_bench.cpp)
  if(VELMORA_BENCHES)
    add_executable(velmora_bench ${VELMORA_BENCHES} ${VELMORA_TEST_SUPPORT})
    target_link_libraries(velmora_bench PRIVATE velmora_core GTest::gtest benchmark::benchmark benchmark::benchmark_main)
  endif()
endif()
