# Runs the application with the chargers' simulator check switched on, in a
# profile of its own (cmake -P), and checks the report and picture it leaves
# and that the entries it changed are gone again afterwards.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/SelfCheckRun.cmake")
selfcheck_launch(TELLARION_SBC_TEST "${WORK}/report/sbc" EMPTY TELLARION_FEEDBACK_TEST)
file(READ "${WORK}/report/sbc/report.txt" report)
string(REGEX MATCHALL "[^\n]*\n" lines "${report}")
list(LENGTH lines count)
if(NOT count EQUAL 7)
    message(FATAL_ERROR "the report has ${count} lines, not 7:\n${report}")
endif()
selfcheck_expect("${report}"
    "^host=sim-sbc-1\nconnected=true model=SBRC name=[^\n]* modules=\\[\"1:"
    "\nbays 1:[0-9-]+%/"
    "\nwarnings=\\["
    "\nafter name=Rack A storage=true\n"
    "\ncounts=[^\n]+\n$")
selfcheck_pictures("${WORK}/report/sbc" sbc.png)
selfcheck_entries_gone("sbc.hosts" "sbc.names" "other.enabled.sbc" "other.lastAccess.sbc")
