# Runs the application with the spectrum-analysis check switched on, in a
# profile of its own (cmake -P), and checks its report line by line; the
# replacements and backups are judged by their distances.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/../SelfCheckRun.cmake")
selfcheck_launch(SPECTRUM_ANALYSIS_TEST "${WORK}/spectrum.txt")
file(READ "${WORK}/spectrum.txt" report)
string(REGEX MATCHALL "[^\n]*\n" lines "${report}")
list(LENGTH lines count)
if(NOT count EQUAL 15)
    message(FATAL_ERROR "the report has ${count} lines, not 15:\n${report}")
endif()
selfcheck_expect("${report}"
    "^557\\.200 -50 dBm foreignOnOwn IEM2\n560\\.875 -40 dBm own IEM1\n563\\.100 -60 dBm unknown \n"
    "\nmissing IEM3 -100\nhot 27 → coordinator 18 \\(own removed: true\\)\n"
    "\nexclusions \\[\"557\\.050–557\\.350\", \"562\\.950–563\\.250\"\\]\n"
    "\nreplace IEM1: [0-9]+ \\(1000\\), [0-9]+ \\(1000\\), [0-9]+ \\(1000\\), [0-9]+ \\(1000\\)\n"
    "\nbackups PSM \\[[0-9]+, [0-9]+\\] EW-DX \\[[0-9]+, [0-9]+\\] fits \\[true, true\\]\n"
    "\nEE forbidden 694–703\\? true 600 MHz licence\\? false TV at 600: 37\n"
    "\nunknown 563\\.1 avoided by suggestions: true\n"
    "\nrfe cmd len 32 byte1 32 text C2-F:0470000,0700000,-010,-120\n"
    "\nrfe cfg RF Explorer WSUB1G \\(FW 01\\.12\\) 240–960000 pts 112\n"
    "\nrfe \\$S: 3 pts first -40\\.0 last -120\\.0 used 7\nrfe \\$z: 2 pts first -30\\.0 last -100\\.0 used 6\n"
    "rfe \\$s: 16 pts first -85\\.0 last -85\\.0 used 19\n$")
if(report MATCHES "\nweak ")
    message(FATAL_ERROR "a weak carrier is reported:\n${report}")
endif()

# Every pick more than 999 kHz from the carrier replaced and from each other.
string(REGEX MATCH "\nreplace IEM1: ([^\n]*)" _ "${report}")
string(REGEX MATCHALL "[0-9]+ " picks "${CMAKE_MATCH_1}")
set(earlier 560875)
foreach(pick IN LISTS picks)
    string(STRIP "${pick}" pick)
    foreach(other IN LISTS earlier)
        math(EXPR gap "${pick} - ${other}")
        if(gap LESS 1000 AND gap GREATER -1000)
            message(FATAL_ERROR "${pick} is within 999 kHz of ${other}:\n${report}")
        endif()
    endforeach()
    list(APPEND earlier ${pick})
endforeach()
