# Writes the ctest file of one test program: one test per test suite, which
# runs the suite's tests in one process of the program, or with EACH_TEST
# one test per test, and one disabled entry per disabled test, so that ctest
# still lists what it does not run.
# Run after each link (cmake -P), with
#   PROGRAM      the test program
#   OUTPUT       the ctest file to write
#   WORKING_DIR  the folder the tests run in
#   LEAK_OPTIONS what LSAN_OPTIONS starts with
#   EACH_TEST    ON for an entry per test (default OFF)
# A program that cannot list its tests fails the build.
cmake_minimum_required(VERSION 3.25)

# Listing only: no leak check on the way out.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
set(ENV{QT_QPA_PLATFORM} "offscreen")
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKING_DIR}"
    TIMEOUT 120
    RESULT_VARIABLE result
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# Bracket arguments keep names with any character whole.
set(properties "WORKING_DIRECTORY [==[${WORKING_DIR}]==] ENVIRONMENT QT_QPA_PLATFORM=offscreen"
    "ENVIRONMENT_MODIFICATION [==[LSAN_OPTIONS=string_prepend:${LEAK_OPTIONS}:]==]")
list(JOIN properties " " properties)
set(script "")

# An entry that runs the tests the filter selects.
macro(add_entry name filter)
    string(APPEND script "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES ${properties})\n")
endmacro()

# The test of the suite read so far, if it has tests that run.
macro(add_suite_test)
    if(enabled GREATER 0 AND NOT EACH_TEST)
        add_entry("${suite}" "${suite}.*")
    endif()
endmacro()

set(suite "")
set(enabled 0)
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    # A suite is "Name." at the line's start, a test "  Name" below it; a
    # parameterised one carries "  # GetParam() = ..." behind.
    string(REGEX REPLACE "  #.*$" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
        add_suite_test()
        set(suite "${CMAKE_MATCH_1}")
        set(enabled 0)
    elseif(line MATCHES "^  ([^ ]+)$")
        set(test "${CMAKE_MATCH_1}")
        if(suite MATCHES "(^|/)DISABLED_" OR test MATCHES "^DISABLED_")
            string(REGEX REPLACE "(^|[/.])DISABLED_" "\\1" name "${suite}.${test}")
            string(APPEND script "add_test([==[${name}]==] [==[${PROGRAM}]==])\n"
                "set_tests_properties([==[${name}]==] PROPERTIES DISABLED TRUE)\n")
        else()
            math(EXPR enabled "${enabled} + 1")
            if(EACH_TEST)
                add_entry("${suite}.${test}" "${suite}.${test}")
            endif()
        endif()
    endif()
endforeach()
add_suite_test()
file(WRITE "${OUTPUT}" "${script}")
