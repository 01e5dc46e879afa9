# The stall walk as the application runs it (cmake -P, with APP and WORK),
# on a profile with one offline station: a line per page of the layout
# check's walk, in its order, with the longest time the event loop stood
# still while the page opened, then the longest of them. The figures are
# printed, not judged: a test build is sanitised and shares the machine, so
# the limit is the optimised build's (bench/README.md, "The stall walk"), which passes
# LIMIT_MS to fail above it.
include("${CMAKE_CURRENT_LIST_DIR}/../SelfCheckRun.cmake")
set(report "${WORK}-report.txt")
file(REMOVE "${report}")
selfcheck_launch(TELLARION_STALL_CHECK "${report}" TIMEOUT 240
    OFFLINE "${CMAKE_CURRENT_LIST_DIR}/../../zadezavu/fixtures/offline-station.json")
if(NOT EXISTS "${report}")
    message(FATAL_ERROR "the check wrote no report")
endif()
file(READ "${report}" text)
set(names hub-home hub-allDevices hub-sennheiser overview deviceView devices audioIO metering rf scan firmware
    manual other-d6000 other-psm1000 other-ewdx other-l6000 other-axient other-ulxd other-sbc other-dante
    freq-spectrum freq-coordination)
set(pattern "^")
foreach(name IN LISTS names)
    string(APPEND pattern "${name}: [0-9]+ ms\n")
endforeach()
string(APPEND pattern "longest: [0-9]+ ms \\([a-zA-Z0-9-]+\\)\n$")
if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "the report is not one line per page and the longest:\n${text}")
endif()
message(STATUS "stalls:\n${text}")
if(LIMIT_MS)
    string(REGEX MATCH "longest: ([0-9]+) ms" longest "${text}")
    if(CMAKE_MATCH_1 GREATER LIMIT_MS)
        message(FATAL_ERROR "a page held the event loop for ${CMAKE_MATCH_1} ms, over ${LIMIT_MS}")
    endif()
endif()
