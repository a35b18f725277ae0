# Warnings are errors in our own code (never in third-party headers).
function(qor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # g++ 12 at -O3 reports "literal" + std::string&& as an overlapping memcpy (GCC bug 105651),
  # a false alarm in the standard library's own code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Collects the .cpp files below the calling folder, leaving out the sub-folders and files named in
# EXCLUDE (relative paths), into the variable OUT.
function(qor_collect_sources out)
  cmake_parse_arguments(A "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ex}(/|$)")
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# One static library per folder: every .cpp below the folder (minus EXCLUDE), linked against DEPS.
function(qor_library name)
  cmake_parse_arguments(A "" "" "DEPS;EXCLUDE" ${ARGN})
  qor_collect_sources(srcs EXCLUDE ${A_EXCLUDE})
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// placeholder while the folder has no sources\n")
    endif()
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  qor_warnings(${name})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    qor_pch(${name} core)
  endif()
endfunction()

# One test executable per test folder: every .cpp below it (minus EXCLUDE), with the tests' main,
# the test-support library and LIBS; each test case is its own ctest test.
function(qor_test name)
  cmake_parse_arguments(A "" "" "LIBS;EXCLUDE" ${ARGN})
  qor_collect_sources(srcs EXCLUDE ${A_EXCLUDE})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_LIBS} qor3_test_support GTest::gtest GTest::gmock)
  qor_warnings(${name})
  if(qor3_ui IN_LIST A_LIBS)
    qor_pch(${name} qt_gtest)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang reads a precompiled header lazily, so even these files gain by one.
    qor_pch(${name} core_gtest)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 300 ENVIRONMENT "QOR_TEST_BIN_DIR=${CMAKE_BINARY_DIR}")
  qor_whole_test_program(${name})
endfunction()

# A test program whose tests ctest runs one by one, each in a process of its own, all in one
# process: scripts/test.sh runs each program so listed (tests/CMakeLists.txt writes the list)
# once whole as well, so that a test that leaves the process's state changed for the next fails.
function(qor_whole_test_program name)
  set_property(GLOBAL APPEND PROPERTY QOR_WHOLE_TEST_PROGRAMS ${name})
endfunction()

# One Google Benchmark program.
function(qor_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
  qor_warnings(${name})
endfunction()
