# Runs the application with the receivers' simulator check switched on, in
# a profile of its own (cmake -P), and checks the report and pictures it
# leaves and that the entries it changed are gone again afterwards.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/SelfCheckRun.cmake")
selfcheck_launch(TELLARION_AXIENT_TEST "${WORK}/report/axient" EMPTY TELLARION_FEEDBACK_TEST)
file(READ "${WORK}/report/axient/report.txt" report)
selfcheck_expect("${report}"
    "^host=sim-ad4q-1\nconnected=true model=[^\n]* channels=4\n"
    "\nch1 name=[^\n]* slot=[^\n]+\nmeters q=[^\n]* rssi=\\[[^\n]*\\] ant="
    "\nslot name=[^\n]*\nafter name=[^\n]* f=512350 gain=7 mute=true "
    "\nlastMessage="
    "\ncoord=[0-9]+ carriers=[0-9]+ counts=[^\n]+\n"
    "\noffline channels=2 ch2=IEM\\?/600000 err="
    "\noffline removed=true planned=true\n")
string(REGEX MATCHALL "\nlog " logs "${report}")
list(LENGTH logs count)
if(count GREATER 40)
    message(FATAL_ERROR "${count} log lines, more than the newest 40:\n${report}")
endif()
selfcheck_pictures("${WORK}/report/axient" axient.png inspector.png)
selfcheck_entries_gone("axient.hosts" "other.enabled.axient" "other.lastAccess.axient" "sessions.planned")
