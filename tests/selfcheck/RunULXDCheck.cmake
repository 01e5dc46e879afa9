# Runs the application with the ULX-D simulator check switched on, in a
# profile of its own (cmake -P), and checks the report and pictures it
# leaves and that the entries it changed are gone again afterwards.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/SelfCheckRun.cmake")
selfcheck_launch(TELLARION_ULXD_TEST "${WORK}/report/ulxd" EMPTY TELLARION_FEEDBACK_TEST TELLARION_SBC_TEST)
file(READ "${WORK}/report/ulxd/report.txt" report)
# The key renewal refused before the encryption was manual leaves no state;
# a renewal state by the read-back means the second request was sent.
selfcheck_expect("${report}"
    "^host=sim-ulxd-1\nconnected=true model=[^\n]* channels=4\n"
    "\nch1 name=[^\n]* pwr=[^\n]+\nmeters ant=[^\n]* rf=[-0-9.]+ audio=[-0-9.]+\n"
    "\nafter name=[^\n]* f=512350 gain=7 mute=true\n"
    "\ndevice hd=true enc=MANUAL regen=[A-Z]+ sum=[^\n-][^\n]*\n"
    "\nlastMessage=[^\n]* coord=[0-9]+ counts=[^\n]+\n"
    "\noffline channels=2 err=[^\n]*\noffline removed=true\n$")
selfcheck_pictures("${WORK}/report/ulxd" ulxd.png inspector.png)
selfcheck_entries_gone("ulxd.hosts" "ulxd.bands" "other.enabled.ulxd" "other.lastAccess.ulxd" "sessions.planned")
