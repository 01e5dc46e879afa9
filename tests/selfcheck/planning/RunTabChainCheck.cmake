# The Tab-chain check as the application runs it (cmake -P): four lines and
# a final line feed, the chain registered, two steps forward and one back
# landing where the first step did, and no planned device stored.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/../SelfCheckRun.cmake")
set(report "${WORK}-report.txt")
file(REMOVE "${report}")
selfcheck_launch(TELLARION_TAB_TEST "${report}")
file(READ "${report}" text)
set(reading "[^\n→]+")
selfcheck_expect("${text}"
    "^step2 fields=\\[\"[^\n]*\"\\]\nregistered=[^\n]+\nstep2 tab: [^\n]*\nstep3 tab: [^\n]*\n$"
    "\nstep2 tab: ${reading} → ${reading} → ${reading} → ${reading}\n"
    "\nstep3 tab: ${reading} → ${reading} → ${reading} → ${reading} → ${reading}\n$")
if(text MATCHES "\nregistered=-\n")
    message(FATAL_ERROR "the first field did not join the chain:\n${text}")
endif()
string(REGEX MATCH "\nstep2 tab: (${reading}) → (${reading}) → (${reading}) → (${reading})\n" _ "${text}")
if(NOT CMAKE_MATCH_4 STREQUAL CMAKE_MATCH_2 OR CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
    message(FATAL_ERROR "Tab did not move forward and back:\n${text}")
endif()
string(REGEX MATCH "\nstep3 tab: (${reading}) → (${reading}) → " _ "${text}")
if(CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
    message(FATAL_ERROR "Tab did not move on the properties step:\n${text}")
endif()
selfcheck_entries_gone(sessions.planned)
