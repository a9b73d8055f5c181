# Helpers shared by the libraries' build files.

# brivane_tests(<target> SOURCES <files…> LIBS <libraries…> [SHARDS <n>]
#               [TIMEOUT <seconds>] [LABEL <label>] [RUN_SERIAL])
# One test program per library. CTest runs it whole, in SHARDS processes
# (default 1) among which GoogleTest deals the cases out in turn: starting a
# sanitized program costs more than most cases take, so a process per case
# would spend the run starting programs. A shard is named <target>, or
# <target>-<i>-of-<n>, and stopped after TIMEOUT seconds (default 600), so a
# hang fails instead of stalling the run. One case runs alone through the
# program's own --gtest_filter.
function(brivane_tests target)
  cmake_parse_arguments(ARG "RUN_SERIAL" "SHARDS;TIMEOUT;LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT BRIVANE_TESTS)
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    BRIVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BRIVANE_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    # GCC 12's optimiser reports overlapping copies when the fixtures join
    # literals and strings, and uninitialised alternatives when they copy and
    # compare small variants; neither can happen. The program's own code keeps
    # both warnings.
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-maybe-uninitialized)
  endif()
  if(BRIVANE_SANITIZE)
    # Lets the slowest tests check fewer cases in the much slower sanitized build.
    target_compile_definitions(${target} PRIVATE BRIVANE_SANITIZED)
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    if(ARG_SHARDS EQUAL 1)
      set(name ${target})
    else()
      math(EXPR number "${index} + 1")
      set(name ${target}-${number}-of-${ARG_SHARDS})
    endif()
    # Brief output: a failing case still prints its name, its failures and what
    # it wrote; the passing ones print nothing of their own.
    add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES
      TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    if(ARG_LABEL)
      set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL})
    endif()
    if(ARG_RUN_SERIAL)
      set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endforeach()
endfunction()

# brivane_benchmark(<name> SOURCES <files…> LIBS <libraries…>)
function(brivane_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
endfunction()

# add_display_test(<name> [TWO_MONITORS] COMMAND <command…> [STDERR_LINES <line…>]
#                  [ENVIRONMENT <VAR=value…>])
# A test that needs a display: cmake/run_display_test runs the command on a
# virtual X display (with TWO_MONITORS: an Xorg server with two monitors under
# Openbox). Display tests never run side by side (parallel servers race for
# display numbers). CTest's bound leaves the script's own (300 s, then 30 s
# for the program to quit) and the servers' start room. A missing Xvfb fails them; a command, or the two-monitor
# server, that lacks an optional tool skips with status 77 and says which.
function(add_display_test name)
  cmake_parse_arguments(ARG "TWO_MONITORS" "" "COMMAND;STDERR_LINES;ENVIRONMENT" ${ARGN})
  if(NOT BRIVANE_TESTS)
    return()
  endif()
  set(expected)
  if(ARG_TWO_MONITORS)
    list(APPEND expected --two-monitors)
  endif()
  foreach(line IN LISTS ARG_STDERR_LINES)
    list(APPEND expected --stderr-line "${line}")
  endforeach()
  add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/cmake/run_display_test" ${expected} -- ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 400
    SKIP_RETURN_CODE 77
    RESOURCE_LOCK display
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp;${ARG_ENVIRONMENT}")
endfunction()

# brivane_unsanitized(<target>)
# Builds the target without the sanitizers, and optimised: for the tests that cap a
# child's address space or read its peak memory, which AddressSanitizer makes
# meaningless (it reserves terabytes up front, adds shadow memory, and never turns
# a failed allocation into std::bad_alloc).
function(brivane_unsanitized target)
  foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options ${target} ${property})
    if(options)
      list(FILTER options EXCLUDE REGEX "sanitize")
      set_target_properties(${target} PROPERTIES ${property} "${options}")
    endif()
  endforeach()
  target_compile_options(${target} PRIVATE -O2)
  # Eight sources a unit, not the test tree's sixteen: in larger units GCC 12's
  # optimiser inlines further and reports a moved variant's alternative as maybe
  # uninitialised, where none can be.
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE 8)
endfunction()
