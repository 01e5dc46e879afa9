# The rubber-band check on a real family page as the application runs it
# (cmake -P): without "RB_SYSTEM" the transmitters' page is opened in the
# empty tab the check adds, which shows no strips: the area line and
# "NO STRIPS".
#   -DAPP=<the application>  -DWORK=<a scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/../SelfCheckRun.cmake")
unset(ENV{RB_SYSTEM})
unset(ENV{RB_ZOOM})
selfcheck_launch(TELLARION_RUBBER_REAL_TEST "${WORK}/out")
file(READ "${WORK}/out/report.txt" text)
set(number "-?[0-9]+\\.[0-9]+(e-?[0-9]+)?")
selfcheck_expect("${text}" "^area=\\(${number}, ${number}, ${number}, ${number}\\) strips=0\nNO STRIPS\n$")
