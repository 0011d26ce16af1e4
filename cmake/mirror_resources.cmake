# SPDX-License-Identifier: AGPL-3.0-or-later
# Brings the build tree's program folder up to date with the repository's
# resources/ folder: copies what is new or changed, removes what the
# repository no longer has, and leaves alone the files the build generates
# there, even when a copy of one lies in resources/. Run by cmake -P with
# -D SOURCE=<resources/> -D TARGET=<folder/>
# -D KEEP=<|-separated generated paths relative to TARGET>.
# Folder-keeping .keep files stay behind: the folders themselves are made.

string(REPLACE "|" ";" KEEP "${KEEP}")
file(MAKE_DIRECTORY "${TARGET}")
file(GLOB_RECURSE sources LIST_DIRECTORIES true RELATIVE "${SOURCE}" "${SOURCE}*")
set(wanted)
foreach(entry IN LISTS sources)
    if(entry MATCHES "(^|/)\\.keep$")
        continue()
    endif()
    # A generated file left in the source tree by an older build is never
    # copied over the one this build made.
    list(FIND KEEP "${entry}" generated)
    if(NOT generated EQUAL -1)
        continue()
    endif()
    list(APPEND wanted "${entry}")
    if(IS_DIRECTORY "${SOURCE}${entry}")
        file(MAKE_DIRECTORY "${TARGET}${entry}")
    else()
        get_filename_component(folder "${TARGET}${entry}" DIRECTORY)
        file(MAKE_DIRECTORY "${folder}")
        file(COPY_FILE "${SOURCE}${entry}" "${TARGET}${entry}" ONLY_IF_DIFFERENT)
    endif()
endforeach()

file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${TARGET}" "${TARGET}*")
foreach(entry IN LISTS present)
    list(FIND wanted "${entry}" at)
    list(FIND KEEP "${entry}" kept)
    if(at EQUAL -1 AND kept EQUAL -1)
        file(REMOVE "${TARGET}${entry}")
    endif()
endforeach()
