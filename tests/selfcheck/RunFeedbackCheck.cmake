# Runs the application with the feedback self-check switched on, in a
# profile of its own with no service configured (cmake -P), and checks the
# report and pictures it leaves.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/SelfCheckRun.cmake")
# The folder does not exist yet: the start-up makes it.
selfcheck_launch(TELLARION_FEEDBACK_TEST "${WORK}/report/feedback")
file(READ "${WORK}/report/feedback/report.txt" report)
selfcheck_expect("${report}"
    "^server=\\[\\]\ndiagnostics lines=[1-9][0-9]*\nsend error=[^-][^\n]* items=0 id=-\nstatus=- text=-\n$")
selfcheck_pictures("${WORK}/report/feedback" send.png mine.png)
