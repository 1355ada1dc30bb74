# libFuzzer targets (configure with CXX=clang++ -DVELMORA_FUZZ=ON).
# The core is instrumented too, so coverage and the sanitizers see the code
# under test and not only the entry points; whatever else links the core
# then needs the sanitizer runtimes as well.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VELMORA_FUZZ needs clang: configure with CXX=clang++ (libFuzzer is part of clang)")
endif()

set(VELMORA_FUZZ_SANITIZERS address,undefined)
foreach(library velmora_core velmora_shell)
  target_compile_options(${library} PRIVATE
    -fsanitize=fuzzer-no-link,${VELMORA_FUZZ_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(${library} INTERFACE -fsanitize=${VELMORA_FUZZ_SANITIZERS})
endforeach()

# The script and sound targets read scripts and sounds as the shells do, so
# they link the shell library; the readers of pictures and stages need only
# the core.
foreach(name bmp stage script wav)
  add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}_fuzz.cpp)
  target_compile_options(fuzz_${name} PRIVATE
    -fsanitize=fuzzer,${VELMORA_FUZZ_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,${VELMORA_FUZZ_SANITIZERS})
  target_link_libraries(fuzz_${name} PRIVATE $<IF:$<IN_LIST:${name},script;wav>,velmora_shell,velmora_core>)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endforeach()
