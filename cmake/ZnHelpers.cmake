# SPDX-License-Identifier: AGPL-3.0-or-later
# The layers that only the program and the window suites link: they take
# ZN_UPPER_LAYER_FLAGS.
set(ZN_UPPER_LAYERS "^(reports|pages|net|ui)$")

# The headers nearly every source of a target parses: the standard library for
# all, Qt's GUI and widget classes for the layers drawing and showing windows,
# GoogleTest for the suites.
function(zn_precompile target kind)
    if(NOT ZN_PRECOMPILED_HEADERS
       AND NOT (ZN_PRECOMPILED_TEST_HEADERS AND kind MATCHES "^test_")
       AND NOT (ZN_PRECOMPILED_WINDOW_HEADERS AND kind MATCHES "^(pages|ui)$"))
        return()
    endif()
    set(headers <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map>
        <memory> <optional> <string> <vector>)
    if(kind MATCHES "^(pages|ui|test_pages|test_ui)$")
        list(APPEND headers <QFont> <QFontMetricsF> <QImage> <QPainter> <QString>)
    endif()
    if(kind MATCHES "^(ui|test_ui)$")
        list(APPEND headers <QApplication> <QComboBox> <QHBoxLayout> <QLabel> <QLineEdit>
             <QPushButton> <QVBoxLayout>)
    endif()
    if(kind MATCHES "^test_")
        list(APPEND headers <gtest/gtest.h>)
    endif()
    # Targets that precompile the same headers with the same options share one
    # precompiled header: each costs as much as compiling a few sources. The
    # options differ between the test code, the upper layers and the rest.
    if(kind MATCHES "^test_")
        set(options test)
    elseif(kind MATCHES "${ZN_UPPER_LAYERS}")
        set(options upper)
    else()
        set(options lower)
    endif()
    string(MD5 share "${options};${headers}")
    get_property(owner GLOBAL PROPERTY ZN_PRECOMPILED_${share})
    if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
        set_property(GLOBAL PROPERTY ZN_PRECOMPILED_${share} ${target})
        target_precompile_headers(${target} PRIVATE ${headers})
    endif()
endfunction()

# Every layer is one library target zn_<layer> built from all sources of
# src/<layer>/ (subfolders included). A layer without sources yet is an
# interface target, so the layers above it link the same way before and after.
function(zn_add_library layer)
    cmake_parse_arguments(ARG "" "" "DEPS;EXTRA_SOURCES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp"
        "${CMAKE_SOURCE_DIR}/src/${layer}/*.h")
    set(target zn_${layer})
    set(has_cpp FALSE)
    foreach(s IN LISTS sources)
        if(s MATCHES "\\.cpp$")
            set(has_cpp TRUE)
        endif()
    endforeach()
    if(has_cpp)
        add_library(${target} STATIC ${sources} ${ARG_EXTRA_SOURCES})
        target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
        target_compile_options(${target} PRIVATE -Wall -Wextra)
        if(layer MATCHES "${ZN_UPPER_LAYERS}")
            target_compile_options(${target} PRIVATE ${ZN_UPPER_LAYER_FLAGS})
        endif()
        if(ARG_DEPS MATCHES "Qt6::")
            set_target_properties(${target} PROPERTIES AUTOMOC ON)
        endif()
        zn_precompile(${target} ${layer})
        if(ZN_UNITY_LIBRARIES)
            zn_unity_groups(${target} "${ZN_UNITY_LIBRARY_BATCH}" ${sources})
        endif()
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# Batches the sources of each folder, in name order, into unity units of
# `batch` files (0: a whole folder). Folders stay apart, so the files that share
# a unit are the ones that already share helpers by name, and a collision of
# private names is one folder's business. The sources ZnUnityAlone.cmake lists
# compile alone.
include("${CMAKE_CURRENT_LIST_DIR}/ZnUnityAlone.cmake")
function(zn_unity_groups target batch)
    set(sources ${ARGN})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(SORT sources)
    set(previous "")
    set(count 0)
    set(index 0)
    foreach(s IN LISTS sources)
        file(RELATIVE_PATH path "${CMAKE_SOURCE_DIR}" "${s}")
        set(alone FALSE)
        foreach(prefix IN LISTS ZN_UNITY_ALONE_FOLDERS)
            string(FIND "${path}" "${prefix}" at)
            if(at EQUAL 0)
                set(alone TRUE)
            endif()
        endforeach()
        if(alone OR path IN_LIST ZN_UNITY_ALONE)
            set_source_files_properties("${s}" TARGET_DIRECTORY ${target}
                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            continue()
        endif()
        get_filename_component(folder "${s}" DIRECTORY)
        file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${folder}")
        string(MAKE_C_IDENTIFIER "${rel}" group)
        if(NOT group STREQUAL previous)
            set(previous "${group}")
            set(count 0)
            set(index 0)
        elseif(batch GREATER 0 AND count EQUAL batch)
            set(count 0)
            math(EXPR index "${index} + 1")
        endif()
        math(EXPR count "${count} + 1")
        set_source_files_properties("${s}" TARGET_DIRECTORY ${target}
            PROPERTIES UNITY_GROUP "${group}_${index}")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# One GoogleTest executable per layer: test_<layer> from tests/<layer>/*.cpp.
# GUI suites get a QApplication under the offscreen platform and the label "gui".
function(zn_add_test layer)
    cmake_parse_arguments(ARG "GUI" "SHARDS" "" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp")
    if(NOT sources)
        return()
    endif()
    set(target test_${layer})
    if(ARG_GUI)
        add_executable(${target} ${sources} support/gui_test_main.cpp)
        target_link_libraries(${target} PRIVATE zn_test_support Qt6::Widgets Qt6::Test)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        set(labels "gui")
    else()
        add_executable(${target} ${sources} support/test_main.cpp)
        target_link_libraries(${target} PRIVATE zn_test_support)
        set(labels "${layer}")
    endif()
    target_link_libraries(${target} PRIVATE zn_${layer} GTest::gtest GTest::gmock)
    # The tests' name for the program's reset, and the temporary home where
    # the layer reaches the folder table.
    target_sources(${target} PRIVATE support/program_state.cpp)
    set(links_platform "")
    set(links_core CORE)
    set(links_calc CORE CALC)
    set(links_data CORE DATA)
    set(links_net CORE NET)
    set(links_reports CORE CALC DATA REPORTS)
    set(links_pages CORE CALC DATA REPORTS PAGES)
    set(links_ui CORE CALC DATA REPORTS PAGES NET UI)
    if(links_${layer})
        target_sources(${target} PRIVATE support/temp_home.cpp)
    endif()
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(ZN_LEAN_TESTS)
        # Test code runs briefly: -O1 with line tables compiles it in half the
        # time of -O2 -g and still names the failing line in a backtrace.
        target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1 -g1>)
    endif()
    target_compile_options(${target} PRIVATE ${ZN_TEST_CODE_FLAGS})
    zn_precompile(${target} test_${layer})
    if(ZN_UNITY_TESTS)
        zn_unity_groups(${target} "${ZN_UNITY_TEST_BATCH}" ${sources})
    endif()
    # A suite runs as a few shards, each one process over every n-th test:
    # starting a process per test cost more than the tests themselves (the
    # GUI suites spent three quarters of their time starting up). Run one test
    # with its binary and --gtest_filter.
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
        set(name ${target})
        if(ARG_SHARDS GREATER 1)
            set(name ${target}_${index})
        endif()
        add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
        # The longest suites, split the most, start first.
        set_tests_properties(${name} PROPERTIES LABELS "${labels}" COST ${ARG_SHARDS}
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()
