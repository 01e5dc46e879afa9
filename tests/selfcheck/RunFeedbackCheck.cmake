# Runs the application with the feedback self-check switched on, in a
# profile of its own with no service configured (cmake -P), and checks the
# report and pictures it leaves.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home")
set(ENV{HOME} "${WORK}/home")
set(ENV{XDG_CONFIG_HOME} "${WORK}/config")
set(ENV{XDG_DATA_HOME} "${WORK}/data")
set(ENV{QT_QPA_PLATFORM} offscreen)
# The folder does not exist yet: the start-up makes it.
set(ENV{TELLARION_FEEDBACK_TEST} "${WORK}/report/feedback")
execute_process(COMMAND "${APP}" RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the application ended with ${rc}")
endif()
file(READ "${WORK}/report/feedback/report.txt" report)
if(NOT report MATCHES "^server=\\[\\]\ndiagnostics lines=[1-9][0-9]*\nsend error=[^-][^\n]* items=0 id=-\nstatus=- text=-\n$")
    message(FATAL_ERROR "unexpected report:\n${report}")
endif()
foreach(picture IN ITEMS send.png mine.png)
    if(NOT EXISTS "${WORK}/report/feedback/${picture}")
        message(FATAL_ERROR "no ${picture}")
    endif()
endforeach()
