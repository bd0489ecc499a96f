# The languages the device offers come from one list, language/languages.txt
# (one "<id> <name>" a line, "#" a comment): the translation build
# (language/), the program's table of them (config/languagelist.h) and
# scripts/update-translations.sh all read it.
include_guard(GLOBAL)

set(INSTRUMENTS_LANGUAGE_LIST ${CMAKE_SOURCE_DIR}/language/languages.txt)

# instruments_languages(<ids> <names>)
# The ids and the names of the list, in its order; an edit of the list
# configures the build again.
function(instruments_languages ids names)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${INSTRUMENTS_LANGUAGE_LIST})
    file(STRINGS ${INSTRUMENTS_LANGUAGE_LIST} lines)
    set(idList)
    set(nameList)
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*(#|$)")
            continue()
        endif()
        if(NOT line MATCHES "^([a-z]+)[ \t]+([^ \t].*)$")
            message(FATAL_ERROR "${INSTRUMENTS_LANGUAGE_LIST}: not \"<id> <name>\": ${line}")
        endif()
        list(APPEND idList ${CMAKE_MATCH_1})
        list(APPEND nameList ${CMAKE_MATCH_2})
    endforeach()
    if(NOT idList)
        message(FATAL_ERROR "${INSTRUMENTS_LANGUAGE_LIST} names no language")
    endif()
    set(${ids} ${idList} PARENT_SCOPE)
    set(${names} ${nameList} PARENT_SCOPE)
endfunction()
