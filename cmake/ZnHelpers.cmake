# Every layer is one library target zn_<layer> built from all sources of
# src/<layer>/ (subfolders included). A layer without sources yet is an
# interface target, so the layers above it link the same way before and after.
function(zn_add_library layer)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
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
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
        target_compile_options(${target} PRIVATE -Wall -Wextra)
        target_compile_definitions(${target} PUBLIC
            ZN_RESOURCES_DIR="${ZN_RESOURCES_DIR}"
            ZN_VERSION_STRING="${PROJECT_VERSION}")
        if(ARG_DEPS MATCHES "Qt6::")
            set_target_properties(${target} PROPERTIES AUTOMOC ON)
        endif()
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
        target_compile_definitions(${target} INTERFACE
            ZN_RESOURCES_DIR="${ZN_RESOURCES_DIR}"
            ZN_VERSION_STRING="${PROJECT_VERSION}")
    endif()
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
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
