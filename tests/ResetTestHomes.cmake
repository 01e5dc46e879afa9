# cmake -DROOT=<folder> -DNAMES=<file, a test name a line> -P ResetTestHomes.cmake
# with CVAIR_TEST_HOMES the folder of this ctest run's homes, under ROOT
# (TestHomesOfRun.cmake names it): makes every test's home there anew and
# empty, so no test reads what a test of an earlier run wrote. The folders of
# runs that ended go; those of runs still going stay. A run of this process
# namespace has ended when its ctest process has; a run of another one
# cannot be seen from here, so its folder stays for a day.
if(NOT DEFINED ENV{CVAIR_TEST_HOMES})
    message(FATAL_ERROR "CVAIR_TEST_HOMES is not set: run the tests through ctest")
endif()
set(own "$ENV{CVAIR_TEST_HOMES}")
set(namespace "")
if(EXISTS /proc/self/ns/pid)
    file(READ_SYMLINK /proc/self/ns/pid namespace)
    string(REGEX MATCH "[0-9]+" namespace "${namespace}")
endif()
string(TIMESTAMP now "%s" UTC)
file(GLOB runs LIST_DIRECTORIES true "${ROOT}/*")
foreach(run IN LISTS runs)
    get_filename_component(name "${run}" NAME)
    set(ended TRUE)
    if(name MATCHES "^([0-9]+)-([0-9]+)-([0-9]+)$")
        if(CMAKE_MATCH_1 STREQUAL namespace)
            set(pid ${CMAKE_MATCH_2})
            set(started ${CMAKE_MATCH_3})
            # The process may end between any two looks at it: a stat that
            # can no longer be read is a run that ended.
            execute_process(COMMAND cat /proc/${pid}/stat OUTPUT_VARIABLE stat ERROR_QUIET RESULT_VARIABLE unread)
            if(unread EQUAL 0 AND stat MATCHES "\\) ")
                string(FIND "${stat}" ")" name_end REVERSE)
                math(EXPR after "${name_end} + 2")
                string(SUBSTRING "${stat}" ${after} -1 fields)
                string(REPLACE " " ";" fields "${fields}")
                list(GET fields 19 now_started)
                if(now_started STREQUAL started)
                    set(ended FALSE)
                endif()
            endif()
        else()
            # An empty time is a folder that another run's reset took away
            # since the listing: there is nothing left of it to keep.
            file(TIMESTAMP "${run}" made "%s" UTC)
            if(made MATCHES "^[0-9]+$")
                math(EXPR age "${now} - ${made}")
                if(age LESS 86400)
                    set(ended FALSE)
                endif()
            endif()
        endif()
    endif()
    # Resets of runs beside this one may take the same ended folder away at
    # the same time, each finding files gone under it: only this run's own
    # folder must be gone afterwards.
    if(ended OR run STREQUAL own)
        execute_process(COMMAND rm -rf -- "${run}" OUTPUT_QUIET ERROR_QUIET)
    endif()
endforeach()
if(EXISTS "${own}")
    message(FATAL_ERROR "this run's test homes could not be emptied: ${own}")
endif()
file(STRINGS "${NAMES}" names)
foreach(name IN LISTS names)
    foreach(part home config data cache state)
        file(MAKE_DIRECTORY "${own}/${name}/${part}")
    endforeach()
endforeach()
