# Runs the application with the chargers' simulator check switched on, in a
# profile of its own (cmake -P), and checks the report and picture it leaves
# and that its switch and mode entries are gone again afterwards.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home")
set(ENV{HOME} "${WORK}/home")
set(ENV{XDG_CONFIG_HOME} "${WORK}/config")
set(ENV{XDG_DATA_HOME} "${WORK}/data")
set(ENV{QT_QPA_PLATFORM} offscreen)
# An empty switch earlier in the order counts as absent.
set(ENV{TELLARION_FEEDBACK_TEST} "")
set(ENV{TELLARION_SBC_TEST} "${WORK}/report/sbc")
execute_process(COMMAND "${APP}" RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the application ended with ${rc}")
endif()
file(READ "${WORK}/report/sbc/report.txt" report)
string(REGEX MATCHALL "[^\n]*\n" lines "${report}")
list(LENGTH lines count)
if(NOT count EQUAL 7)
    message(FATAL_ERROR "the report has ${count} lines, not 7:\n${report}")
endif()
foreach(pattern IN ITEMS
        "^host=sim-sbc-1\nconnected=true model=SBRC name=[^\n]* modules=\\[\"1:"
        "\nbays 1:[0-9-]+%/"
        "\nwarnings=\\["
        "\nafter name=Rack A storage=true\n"
        "\ncounts=[^\n]+\n$")
    if(NOT report MATCHES "${pattern}")
        message(FATAL_ERROR "the report does not match \"${pattern}\":\n${report}")
    endif()
endforeach()
if(NOT EXISTS "${WORK}/report/sbc/sbc.png")
    message(FATAL_ERROR "no sbc.png")
endif()
# The profile held none of the check's entries before, so none afterwards.
file(GLOB_RECURSE stored "${WORK}/config/*.cbor")
foreach(file IN LISTS stored)
    file(READ "${file}" bytes HEX)
    foreach(key IN ITEMS "sbc.hosts" "other.enabled.sbc" "other.lastAccess.sbc")
        string(HEX "${key}" hex)
        string(FIND "${bytes}" "${hex}" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "${key} is still stored in ${file}")
        endif()
    endforeach()
endforeach()
