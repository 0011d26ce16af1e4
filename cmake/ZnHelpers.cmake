# The headers nearly every source of a target parses: the standard library for
# all, Qt's GUI and widget classes for the layers drawing and showing windows,
# GoogleTest for the suites.
function(zn_precompile target kind)
    if(NOT ZN_PRECOMPILED_HEADERS)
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
    target_precompile_headers(${target} PRIVATE ${headers})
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
        if(ARG_DEPS MATCHES "Qt6::")
            set_target_properties(${target} PROPERTIES AUTOMOC ON)
        endif()
        zn_precompile(${target} ${layer})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# Batches the test sources of each folder, in name order, into unity units of
# ZN_UNITY_TEST_BATCH files. Folders stay apart, so the files that share a unit
# are the ones that already share fixtures and helpers by name.
function(zn_unity_test_groups target)
    set(sources ${ARGN})
    list(SORT sources)
    set(previous "")
    set(count 0)
    set(batch 0)
    foreach(s IN LISTS sources)
        get_filename_component(folder "${s}" DIRECTORY)
        file(RELATIVE_PATH rel "${CMAKE_CURRENT_SOURCE_DIR}" "${folder}")
        string(MAKE_C_IDENTIFIER "${rel}" group)
        if(NOT group STREQUAL previous)
            set(previous "${group}")
            set(count 0)
            set(batch 0)
        elseif(ZN_UNITY_TEST_BATCH GREATER 0 AND count EQUAL ZN_UNITY_TEST_BATCH)
            set(count 0)
            math(EXPR batch "${batch} + 1")
        endif()
        math(EXPR count "${count} + 1")
        set_source_files_properties("${s}" TARGET_DIRECTORY ${target}
            PROPERTIES UNITY_GROUP "${group}_${batch}")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# One GoogleTest executable per layer: test_<layer> from tests/<layer>/*.cpp.
# GUI suites get a QApplication under the offscreen platform and the label "gui".
function(zn_add_test layer)
    cmake_parse_arguments(ARG "GUI" "" "" ${ARGN})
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
    zn_precompile(${target} test_${layer})
    if(ZN_UNITY_TESTS)
        zn_unity_test_groups(${target} ${sources})
    endif()
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
