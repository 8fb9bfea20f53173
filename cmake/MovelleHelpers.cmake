# Each source folder is one static library made of every .cpp in it, so adding a file needs no
# edit here. Libraries name their dependencies explicitly.
function(movelle_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # A folder whose first file is still to come.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Every test runs with the leak suppressions of third-party libraries (one variable: the test
# discovery script cannot carry a list).
set(MOVELLE_TEST_ENVIRONMENT
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

# One GoogleTest program per test folder, made of every .cpp in it.
# Tests run with the project's root as working directory so that they can name
# ../shared/corpus/... and tests/data/... by relative path.
function(movelle_add_test_folder name)
  cmake_parse_arguments(ARG "" "FOLDER;RESOURCE_LOCK" "LIBS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}/*.cpp")
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    MOVELLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MOVELLE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  # Programs whose tests start a browser name a resource lock, so that two browsers never
  # compete for the two cores and time out.
  set(_lock)
  if(ARG_RESOURCE_LOCK)
    set(_lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 ENVIRONMENT "${MOVELLE_TEST_ENVIRONMENT}" ${_lock})
endfunction()

# A fuzz target defines LLVMFuzzerTestOneInput. With clang and MOVELLE_LIBFUZZER it links
# libFuzzer for long runs by hand; otherwise it links our standalone driver, which replays the
# starting inputs and a bounded number of deterministic mutations of them. Either way ctest runs it
# for a bounded time.
option(MOVELLE_LIBFUZZER "Link fuzz targets with libFuzzer (clang only)" OFF)
# The test run gives each target at most this many seconds (starting inputs are always replayed in
# full); long hunts raise it, e.g. -DMOVELLE_FUZZ_SECONDS_CAP=600.
set(MOVELLE_FUZZ_SECONDS_CAP 6 CACHE STRING "Upper bound of a fuzz target's time in the test run")
function(movelle_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "SECONDS" "SOURCES;LIBS;START_INPUTS" ${ARGN})
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 20)
  endif()
  if(ARG_SECONDS GREATER MOVELLE_FUZZ_SECONDS_CAP)
    set(ARG_SECONDS ${MOVELLE_FUZZ_SECONDS_CAP})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(MOVELLE_LIBFUZZER AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(_run ${name} -max_total_time=${ARG_SECONDS} ${ARG_START_INPUTS})
  else()
    target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/fuzz/standalone_driver.cpp")
    set(_run ${name} --seconds ${ARG_SECONDS} ${ARG_START_INPUTS})
  endif()
  add_test(NAME ${name} COMMAND ${_run} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS fuzz ENVIRONMENT "${MOVELLE_TEST_ENVIRONMENT}")
endfunction()
