# The layers of the program: one static library a folder (a few folders
# also hold a small library that the tools share), each linking only the
# layers below it. The compiler holds a layer to that: every library is
# compiled from a view of its own files (build/layers/<library>/, links to
# the sources laid out as in the tree) and sees only its own view and the
# views of the libraries it links, so an include of a layer above, of a
# nested layer (`board/...` from hardware/), a macro naming one, or a folder
# no list names finds no file. Two text rules remain for what include
# directories cannot stop, checked before a layer compiles: no include
# climbs with ".." or starts at "/", and each include names a folder the
# layer may use. The table of layers is in docs/architecture.md.
include_guard(GLOBAL)

set(INSTRUMENTS_CHECK_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/checkincludes.cmake)

# instruments_view(<library> <result> <file>...)
# Lays out links to the given files (absolute, or relative to the current
# source folder) below build/layers/<library>/ as they lie in the tree and
# returns the links' paths in <result>: the library compiles them, so that a
# quoted include looks beside the link, where only the library's own files
# are, and never beside the source in the tree. The view is remade at every
# configuration.
function(instruments_view library result)
    set(root ${CMAKE_BINARY_DIR}/layers/${library})
    file(REMOVE_RECURSE ${root})
    set(links)
    foreach(file ${ARGN})
        get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${file})
        set(link ${root}/${relative})
        get_filename_component(folder ${link} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${file} ${link} SYMBOLIC)
        list(APPEND links ${link})
    endforeach()
    set(${result} ${links} PARENT_SCOPE)
endfunction()

# instruments_check_layer(<target> FOLDER <folder> [ALLOWED <folder>...]
#                         [CLIMBING_ONLY])
# Checks the includes of every source of an existing target before it is
# built: its own folder, the ALLOWED folders and the folders of the layers it
# links directly are allowed. CLIMBING_ONLY checks only that no include
# climbs with ".." or starts at "/".
function(instruments_check_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "CLIMBING_ONLY" "FOLDER" "ALLOWED")
    set(checkFolders ON)
    if(ARG_CLIMBING_ONLY)
        set(checkFolders OFF)
    endif()
    set_property(TARGET ${target} PROPERTY INSTRUMENTS_FOLDER ${ARG_FOLDER})
    set(allowed ${ARG_FOLDER} ${ARG_ALLOWED})
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link ${links})
        if(TARGET ${link})
            get_target_property(linkFolder ${link} INSTRUMENTS_FOLDER)
            if(linkFolder)
                list(APPEND allowed ${linkFolder})
            endif()
        endif()
    endforeach()
    list(REMOVE_DUPLICATES allowed)
    string(REPLACE ";" "," allowedText "${allowed}")

    get_target_property(sources ${target} SOURCES)
    get_target_property(sourceDir ${target} SOURCE_DIR)
    set(absoluteSources)
    foreach(source ${sources})
        if(NOT IS_ABSOLUTE "${source}")
            set(source "${sourceDir}/${source}")
        endif()
        # The scan names the file in the tree, not its link in a view.
        file(REAL_PATH "${source}" source)
        list(APPEND absoluteSources "${source}")
    endforeach()
    set(checkDir ${CMAKE_BINARY_DIR}/layering)
    set(listFile ${checkDir}/${target}.sources)
    list(JOIN absoluteSources "\n" listText)
    file(CONFIGURE OUTPUT ${listFile} CONTENT "${listText}\n" @ONLY)
    set(stamp ${checkDir}/${target}.checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DLAYER=${target} -DALLOWED=${allowedText}
                -DSOURCE_ROOT=${CMAKE_SOURCE_DIR} -DSOURCES=${listFile} -DFOLDERS=${checkFolders}
                -P ${INSTRUMENTS_CHECK_INCLUDES}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${absoluteSources} ${listFile} ${INSTRUMENTS_CHECK_INCLUDES}
        COMMENT "Checking the includes of layer ${target}"
        VERBATIM)
    add_custom_target(${target}_includes DEPENDS ${stamp})
    add_dependencies(${target} ${target}_includes)
endfunction()

# instruments_layer(<target> FOLDER <folder> SOURCES <source>...
#                   [LAYERS <layer>...] [LIBRARIES <library>...])
# A static library of sources of one folder, compiled from its view, that
# links the given layers below it and other libraries (Qt, threads) and
# checks its includes.
function(instruments_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "FOLDER" "SOURCES;LAYERS;LIBRARIES")
    instruments_view(${target} sources ${ARG_SOURCES})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/layers/${target})
    target_link_libraries(${target} PUBLIC ${ARG_LAYERS} ${ARG_LIBRARIES})
    instruments_check_layer(${target} FOLDER ${ARG_FOLDER})
endfunction()
