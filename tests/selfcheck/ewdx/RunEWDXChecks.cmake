# Runs the application with each EW-DX self-check switched on, in a profile
# of its own (cmake -P), and checks the reports they leave: the connection
# check without a receiver, then the network search (8 s) on a machine
# without DNS-SD and with no network on two interfaces.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/../../ScratchOfRun.cmake")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home")
set(ENV{HOME} "${WORK}/home")
set(ENV{XDG_CONFIG_HOME} "${WORK}/config")
set(ENV{XDG_DATA_HOME} "${WORK}/data")
set(ENV{QT_QPA_PLATFORM} offscreen)
unset(ENV{EWDX_HOST})
unset(ENV{EWDX_PASSWORD})

set(ENV{TELLARION_EWDX_TEST} "${WORK}/connection.txt")
execute_process(COMMAND "${APP}" RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the connection check ended with ${rc}")
endif()
file(READ "${WORK}/connection.txt" report)
if(NOT report MATCHES "^EWDX_HOST (puudub|is not set)")
    message(FATAL_ERROR "the connection check's report does not say that no receiver was given:\n${report}")
endif()
unset(ENV{TELLARION_EWDX_TEST})

set(ENV{TELLARION_EWDX_DISCOVERY_TEST} "${WORK}/discovery.txt")
execute_process(COMMAND "${APP}" RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the discovery check ended with ${rc}")
endif()
file(READ "${WORK}/discovery.txt" report)
if(NOT report STREQUAL "found=0\n\nconflicts=")
    message(FATAL_ERROR "unexpected discovery report:\n${report}")
endif()
