# Helpers shared by the folder libraries, the tests and the benchmarks.

# brumaphon_model_library(NAME [DEPS ...] [EXCLUDE subfolder ...])
# A model library of every .cpp of the current folder and below, leaving out
# its ui/ subfolder and the subfolders named in EXCLUDE (libraries of their
# own). A folder without sources yet gives a library of its dependencies only.
function(brumaphon_model_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ui ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  brumaphon_unity(${name} "${srcs}")
endfunction()

# brumaphon_ui_library(NAME [DEPS ...] [EXCLUDE regex ...]): every .cpp of the
# current folder and below, with Qt, leaving out the paths that match EXCLUDE.
function(brumaphon_ui_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} STATIC ${srcs})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${ARG_DEPS})
  brumaphon_unity(${name} "${srcs}")
  # The window libraries above the widgets compile with the widgets' own
  # flags and definitions: they use its precompiled header rather than each
  # making the same one again (a quarter of a minute each under the sanitizers).
  if(brumaphon_widgets IN_LIST ARG_DEPS)
    brumaphon_precompile(${name} REUSE brumaphon_widgets)
  else()
    brumaphon_precompile(${name} QT)
  endif()
endfunction()

# Unity build: a library's or test program's sources compile in eight groups,
# each group one compiler run over its files one after the other. Every file
# of a group shares the headers, template instances and inline functions the
# compiler makes once for the group, which more than halves the time of a cold
# build (CI on two cores): with the sanitizers most of a file's time went to
# code of headers that every file made again.
# The group of a file is fixed by its path (a hash of it), so adding,
# removing or renaming a file never moves another file to another group.
# What a developer must know: the files of one group are one translation unit,
# so what a file declares at file scope (in its anonymous namespace, static,
# or a type alias or using-directive in a header it includes) is seen by the
# files after it in its group. Two files that define the same name there fail
# to build ("redefinition of ...", "... is ambiguous") when they share a
# group; give a file's own helpers names of its own, and helpers that several
# files repeat one owner in a header. A file that cannot share a group (or a
# program whose files cannot) compiles on its own with, in its folder's
# CMakeLists.txt (tests/CMakeLists.txt for a test program):
#   set_source_files_properties(file.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
#   set_target_properties(program PROPERTIES UNITY_BUILD OFF)
# -DBRUMAPHON_UNITY=OFF compiles every file on its own (a quicker rebuild
# after changing one file of a large group).
option(BRUMAPHON_UNITY "Compile each library's and test program's sources in groups" ON)
set(BRUMAPHON_UNITY_GROUPS 8 CACHE STRING "Groups a library's or test program's sources are compiled in")
function(brumaphon_unity target srcs)
  if(NOT BRUMAPHON_UNITY)
    return()
  endif()
  foreach(src ${srcs})
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${src})
    string(MD5 hash "${path}")
    string(SUBSTRING "${hash}" 0 6 hash)
    math(EXPR group "0x${hash} % ${BRUMAPHON_UNITY_GROUPS}")
    set_property(SOURCE ${src} PROPERTY UNITY_GROUP "group${group}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Precompiled headers keep a cold build (CI) short: the standard headers every
# file uses, plus Qt's widgets for window code and GoogleTest for tests.
set(BRUMAPHON_PCH_STD <string> <vector> <memory> <map> <functional> <algorithm> <cstdint>)
# REUSE OWNER: the target takes OWNER's precompiled header, which needs the
# same compile flags and definitions (clang refuses it otherwise, naming the
# difference); a target that cannot must make its own (QT).
function(brumaphon_precompile target)
  cmake_parse_arguments(ARG "QT;TEST" "REUSE" "" ${ARGN})
  if(NOT BRUMAPHON_PCH)
    return()
  endif()
  if(ARG_REUSE)
    get_target_property(owner_headers ${ARG_REUSE} PRECOMPILE_HEADERS)
    if(owner_headers)
      target_precompile_headers(${target} REUSE_FROM ${ARG_REUSE})
      return()
    endif()
    set(ARG_QT ON)
  endif()
  set(headers ${BRUMAPHON_PCH_STD})
  if(ARG_QT)
    # Qt's widgets take as long to precompile as about three files take to
    # include them: a target of fewer files compiles them as they are.
    get_target_property(srcs ${target} SOURCES)
    list(FILTER srcs INCLUDE REGEX "\\.cpp$")
    list(LENGTH srcs count)
    if(count LESS 3)
      return()
    endif()
    list(APPEND headers <QtWidgets>)
  endif()
  if(ARG_TEST)
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# brumaphon_test_flags(TARGET): BRUMAPHON_TEST_FLAGS on a test or benchmark
# program's own sources (its precompiled header among them).
function(brumaphon_test_flags target)
  if(BRUMAPHON_TEST_FLAGS)
    separate_arguments(flags UNIX_COMMAND "${BRUMAPHON_TEST_FLAGS}")
    target_compile_options(${target} PRIVATE ${flags})
  endif()
endfunction()

# brumaphon_tests(NAME DIR [GUI] [DEPS ...])
# One test program of every .cpp in tests/DIR, discovered by CTest.
function(brumaphon_tests name dir)
  cmake_parse_arguments(ARG "GUI" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(own ${srcs})
  find_package(GTest REQUIRED)
  if(ARG_GUI)
    list(APPEND srcs ${CMAKE_SOURCE_DIR}/tests/support/gui_main.cpp)
  endif()
  # Lets the thread checker follow Qt's start of a child process, and see
  # Qt's own hand-overs between threads (both empty in other builds).
  list(APPEND srcs ${CMAKE_SOURCE_DIR}/tests/support/tsan_child_start.cpp)
  if(ARG_GUI)
    list(APPEND srcs ${CMAKE_SOURCE_DIR}/platform/qtsync_checker.cpp)
  endif()
  add_executable(${name} ${srcs})
  brumaphon_unity(${name} "${own}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(ARG_GUI)
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    if(BRUMAPHON_SANITIZE)
      # CTest starts a test program once per test, some 1,400 starts of the
      # model tests in a run. Linked position-dependent, a sanitized program
      # has none of the loader's relative relocations (about a quarter of its
      # start) to apply. The window test programs stay position-independent,
      # as Qt asks of the programs that use it.
      target_link_options(${name} PRIVATE -no-pie)
    endif()
  endif()
  target_compile_definitions(${name} PRIVATE
    BRUMAPHON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/${dir}/data"
    BRUMAPHON_BINARY_DIR="${CMAKE_BINARY_DIR}")
  brumaphon_test_flags(${name})
  if(ARG_GUI)
    brumaphon_precompile(${name} QT TEST)
  else()
    brumaphon_precompile(${name} TEST)
  endif()
  include(GoogleTest)
  # A test still running after five minutes hangs (a modal box nobody answers, say).
  # A window test takes an X display of CTest's resources where there are any
  # (scripts/test offers them, see tests/support/x-displays).
  set(display "")
  if(ARG_GUI)
    set(display RESOURCE_GROUPS displays:1 LABELS window)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${display} ${ARG_PROPERTIES})
endfunction()

# brumaphon_soundfont(VAR): the General MIDI sound font of the Debian package
# timgm6mb-soundfont, wherever the package put it; empty (with a warning) without it.
function(brumaphon_soundfont var)
  set(soundfont "")
  execute_process(COMMAND dpkg -L timgm6mb-soundfont OUTPUT_VARIABLE soundfont_files ERROR_QUIET)
  string(REGEX MATCH "[^\n]*/TimGM6mb\\.sf2" soundfont "${soundfont_files}")
  if(NOT soundfont)
    message(WARNING "TimGM6mb.sf2 not found (package timgm6mb-soundfont): MIDI files will not play.")
  endif()
  set(${var} "${soundfont}" PARENT_SCOPE)
endfunction()
