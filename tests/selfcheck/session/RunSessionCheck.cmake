# Runs the application with the session self-check switched on, in a profile
# of its own (cmake -P), and checks the report it leaves.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/../../ScratchOfRun.cmake")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home")
set(ENV{HOME} "${WORK}/home")
set(ENV{XDG_CONFIG_HOME} "${WORK}/config")
set(ENV{XDG_DATA_HOME} "${WORK}/data")
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{TELLARION_SESSION_TEST} "${WORK}/report")
execute_process(COMMAND "${APP}" RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the application ended with ${rc}")
endif()
file(READ "${WORK}/report/report.txt" report)
string(REGEX MATCHALL "[^\n]*\n" lines "${report}")
list(LENGTH lines count)
if(NOT count EQUAL 6)
    message(FATAL_ERROR "the report has ${count} lines, not 6:\n${report}")
endif()
foreach(line IN ITEMS
        "set: d6k=[\"10.99.0.1\"] psm=[\"10.99.0.2\"] ewdx=[\"10.99.0.3\"]\n"
        "cleared: d6k=[] psm=[] ewdx=[]\n"
        "reopened: d6k=[\"10.99.0.1\"] psm=[\"10.99.0.2\"] ewdx=[\"10.99.0.3\"] devices="
        "unsaved right after open: false\n" "unsaved 4 s after open: false\n"
        "restored: d6k=[] psm=[] ewdx=[]\n")
    string(FIND "${report}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the report lacks \"${line}\":\n${report}")
    endif()
endforeach()
