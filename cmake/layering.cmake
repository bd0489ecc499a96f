# The layers of the program: one static library a folder (a few folders
# also hold a small library that the tools share), each linking only the
# layers below it. The compiler holds a layer to that: every library is
# compiled from a view of its own files (build/layers/<library>/, links to
# the sources laid out as in the tree) and sees only its own view and the
# views of the libraries it links, so an include of a layer above, of a
# nested layer (`board/...` from hardware/), a macro naming one, or a folder
# no list names finds no file. What include directories cannot stop, a path
# that climbs out of them with ".." or starts at "/", is stopped twice: a
# text scan before a layer compiles names such includes with their lines
# (and each include's folder must be one the layer may use), and every
# compile runs under a launcher (includecheck.cpp) that reads the compiler's
# own list of the files it read and fails the compile when one lies in the
# project outside the compile's include folders, whatever form the include
# took. The table of layers is in docs/interfaces.md.
include_guard(GLOBAL)

set(INSTRUMENTS_CHECK_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/checkincludes.cmake)

# The launcher of every checked compile, itself compiled plainly (it runs at
# every compile: no sanitizer).
add_executable(includecheck ${CMAKE_CURRENT_LIST_DIR}/includecheck.cpp)
target_compile_options(includecheck PRIVATE -fno-sanitize=all)
target_link_options(includecheck PRIVATE -fno-sanitize=all)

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
    string(MAKE_C_IDENTIFIER "${ARG_FOLDER}" folderKey)
    set_property(GLOBAL APPEND PROPERTY INSTRUMENTS_LAYERS_OF_${folderKey} ${target})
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

    # Every compile of the target runs under includecheck, in front of the
    # launcher it had (ccache).
    foreach(language C CXX)
        get_target_property(launcher ${target} ${language}_COMPILER_LAUNCHER)
        if(NOT launcher)
            set(launcher)
        endif()
        set_property(TARGET ${target} PROPERTY ${language}_COMPILER_LAUNCHER
            $<TARGET_FILE:includecheck> ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} -- ${launcher})
    endforeach()
    add_dependencies(${target} includecheck)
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

# instruments_layers_of(<result> <folder>)
# The layers compiled from the given folder (a folder may hold more than one
# small library, as hardware/ does).
function(instruments_layers_of result folder)
    string(MAKE_C_IDENTIFIER "${folder}" folderKey)
    get_property(layers GLOBAL PROPERTY INSTRUMENTS_LAYERS_OF_${folderKey})
    set(${result} ${layers} PARENT_SCOPE)
endfunction()

# instruments_link_closure(<result> <target>... [EXPRESSIONS <variable>])
# The given targets and every target they link, directly or through others
# (imported targets such as Qt's are left out: they are no layers). A link
# given by a generator expression is known only when the build is generated,
# too late for the checks of the configuration: EXPRESSIONS receives every
# such link met on the way (CMake's own $<LINK_ONLY:...> is followed).
function(instruments_link_closure result)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "EXPRESSIONS" "")
    set(reached)
    set(expressions)
    set(queue ${ARG_UNPARSED_ARGUMENTS})
    while(queue)
        list(POP_FRONT queue item)
        if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
            set(item ${CMAKE_MATCH_1})
        endif()
        if(item MATCHES "\\$<")
            list(APPEND expressions "${item}")
            continue()
        endif()
        if(NOT TARGET "${item}" OR item IN_LIST reached)
            continue()
        endif()
        get_target_property(imported ${item} IMPORTED)
        if(imported)
            continue()
        endif()
        list(APPEND reached ${item})
        get_target_property(type ${item} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${item} LINK_LIBRARIES)
            if(links)
                list(APPEND queue ${links})
            endif()
        endif()
        get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
        if(links)
            list(APPEND queue ${links})
        endif()
    endwhile()
    set(${result} ${reached} PARENT_SCOPE)
    if(ARG_EXPRESSIONS)
        list(REMOVE_DUPLICATES expressions)
        set(${ARG_EXPRESSIONS} ${expressions} PARENT_SCOPE)
    endif()
endfunction()

# instruments_test_layer(<program> LAYERS <layer>... [ABOVE <library>...])
# A test program tests one layer: it may link that layer, the layers below
# it and test-support libraries that reach no further. Once the whole
# project is configured (a test may link more after it is made), every layer
# the program reaches, directly or through a test-support library, must be
# one of LAYERS or lie below them; the configuration fails otherwise. ABOVE
# names the libraries above the program's layer it is still let reach (with
# what lies below them): each must be reached, so that the list only shrinks.
function(instruments_test_layer program)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LAYERS;ABOVE")
    if(NOT ARG_LAYERS)
        message(FATAL_ERROR "Test program ${program} declares no layer")
    endif()
    set_target_properties(${program} PROPERTIES
        INSTRUMENTS_TEST_LAYERS "${ARG_LAYERS}"
        INSTRUMENTS_TEST_ABOVE "${ARG_ABOVE}")
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL instruments_check_test_links [[${program}]])")
endfunction()

# The check instruments_test_layer schedules.
function(instruments_check_test_links program)
    get_target_property(layers ${program} INSTRUMENTS_TEST_LAYERS)
    get_target_property(above ${program} INSTRUMENTS_TEST_ABOVE)
    if(NOT above)
        set(above)
    endif()
    instruments_link_closure(allowed ${layers} ${above})
    list(JOIN layers " " layersText)
    get_target_property(links ${program} LINK_LIBRARIES)
    set(upward)
    foreach(link ${links})
        instruments_link_closure(reached ${link})
        foreach(target ${reached})
            get_target_property(folder ${target} INSTRUMENTS_FOLDER)
            if(folder AND NOT target IN_LIST allowed)
                list(APPEND upward "${target} (through ${link})")
            endif()
        endforeach()
    endforeach()
    if(upward)
        list(REMOVE_DUPLICATES upward)
        list(JOIN upward ", " upwardText)
        # Indented lines are printed as they are, unwrapped.
        message(SEND_ERROR "Test program ${program} of layer ${layersText}:\n"
                           "  links layers above it: ${upwardText}")
    endif()
    instruments_link_closure(reachedAll ${links} EXPRESSIONS expressions)
    if(expressions)
        list(JOIN expressions ", " expressionsText)
        message(SEND_ERROR "Test program ${program}:\n"
                           "  links through generator expressions, which the check cannot follow: "
                           "${expressionsText}; name the libraries themselves")
    endif()
    foreach(library ${above})
        if(NOT library IN_LIST reachedAll)
            message(SEND_ERROR "Test program ${program}:\n"
                               "  no longer reaches ${library}: take it off its ABOVE list")
        endif()
    endforeach()
endfunction()
