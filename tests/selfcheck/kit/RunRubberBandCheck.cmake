# The rubber-band check as the application runs it (cmake -P): the click
# selects the first cell, the band from the lower right selects what it
# crosses and keeps it after the release; no cells give three empty
# readings, a negative count too. (An empty "RB_NOSCROLL" counts; CMake
# cannot hand one on, so the unit test shows that.)
#   -DAPP=<the application>  -DWORK=<a scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/../SelfCheckRun.cmake")
foreach(option RB_NOSCROLL RB_COUNT RB_X RB_Y)
    unset(ENV{${option}})
endforeach()

function(rubber_run)
    set(report "${WORK}-report.txt")
    file(REMOVE "${report}")
    selfcheck_launch(TELLARION_RUBBER_TEST "${report}")
    file(READ "${report}" text)
    set(text "${text}" PARENT_SCOPE)
endfunction()

rubber_run()
set(ids "\"c[0-9]+\"(, \"c[0-9]+\")*")
selfcheck_expect("${text}" "^click=\\[\"c0\"\\]\nduring=\\[${ids}\\]\nafter=\\[${ids}\\]\n$")
string(REGEX MATCH "during=([^\n]*)\nafter=([^\n]*)\n" _ "${text}")
if(NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2 OR CMAKE_MATCH_1 MATCHES "\"c0\"")
    message(FATAL_ERROR "the band did not select the cells it crossed alone, or lost them:\n${text}")
endif()

foreach(count 0 -3)
    set(ENV{RB_COUNT} ${count})
    rubber_run()
    selfcheck_expect("${text}" "^click=\\[\\]\nduring=\\[\\]\nafter=\\[\\]\n$")
endforeach()
