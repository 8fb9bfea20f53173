include(CheckLinkerFlag)

# Links with lld when the compiler can use it: the sanitizer builds' programs are large, and lld
# links them in a fraction of the default linker's time. Falls back to the default linker.
option(MOVELLE_FAST_LINKER "Link with lld when available" ON)
macro(movelle_use_fast_linker)
  if(MOVELLE_FAST_LINKER)
    check_linker_flag(CXX "-fuse-ld=lld" MOVELLE_HAVE_LLD)
    if(MOVELLE_HAVE_LLD)
      add_link_options(-fuse-ld=lld)
    endif()
  endif()
endmacro()

# Unity builds compile a library's files in batches, one compiler run per batch: the standard
# and project headers are parsed, and the inline functions they hold compiled, once per batch
# instead of once per file, which halves the sanitizer build's compile time. The test command
# turns them on; left off, editing one file recompiles only that file. The files of one library
# must then not define two internal (anonymous-namespace or static) things of one name.
option(MOVELLE_UNITY_BUILD "Compile each library's files in batches (unity build)" OFF)
set(MOVELLE_UNITY_BATCH_SIZE 8 CACHE STRING "Files per batch of a unity build")
function(movelle_use_unity_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${MOVELLE_UNITY_BUILD}
    UNITY_BUILD_BATCH_SIZE ${MOVELLE_UNITY_BATCH_SIZE})
endfunction()

# The libraries precompile the standard headers most of their files include (parsing them was
# about a fifth of a small file's compile time).
option(MOVELLE_PRECOMPILE_HEADERS "Precompile the common headers of the libraries" ON)
set(MOVELLE_LIBRARY_PRECOMPILED_HEADERS
  <algorithm> <cmath> <cstddef> <cstdint> <filesystem> <functional> <map> <memory> <optional> <span>
  <stdexcept> <string> <string_view> <variant> <vector>)

# Each source folder is one static library made of every .cpp in it, so adding a file needs no
# edit here. Libraries name their dependencies explicitly.
function(movelle_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(MOVELLE_PRECOMPILE_HEADERS)
      target_precompile_headers(${name} PRIVATE ${MOVELLE_LIBRARY_PRECOMPILED_HEADERS})
    endif()
    movelle_use_unity_build(${name})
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

# Test programs precompile the headers nearly every test file includes: parsing gtest and gmock
# is most of a small test file's compile time.
option(MOVELLE_PRECOMPILE_TEST_HEADERS "Precompile the common headers of the test programs" ON)
set(MOVELLE_TEST_PRECOMPILED_HEADERS
  <gmock/gmock.h> <gtest/gtest.h>
  <algorithm> <cstdint> <filesystem> <fstream> <functional> <string> <vector>)

# The tests a browser-driving source file defines, as a GoogleTest filter ("" when none). A file
# drives a browser when it calls the Ruffle harness (PlayInRuffle, PlayAllInRuffle, WalkPages) or
# an .mjs check; every test of such a file is taken, so a new browser test needs no list kept by
# hand.
function(movelle_browser_test_filter sources out_var)
  set(_patterns)
  foreach(_source IN LISTS sources)
    file(READ "${_source}" _text)
    if(NOT _text MATCHES "Play(All)?InRuffle\\(|WalkPages\\(|\\.mjs")
      continue()
    endif()
    # Re-read when the file changes, so that a test added to it is taken too.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_source}")
    string(REGEX MATCHALL "(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([ \t\r\n]*[A-Za-z0-9_]+[ \t\r\n]*,[ \t\r\n]*[A-Za-z0-9_]+"
      _declarations "${_text}")
    foreach(_declaration IN LISTS _declarations)
      string(REGEX REPLACE "^[A-Z_]+\\([ \t\r\n]*([A-Za-z0-9_]+)[ \t\r\n]*,[ \t\r\n]*([A-Za-z0-9_]+)$" "\\1.\\2"
        _name "${_declaration}")
      # Parameterised and typed tests carry a prefix and a suffix around Suite.Name.
      list(APPEND _patterns "${_name}" "*/${_name}/*" "*/${_name}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _patterns)
  list(JOIN _patterns ":" _filter)
  set(${out_var} "${_filter}" PARENT_SCOPE)
endfunction()

# One GoogleTest program per test folder, made of every .cpp in it.
# Tests run with the project's root as working directory so that they can name
# ../shared/corpus/... and tests/data/... by relative path.
function(movelle_add_test_folder name)
  cmake_parse_arguments(ARG "" "FOLDER;RESOURCE_LOCK;COST" "LIBS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}/*.cpp")
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(MOVELLE_PRECOMPILE_TEST_HEADERS)
    target_precompile_headers(${name} PRIVATE ${MOVELLE_TEST_PRECOMPILED_HEADERS})
  endif()
  target_compile_definitions(${name} PRIVATE
    MOVELLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MOVELLE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  set(_common WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" DISCOVERY_TIMEOUT 60)
  set(_properties TIMEOUT 600 ENVIRONMENT "${MOVELLE_TEST_ENVIRONMENT}")
  # COST: a program whose every test is slow names it, so that a fresh run (without CTest's
  # timings) starts them before the many short ones and no core idles at the end.
  if(ARG_COST)
    list(APPEND _properties COST ${ARG_COST})
  endif()
  set(_browser_filter)
  if(ARG_RESOURCE_LOCK)
    movelle_browser_test_filter("${_sources}" _browser_filter)
  endif()
  if(NOT _browser_filter)
    gtest_discover_tests(${name} ${_common} PROPERTIES ${_properties})
    return()
  endif()
  # Tests that start a browser hold the resource lock, so that two browsers never compete for the
  # two cores and time out; they also carry a high cost, so that this chain of one-at-a-time tests
  # starts first even on a fresh run without CTest's timings. The program's other tests run freely.
  gtest_discover_tests(${name} ${_common} TEST_FILTER "${_browser_filter}"
    PROPERTIES ${_properties} RESOURCE_LOCK ${ARG_RESOURCE_LOCK} COST 1000)
  gtest_discover_tests(${name} ${_common} TEST_FILTER "-${_browser_filter}"
    PROPERTIES ${_properties})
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
    # The driver is compiled once and linked into every target.
    if(NOT TARGET movelle_fuzz_driver)
      add_library(movelle_fuzz_driver OBJECT "${PROJECT_SOURCE_DIR}/tests/fuzz/standalone_driver.cpp")
    endif()
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:movelle_fuzz_driver>)
    set(_run ${name} --seconds ${ARG_SECONDS} ${ARG_START_INPUTS})
  endif()
  add_test(NAME ${name} COMMAND ${_run} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
  # A fuzz target always runs its full time: its cost lets a fresh run start it early.
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS fuzz COST ${ARG_SECONDS}
    ENVIRONMENT "${MOVELLE_TEST_ENVIRONMENT}")
endfunction()
