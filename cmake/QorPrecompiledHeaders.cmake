# Precompiled headers for the programs and libraries over Qt, whose headers take a large part of
# each of their files' time at -O0. One header is compiled per kind of target below and shared by
# every target of that kind (REUSE_FROM), so no header is compiled twice. When GCC builds them,
# the core's libraries and the tests without Qt go without: its precompiled header of the
# standard library, json, spdlog and GoogleTest is 150 MB and more, and loading it cost those
# files nearly as much as it saved them. clang reads one lazily (30 to 40 MB), and the core's
# files and its tests without Qt compile over it in two thirds of the time.
# GCC takes a precompiled header only when the macros it tests and the code-generation flags
# (-fPIC for libraries, -fPIE for programs) are the same: each kind's host carries exactly its
# consumers' libraries, and -Winvalid-pch with -Werror turns a mismatch into a build error.
#
# A precompiled header differs from one build to the next (GCC writes addresses into it), so
# ccache misses every file compiled over one that was built again: with a compiler cache in use
# the headers stay off by default, and a warm cache keeps its hits.
if(CCACHE_PROGRAM AND NOT "$ENV{CCACHE_DISABLE}")
  set(qor_pch_default OFF)
else()
  set(qor_pch_default ON)
endif()
option(QOR_PCH "Precompile the Qt headers of the user interface's targets (off by default while ccache is in use)" ${qor_pch_default})
if(QOR_PCH AND CCACHE_PROGRAM AND NOT "$ENV{CCACHE_DISABLE}")
  # Asked for with ccache all the same: what ccache needs to cache over a precompiled header.
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
  add_compile_options(-fpch-preprocess)
endif()

set(qor_pch_core_headers
  <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <deque> <filesystem>
  <fstream> <functional> <future> <map> <memory> <mutex> <optional> <set> <sstream> <string>
  <string_view> <thread> <unordered_map> <utility> <variant> <vector>
  <fmt/format.h> <nlohmann/json.hpp> <spdlog/spdlog.h>)
set(qor_pch_gtest_headers <gtest/gtest.h> <gmock/gmock.h>)
set(qor_pch_qt_headers
  <QAbstractListModel> <QColor> <QCoreApplication> <QDebug> <QDir> <QGuiApplication> <QObject>
  <QPointer> <QQmlApplicationEngine> <QQmlContext> <QQmlEngine> <QQuickItem> <QQuickWindow>
  <QString> <QStringList> <QTimer> <QUrl> <QVariant>)
set(qor_pch_qt_test_headers <QSignalSpy> <QTest>)

# Each kind: its headers, its libraries, and whether its consumers are programs (-fPIE).
set(qor_pch_core_libs spdlog::spdlog fmt::fmt nlohmann_json::nlohmann_json)
set(qor_pch_kind_core_gtest_HEADERS ${qor_pch_core_headers} ${qor_pch_gtest_headers})
set(qor_pch_kind_core_gtest_LIBS ${qor_pch_core_libs} GTest::gtest GTest::gmock)
set(qor_pch_kind_core_gtest_PROGRAM ON)
set(qor_pch_kind_core_HEADERS ${qor_pch_core_headers})
set(qor_pch_kind_core_LIBS ${qor_pch_core_libs})
set(qor_pch_kind_core_PROGRAM OFF)
# The core's libraries that the fuzz targets link, when built beside the tests: the fuzzer's
# coverage is a code-generation flag that clang requires of a header too.
set(qor_pch_kind_core_coverage_HEADERS ${qor_pch_core_headers})
set(qor_pch_kind_core_coverage_LIBS ${qor_pch_core_libs})
set(qor_pch_kind_core_coverage_PROGRAM OFF)
set(qor_pch_kind_core_coverage_OPTIONS -fsanitize=fuzzer-no-link)
if(QOR_UNOPTIMISED_TESTS)
  # Its host sits among the unoptimised tests; the libraries are optimised.
  list(APPEND qor_pch_kind_core_coverage_OPTIONS "SHELL:-Og")
endif()
set(qor_pch_kind_qt_gtest_HEADERS ${qor_pch_core_headers} ${qor_pch_gtest_headers} ${qor_pch_qt_headers}
    ${qor_pch_qt_test_headers})
set(qor_pch_kind_qt_gtest_LIBS ${qor_pch_core_libs} GTest::gtest GTest::gmock qor3_ui Qt5::Test)
set(qor_pch_kind_qt_gtest_PROGRAM ON)
set(qor_pch_kind_qt_test_HEADERS ${qor_pch_core_headers} ${qor_pch_qt_headers} ${qor_pch_qt_test_headers})
set(qor_pch_kind_qt_test_LIBS ${qor_pch_core_libs} qor3_ui Qt5::Test)
set(qor_pch_kind_qt_test_PROGRAM ON)

# qor_pch(<target> <kind>): <target> compiles over the shared precompiled header of <kind>
#   qt_gtest  test programs over the user interface with GoogleTest
#   qt_test   programs over the user interface with QtTest alone (window tests, walk drivers)
#   core_gtest  test programs without Qt, when built with clang (qor_test)
#   core        the core's libraries, when built with clang (qor_library)
#   core_coverage  those of them the fuzz targets link in the tests' build (tests/fuzz)
# A target given a kind again takes the new kind's header in place of the first.
# The user interface's own libraries share qor3_ui's header (qor_pch_ui).
function(qor_pch target kind)
  if(NOT QOR_PCH)
    return()
  endif()
  if(NOT DEFINED qor_pch_kind_${kind}_HEADERS)
    message(FATAL_ERROR "qor_pch: no kind ${kind}")
  endif()
  set(host qor_pch_${kind})
  if(NOT TARGET ${host})
    set(stub ${CMAKE_BINARY_DIR}/qor_pch/${kind}.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// the precompiled header's host: no code of its own\n")
    endif()
    add_library(${host} OBJECT ${stub})
    set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    target_link_libraries(${host} PRIVATE ${qor_pch_kind_${kind}_LIBS})
    if(qor_pch_kind_${kind}_PROGRAM)
      # A library is compiled -fPIC; the header has to be -fPIE, like the programs using it.
      set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${host} PRIVATE -fPIE)
    endif()
    if(DEFINED qor_pch_kind_${kind}_OPTIONS)
      target_compile_options(${host} PRIVATE ${qor_pch_kind_${kind}_OPTIONS})
    endif()
    target_precompile_headers(${host} PRIVATE ${qor_pch_kind_${kind}_HEADERS})
  endif()
  set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${host})
endfunction()

# qor3_ui precompiles its own header (Qt and the core's); the libraries above it take it over.
function(qor_pch_ui target)
  if(NOT QOR_PCH)
    return()
  endif()
  if(target STREQUAL "qor3_ui")
    target_precompile_headers(qor3_ui PRIVATE ${qor_pch_core_headers} ${qor_pch_qt_headers})
  else()
    target_precompile_headers(${target} REUSE_FROM qor3_ui)
    # clang takes a header only at the optimisation it was compiled at, and a library of the
    # tests' over it (the window driver) would otherwise go unoptimised. (SHELL: keeps CMake from
    # folding it into the -Og given before the tests' -O0.)
    if(QOR_UNOPTIMISED_TESTS)
      target_compile_options(${target} PRIVATE "SHELL:-Og")
    endif()
  endif()
endfunction()
