# SPDX-License-Identifier: AGPL-3.0-or-later
# Installs the build into a fresh prefix and checks what a Linux desktop and
# the program need there. Run by ctest with -D BUILD_DIR, SOURCE_DIR, PREFIX
# and PROBE (the resources probe executable).

function(fail message)
    message(FATAL_ERROR "install check: ${message}")
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    fail("cmake --install failed: ${errors}")
endif()

foreach(file IN ITEMS
        "bin/zenthra"
        "share/zenthra/Zenthra9.ini"
        "share/zenthra/User Files"
        "share/zenthra/strings"
        "share/applications/zenthra.desktop"
        "share/icons/hicolor/scalable/apps/zenthra.svg"
        "share/mime/packages/zenthra.xml"
        "share/metainfo/org.zenthra.Zenthra.metainfo.xml"
        "share/man/man1/zenthra.1"
        "share/zenthra/atlas/zenthra-atlas.bin")
    if(NOT EXISTS "${PREFIX}/${file}")
        fail("${file} is missing under the prefix")
    endif()
endforeach()
if(NOT IS_DIRECTORY "${PREFIX}/share/zenthra/User Files")
    fail("the User Files template is not a folder")
endif()

# Every shipped file of the resources tree arrives, byte for byte; the
# folder-keeping .keep files and the interpretation sources do not, the files
# the build generates do.
file(GLOB_RECURSE shipped RELATIVE "${SOURCE_DIR}/resources" "${SOURCE_DIR}/resources/*")
foreach(file IN LISTS shipped)
    if(file MATCHES "(^|/)\\.keep$" OR file MATCHES "^interpretations/")
        if(EXISTS "${PREFIX}/share/zenthra/${file}")
            fail("share/zenthra/${file} is installed, although no program reads it")
        endif()
        continue()
    endif()
    file(SHA256 "${SOURCE_DIR}/resources/${file}" want)
    if(NOT EXISTS "${PREFIX}/share/zenthra/${file}")
        fail("resources/${file} was not installed")
    endif()
    file(SHA256 "${PREFIX}/share/zenthra/${file}" got)
    if(NOT want STREQUAL got)
        fail("share/zenthra/${file} differs from resources/${file}")
    endif()
endforeach()
foreach(file IN ITEMS "User Files/Charts/My Family.ZNcht"
                      "User Files/Interpretations/standard.int")
    if(NOT EXISTS "${PREFIX}/share/zenthra/${file}")
        fail("the generated share/zenthra/${file} was not installed")
    endif()
endforeach()

file(STRINGS "${PREFIX}/share/applications/zenthra.desktop" entry)
foreach(line IN ITEMS "[Desktop Entry]" "Type=Application" "Exec=zenthra %F" "Icon=zenthra")
    list(FIND entry "${line}" found)
    if(found EQUAL -1)
        fail("the desktop entry lacks \"${line}\"")
    endif()
endforeach()
# The desktop's own validators, as a distribution's checks run them.
foreach(tool IN ITEMS desktop-file-validate appstreamcli update-mime-database)
    string(MAKE_C_IDENTIFIER "${tool}" var)
    find_program(${var} ${tool})
    if(NOT ${var})
        fail("${tool} is missing: run scripts/install-deps.sh")
    endif()
endforeach()
execute_process(COMMAND "${desktop_file_validate}" "${PREFIX}/share/applications/zenthra.desktop"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0 OR out MATCHES "error:|warning:|hint:")
    fail("desktop-file-validate: ${out}")
endif()
execute_process(COMMAND "${appstreamcli}" validate --no-net --no-color
                        "${PREFIX}/share/metainfo/org.zenthra.Zenthra.metainfo.xml"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    fail("appstreamcli validate: ${out}")
endif()
# The MIME package compiles without a complaint and gives each chart file
# kind the type the desktop entry says the program opens.
set(mime "${PREFIX}/mime-check")
file(MAKE_DIRECTORY "${mime}/packages")
file(COPY "${PREFIX}/share/mime/packages/zenthra.xml" DESTINATION "${mime}/packages")
execute_process(COMMAND "${update_mime_database}" "${mime}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0 OR out MATCHES "[Ww]arning|[Ee]rror|[Ii]nvalid")
    fail("update-mime-database: ${out}")
endif()
file(READ "${mime}/globs2" globs)
file(STRINGS "${PREFIX}/share/applications/zenthra.desktop" mime_line REGEX "^MimeType=")
string(REPLACE "\\;" ";" mime_line "${mime_line}")
foreach(pair IN ITEMS "application/x-zenthra-chart:*.zncht"
                      "application/x-zenthra-chart-legacy:*.cht" "application/x-ostrel-chart:*.ost")
    string(FIND "${globs}" "${pair}" at)
    string(REGEX REPLACE ":.*" "" type "${pair}")
    string(FIND "${mime_line}" "${type};" listed)
    if(at EQUAL -1 OR listed EQUAL -1)
        fail("${pair} is not both in the MIME package and the desktop entry")
    endif()
endforeach()

# Asked from a terminal, the installed program answers without a display.
foreach(option IN ITEMS --help --version)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                            --unset=QT_QPA_PLATFORM "${PREFIX}/bin/zenthra" ${option}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
    if(NOT result EQUAL 0 OR NOT err STREQUAL "")
        fail("zenthra ${option} ended with ${result}: ${err}")
    endif()
    if(option STREQUAL "--version" AND NOT out STREQUAL "zenthra ${VERSION}\n")
        fail("zenthra --version printed \"${out}\"")
    endif()
    if(option STREQUAL "--help" AND NOT out MATCHES "^Usage: zenthra")
        fail("zenthra --help printed \"${out}\"")
    endif()
endforeach()

file(READ "${PREFIX}/share/icons/hicolor/scalable/apps/zenthra.svg" icon)
if(NOT icon MATCHES "<svg[^>]*xmlns=\"http://www.w3.org/2000/svg\"")
    fail("the icon is no SVG document")
endif()

# The installed program finds its folder beside its bin/ folder; the same
# executable in the build tree finds the build tree's program folder.
file(COPY "${PROBE}" DESTINATION "${PREFIX}/bin")
get_filename_component(probe_name "${PROBE}" NAME)
execute_process(COMMAND "${PREFIX}/bin/${probe_name}" OUTPUT_VARIABLE found
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
file(REAL_PATH "${PREFIX}/share/zenthra" expected)
if(NOT result EQUAL 0 OR NOT found STREQUAL "${expected}/")
    fail("the installed program looks in \"${found}\", not \"${expected}/\"")
endif()
execute_process(COMMAND "${PROBE}" OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT found STREQUAL "${BUILD_DIR}/resources/")
    fail("the build tree's program looks in \"${found}\", not the build folder's resources/")
endif()

file(REMOVE_RECURSE "${PREFIX}")
