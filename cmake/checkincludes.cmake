# Fails when a source of a layer includes a header of a folder that the layer
# may not use, or names an include by a path that climbs with ".." or starts
# at "/" (the one form that the layer's include directories cannot stop: it
# reaches any file from wherever the including file lies). Run in script
# mode:
#   cmake -DLAYER=<name> -DALLOWED=<folder,folder,...> -DSOURCE_ROOT=<dir>
#         -DSOURCES=<file listing one source path a line> [-DFOLDERS=OFF]
#         -P checkincludes.cmake
# FOLDERS=OFF checks only the climbing paths (the test programs, whose
# folders the include directories alone hold to their layers).
# An include names a project folder when its first path component is a
# folder of the source root; platform/qws, platform/simboard and the layers
# nested in another layer's folder (hardware/board, config/...) count as
# folders of their own, apart from their parents. Includes of anything else
# (Qt, the C library, the system) are not checked.
cmake_minimum_required(VERSION 3.25)

set(nestedFolders platform/qws platform/simboard hardware/board config/channelmode config/loudnesstype config/instrumentgroup)

foreach(variable LAYER ALLOWED SOURCE_ROOT SOURCES)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "checkincludes.cmake: ${variable} is not set")
    endif()
endforeach()
string(REPLACE "," ";" allowed "${ALLOWED}")
if(NOT DEFINED FOLDERS)
    set(FOLDERS ON)
endif()

file(GLOB children LIST_DIRECTORIES true RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/*")
set(projectFolders ${nestedFolders})
foreach(child ${children})
    if(IS_DIRECTORY "${SOURCE_ROOT}/${child}" AND NOT child MATCHES "^\\.")
        list(APPEND projectFolders ${child})
    endif()
endforeach()

# The project folder an included path lies in, or "" for any other header.
function(includedFolder path result)
    foreach(nested ${nestedFolders})
        if(path MATCHES "^${nested}/")
            set(${result} ${nested} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${result} "" PARENT_SCOPE)
    if(path MATCHES "^([^/]+)/")
        list(FIND projectFolders "${CMAKE_MATCH_1}" index)
        if(NOT index EQUAL -1)
            set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
        endif()
    endif()
endfunction()

# The 1-based number of the first line of `file` that is `text`.
function(lineNumber file text result)
    file(STRINGS "${file}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line STREQUAL text)
            set(${result} ${number} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${result} "?" PARENT_SCOPE)
endfunction()

set(includePattern "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
file(STRINGS "${SOURCES}" sources)
set(faults "")
foreach(source ${sources})
    if(NOT IS_ABSOLUTE "${source}")
        set(source "${SOURCE_ROOT}/${source}")
    endif()
    file(STRINGS "${source}" includeLines REGEX "${includePattern}")
    foreach(line IN LISTS includeLines)
        string(REGEX MATCH "${includePattern}" ignored "${line}")
        set(included "${CMAKE_MATCH_1}")
        if(included MATCHES "(^|/)\\.\\.(/|$)" OR included MATCHES "^/")
            file(RELATIVE_PATH shown "${SOURCE_ROOT}" "${source}")
            lineNumber("${source}" "${line}" number)
            string(APPEND faults "  ${shown}:${number}: includes ${included}, a path that climbs out of the include folders\n")
            continue()
        endif()
        if(NOT FOLDERS)
            continue()
        endif()
        includedFolder("${included}" folder)
        if(folder STREQUAL "")
            continue()
        endif()
        list(FIND allowed ${folder} index)
        if(index EQUAL -1)
            file(RELATIVE_PATH shown "${SOURCE_ROOT}" "${source}")
            lineNumber("${source}" "${line}" number)
            string(APPEND faults "  ${shown}:${number}: includes ${included} from ${folder}/\n")
        endif()
    endforeach()
endforeach()

if(NOT faults STREQUAL "")
    string(REPLACE ";" ", " shownAllowed "${allowed}")
    if(NOT FOLDERS)
        set(shownAllowed "the headers its include folders hold")
    endif()
    message(FATAL_ERROR
        "Layer ${LAYER} may include only ${shownAllowed}; these includes reach other "
        "layers (the table is in docs/interfaces.md):\n${faults}")
endif()
