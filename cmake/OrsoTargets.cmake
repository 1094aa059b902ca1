# Helpers that keep every folder's CMakeLists.txt to a few lines.
#
# Precompiled headers. Most of a file's compile time goes into the headers of the standard
# library, Qt and GoogleTest that nearly every file includes; they are compiled once for each
# kind of target and shared by all targets of that kind (REUSE_FROM). A shared header is only
# used with the compile flags it was made with: every target is compiled position-independent
# (as Qt needs anyway, top-level CMakeLists.txt), and the shared headers test no macro that
# differs between their users (QtTest's header tests the test's own folder: it stays out).
set(ORSO_PRECOMPILED_STD <algorithm> <array> <cmath> <cstdio> <cstdlib> <cstring> <filesystem>
    <fstream> <functional> <map> <memory> <optional> <sstream> <string> <string_view> <utility>
    <vector>)
set(ORSO_PRECOMPILED_QT <QApplication> <QDialog> <QImage> <QPainter> <QPixmap> <QPointer>
    <QTimer> <QWidget> <QAbstractButton> <QLineEdit> <QComboBox> <QPushButton> <QMainWindow>
    <QMouseEvent> <QKeyEvent> <QLabel>)
set(ORSO_PRECOMPILED_TEST <gtest/gtest.h> <gmock/gmock.h>)

