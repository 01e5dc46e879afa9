# Runs the application with the settings-transfer check switched on, in an
# empty profile of its own (cmake -P), and checks its one line: no offline
# station to carry, no password sealed, no final line feed.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/../SelfCheckRun.cmake")
selfcheck_launch(TELLARION_SETTINGS_TEST "${WORK}/settings.txt")
file(READ "${WORK}/settings.txt" report)
selfcheck_expect("${report}" "^bytes=[1-9][0-9]* settings=[0-9]+ files=\\[\\] user=[^\n]* passwords=false$")
# Nothing but the report: the application's folder stays empty.
file(GLOB_RECURSE written LIST_DIRECTORIES false "${WORK}/data/*")
if(written)
    message(FATAL_ERROR "the check wrote ${written}")
endif()
