# Runs the application with the planning self-check switched on, in a
# profile of its own (cmake -P), and checks the report it leaves.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/../../ScratchOfRun.cmake")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home")
set(ENV{HOME} "${WORK}/home")
set(ENV{XDG_CONFIG_HOME} "${WORK}/config")
set(ENV{XDG_DATA_HOME} "${WORK}/data")
set(ENV{QT_QPA_PLATFORM} offscreen)
# The folder does not exist yet: the start-up makes it.
set(ENV{TELLARION_PLAN_TEST} "${WORK}/report/plan")
execute_process(COMMAND "${APP}" RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the application ended with ${rc}")
endif()
file(READ "${WORK}/report/plan/report.txt" report)
string(REGEX MATCHALL "[^\n]*\n" lines "${report}")
list(LENGTH lines count)
if(NOT count EQUAL 14)
    message(FATAL_ERROR "the report has ${count} lines, not 14:\n${report}")
endif()
foreach(line IN ITEMS
        "d6000: PT D6K ch1=PT Vox/556125 err=Offline device (planned)\n"
        "psm: PT PSM ch2=PT IEM/610000\n"
        "ewdx: dev=PT EWDX ch4=PT Gtr/590500 channels=4\n"
        "diffs (offline devices are not online): 0\n"
        "count axient: total=0 online=0 planned=0 text="
        "csv rows=2 psm=[\"IEM 1@556125\", \"IEM; 2@558500\"] ewdx=0 d6000=0\n"
        "placeholderGone=true\n"
        "plannedOnly(offline ch)=true\n"
        "removed d6000 not hidden=true planned left=0\n"
        "after remove: d6000=false psm=false ewdx=false\n")
    string(FIND "${report}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the report lacks \"${line}\":\n${report}")
    endif()
endforeach()
# The add-devices wizard's steps; the other planning views are not built yet.
file(GLOB pictures RELATIVE "${WORK}/report/plan" "${WORK}/report/plan/*.png")
list(SORT pictures)
if(NOT pictures STREQUAL "addform.png;wizard2.png;wizard3.png")
    message(FATAL_ERROR "the pictures are not the wizard's three: ${pictures}")
endif()
# Each 820 × 600: the width and height of a PNG's header, big-endian.
foreach(picture IN LISTS pictures)
    file(READ "${WORK}/report/plan/${picture}" size OFFSET 16 LIMIT 8 HEX)
    if(NOT size STREQUAL "0000033400000258")
        message(FATAL_ERROR "${picture} is not 820 × 600 (${size})")
    endif()
endforeach()