# Unity builds. The sources of each library and test program are compiled in batches, one
# translation unit per batch: the headers that the precompiled header leaves out (our own, and
# the templates they instantiate) are then compiled once per batch instead of once per file.
# Two files that define the same file-local name (anonymous namespace, static, namespace-scope
# const, macro) are put in different batches by cmake/unity_groups.py.
option(ORSO_UNITY_BUILD "Compile the sources of each target in batches" ON)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/unity_groups.py")
set(ORSO_UNITY_BATCH_SIZE 16 CACHE STRING "Most sources in one batch of a unity build")
if(ORSO_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a batch every source but the first counts as a header to GCC, which then warns of a type
  # of the source's own anonymous namespace used in a named one: meant for real headers only.
  add_compile_options(-Wno-subobject-linkage)
endif()
function(orso_unity_build target)
  if(NOT ORSO_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(TRANSFORM sources PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" REGEX "^[^/]")
  execute_process(COMMAND "${ORSO_PYTHON}" "${PROJECT_SOURCE_DIR}/cmake/unity_groups.py"
                          --cache "${CMAKE_BINARY_DIR}/unity_groups.cache"
                          ${ORSO_UNITY_BATCH_SIZE} ${sources}
                  OUTPUT_VARIABLE groups COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" groups "${groups}")
  foreach(line ${groups})
    if(line MATCHES "^([0-9]+)=(.*)$")
      set_source_files_properties("${CMAKE_MATCH_2}" PROPERTIES UNITY_GROUP "${target}_${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Test programs are compiled once and run for seconds: they are compiled at -Og, which takes
# about a quarter less time than -O1 for code of nearly its speed; the libraries they test keep
# the build's level. The shared precompiled headers of the
# tests are made with the same level.
function(orso_test_optimisation target)
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${target} PRIVATE -Og)
  endif()
endfunction()

# orso_add_test_shards(<program> <shards> <suffix> [LABELS labels...] [ENVIRONMENT vars...])
#   Runs the test program as <shards> CTest tests, each a share of its test cases (GoogleTest's
#   sharding), named <program><suffix>, or <program><suffix>:<i>/<shards>. A process of its own
#   for every test case, as test discovery gives, takes several times the CPU of the cases
#   themselves; a few shares keep the long programs running side by side. Only the failed
#   cases are printed (GTEST_BRIEF).
function(orso_add_test_shards program shards suffix)
  cmake_parse_arguments(ARG "" "" "LABELS;ENVIRONMENT" ${ARGN})
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    set(test "${program}${suffix}")
    if(shards GREATER 1)
      math(EXPR number "${index} + 1")
      string(APPEND test ":${number}/${shards}")
    endif()
    set(environment ${ARG_ENVIRONMENT} GTEST_BRIEF=1 GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index})
    add_test(NAME "${test}" COMMAND ${program})
    set_tests_properties("${test}" PROPERTIES ENVIRONMENT "${environment}")
    if(ARG_LABELS)
      set_tests_properties("${test}" PROPERTIES LABELS "${ARG_LABELS}")
    endif()
  endforeach()
endfunction()

# orso_precompiled_headers(<target> <kind>)
#   Gives the target the shared precompiled header of its kind: core, qt, test or qt_test.
function(orso_precompiled_headers target kind)
  set(owner orso_precompiled_${kind})
  if(NOT TARGET ${owner})
    set(source "${CMAKE_BINARY_DIR}/precompiled/${kind}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Owner of the shared precompiled header.\n")
    add_library(${owner} STATIC "${source}")
    set(headers ${ORSO_PRECOMPILED_STD})
    if(kind MATCHES "qt")
      list(APPEND headers ${ORSO_PRECOMPILED_QT})
      target_link_libraries(${owner} PRIVATE Qt6::Widgets)
    endif()
    if(kind MATCHES "test")
      list(APPEND headers ${ORSO_PRECOMPILED_TEST})
      target_link_libraries(${owner} PRIVATE GTest::gmock)
    endif()
    target_precompile_headers(${owner} PRIVATE ${headers})
    if(kind MATCHES "test")
      orso_test_optimisation(${owner})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# Qt's meta-object compiler runs only for the library whose classes declare Q_OBJECT
# (platform/owl/CMakeLists.txt): on every other target it would compile an empty file with the
# Qt precompiled header.
# orso_library(<name> [QT] [SOURCES files...] [DEPS targets...])
#   A static library of every *.cpp in the current folder (or the given sources).
#   Include paths are relative to the source root ("physics/Celement.h").
#   Without QT the library must not reach Qt, directly or through its deps.
function(orso_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  orso_unity_build(${name})
  if(ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    orso_precompiled_headers(${name} qt)
  else()
    orso_precompiled_headers(${name} core)
  endif()
endfunction()

# orso_test(<name> [QT] [SOURCES files...] DEPS targets... [SCALE_FACTORS factors...] [SHARDS n])
#   One GoogleTest executable of every *.cpp in the current folder (or the given sources),
#   run as n CTest tests (default 1), each a share of its test cases.
#   Qt tests get a main that creates an offscreen QApplication when there is no display.
#   With SCALE_FACTORS every test runs once per factor, on a screen scaled by it
#   (QT_SCALE_FACTOR), named with the suffix "@<factor>".
#   WINDOW_MANAGER tests run on the display they are given (not offscreen), under its window
#   manager; they carry the label "window-manager" (scripts/test.sh runs them on a virtual
#   display under openbox, and they skip elsewhere); with SCALE_FACTORS once per factor there.
function(orso_test name)
  cmake_parse_arguments(ARG "QT;WINDOW_MANAGER" "SHARDS" "SOURCES;DEPS;SCALE_FACTORS" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} orso_test_support GTest::gmock)
  orso_unity_build(${name})
  orso_test_optimisation(${name})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE orso_qt_test_main Qt6::Widgets Qt6::Test)
    orso_precompiled_headers(${name} qt_test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    orso_precompiled_headers(${name} test)
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  if(ARG_WINDOW_MANAGER AND ARG_SCALE_FACTORS)
    foreach(factor ${ARG_SCALE_FACTORS})
      orso_add_test_shards(${name} ${ARG_SHARDS} "@${factor}" LABELS window-manager
        ENVIRONMENT "QT_SCALE_FACTOR=${factor}")
    endforeach()
  elseif(ARG_WINDOW_MANAGER)
    orso_add_test_shards(${name} ${ARG_SHARDS} "" LABELS window-manager)
  elseif(NOT ARG_SCALE_FACTORS)
    orso_add_test_shards(${name} ${ARG_SHARDS} ""
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen" "ORSO_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
  else()
    foreach(factor ${ARG_SCALE_FACTORS})
      orso_add_test_shards(${name} ${ARG_SHARDS} "@${factor}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen" "QT_SCALE_FACTOR=${factor}")
    endforeach()
  endif()
endfunction()
