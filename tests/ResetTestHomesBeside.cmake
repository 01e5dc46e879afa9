# cmake -DRESET=<ResetTestHomes.cmake> -DWORK=<a scratch folder> -P ResetTestHomesBeside.cmake
# Ten ctest runs starting at once on one build each reset the test homes: all
# of them find the same folders of runs that ended, and take them away at the
# same time. Every reset must still end well and leave its own run's homes
# made, and no ended run's folder behind.
include("${CMAKE_CURRENT_LIST_DIR}/ScratchOfRun.cmake")
file(READ_SYMLINK /proc/self/ns/pid namespace)
string(REGEX MATCH "[0-9]+" namespace "${namespace}")
file(READ /proc/self/stat stat)
string(REGEX MATCH "^[0-9]+" pid "${stat}")
# Which reset meets which folder half gone is chance, so it is tried in a
# few rounds.
foreach(round RANGE 1 6)
    file(REMOVE_RECURSE "${WORK}")
    set(root "${WORK}/homes")
    file(WRITE "${WORK}/names.txt" "tst_one\ntst_two\n")
    # Runs of another process namespace that ended days ago, and runs of this
    # one named after this very process with a start time it does not have
    # (so no process that happens to run here keeps them), each with files
    # enough that taking it away takes a while.
    foreach(i RANGE 1 48)
        if(i LESS 41)
            set(run "${root}/${namespace}0${i}-100${i}-12345")
        else()
            set(run "${root}/${namespace}-${pid}-${i}")
        endif()
        foreach(f RANGE 1 40)
            file(WRITE "${run}/tst_x${f}/home/settings.conf" "x")
        endforeach()
        execute_process(COMMAND touch -d "3 days ago" "${run}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    set(commands "")
    foreach(i RANGE 1 10)
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -E env "CVAIR_TEST_HOMES=${root}/own-${i}"
            ${CMAKE_COMMAND} -DROOT=${root} -DNAMES=${WORK}/names.txt -P ${RESET})
    endforeach()
    # The commands of one execute_process run at once (as a pipe).
    execute_process(${commands} RESULTS_VARIABLE results OUTPUT_QUIET ERROR_VARIABLE errors)
    foreach(result IN LISTS results)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "a reset beside others ended with ${result}:\n${errors}")
        endif()
    endforeach()
    foreach(i RANGE 1 10)
        foreach(name tst_one tst_two)
            if(NOT IS_DIRECTORY "${root}/own-${i}/${name}/state")
                message(FATAL_ERROR "reset ${i} left no homes for ${name}")
            endif()
        endforeach()
    endforeach()
    file(GLOB left LIST_DIRECTORIES true "${root}/*")
    list(FILTER left EXCLUDE REGEX "/own-[0-9]+$")
    if(left)
        message(FATAL_ERROR "folders of ended runs stayed: ${left}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
