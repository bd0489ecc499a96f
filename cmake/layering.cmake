# The layers of the program: one static library a folder (a few folders
# also hold a small library that the tools share), each linking only the
# layers below it. A layer's sources may include only the headers of its own
# folder and of the layers it links; the build checks every include of every
# source before it compiles the layer, so an include that reaches a layer
# above fails the build. The table of layers is in docs/architecture.md.
include_guard(GLOBAL)

set(INSTRUMENTS_CHECK_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/checkincludes.cmake)

# instruments_check_layer(<target> FOLDER <folder> [ALLOWED <folder>...])
# Checks the includes of every source of an existing target before it is
# built: its own folder, the ALLOWED folders and the folders of the layers it
# links directly are allowed.
function(instruments_check_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "FOLDER" "ALLOWED")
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
        list(APPEND absoluteSources "${source}")
    endforeach()
    set(checkDir ${CMAKE_BINARY_DIR}/layering)
    set(listFile ${checkDir}/${target}.sources)
    list(JOIN absoluteSources "\n" listText)
    file(CONFIGURE OUTPUT ${listFile} CONTENT "${listText}\n" @ONLY)
    set(stamp ${checkDir}/${target}.checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DLAYER=${target} -DALLOWED=${allowedText}
                -DSOURCE_ROOT=${CMAKE_SOURCE_DIR} -DSOURCES=${listFile}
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
# A static library of sources of one folder that links the given layers
# below it and other libraries (Qt, threads) and checks its includes.
function(instruments_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "FOLDER" "SOURCES;LAYERS;LIBRARIES")
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LAYERS} ${ARG_LIBRARIES})
    instruments_check_layer(${target} FOLDER ${ARG_FOLDER})
endfunction()
