# Helpers shared by the libraries' build files.

# brivane_tests(<target> SOURCES <files…> LIBS <libraries…>)
# One test program per library; each test case runs as its own CTest test.
function(brivane_tests target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT BRIVANE_TESTS)
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    BRIVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BRIVANE_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
  if(BRIVANE_SANITIZE)
    # Lets the slowest tests check fewer cases in the much slower sanitized build.
    target_compile_definitions(${target} PRIVATE BRIVANE_SANITIZED)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# brivane_benchmark(<name> SOURCES <files…> LIBS <libraries…>)
function(brivane_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
endfunction()
