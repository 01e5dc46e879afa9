# Included by ctest as it reads the tests (TEST_INCLUDE_FILES), in ctest's own
# process, with CVAIR_TEST_HOMES_ROOT set: names the folder of this run's test
# homes after the ctest process (its process namespace, number and start
# time), so no other run, beside this one or later, has the same one, and
# hands it to every test it starts through ctest's own environment. Each
# test's ENVIRONMENT_MODIFICATION appends its own part (tests/CMakeLists.txt):
# HOME=<run folder>/<test>/home and so on. The test_homes fixture makes the
# folder (ResetTestHomes.cmake).
set(run "")
if(EXISTS /proc/self/stat)
    file(READ /proc/self/stat stat)
    file(READ_SYMLINK /proc/self/ns/pid namespace)
    # The name may hold blanks and parentheses: the fields after it are counted
    # from its last ")" (the start time is the 22nd field, the 20th after it).
    string(FIND "${stat}" ")" name_end REVERSE)
    math(EXPR after "${name_end} + 2")
    string(SUBSTRING "${stat}" ${after} -1 fields)
    string(REPLACE " " ";" fields "${fields}")
    list(GET fields 19 started)
    string(REGEX MATCH "^[0-9]+" pid "${stat}")
    string(REGEX MATCH "[0-9]+" namespace "${namespace}")
    if(pid AND namespace AND started MATCHES "^[0-9]+$")
        set(run "${namespace}-${pid}-${started}")
    endif()
endif()
if(NOT run)
    string(RANDOM LENGTH 16 ALPHABET 0123456789abcdef run)
endif()
set(ENV{CVAIR_TEST_HOMES} "${CVAIR_TEST_HOMES_ROOT}/${run}")
foreach(variable HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME)
    set(ENV{${variable}} "${CVAIR_TEST_HOMES_ROOT}/${run}")
endforeach()
