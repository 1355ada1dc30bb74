# libFuzzer targets (configure with CXX=clang++ -DVELMORA_FUZZ=ON).
# The core is instrumented too, so coverage and the sanitizers see the code
# under test and not only the entry points; whatever else links the core
# then needs the sanitizer runtimes as well.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VELMORA_FUZZ needs clang: configure with CXX=clang++ (libFuzzer is part of clang)")
endif()

set(VELMORA_FUZZ_SANITIZERS address,undefined)
target_compile_options(velmora_core PRIVATE
  -fsanitize=fuzzer-no-link,${VELMORA_FUZZ_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
target_link_options(velmora_core INTERFACE -fsanitize=${VELMORA_FUZZ_SANITIZERS})

foreach(name bmp stage)
  add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}_fuzz.cpp)
  target_compile_options(fuzz_${name} PRIVATE
    -fsanitize=fuzzer,${VELMORA_FUZZ_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,${VELMORA_FUZZ_SANITIZERS})
  target_link_libraries(fuzz_${name} PRIVATE velmora_core)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endforeach()
