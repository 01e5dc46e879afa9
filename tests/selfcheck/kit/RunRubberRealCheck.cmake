# The rubber-band check on a real family page as the application runs it
# (cmake -P), over four planned devices of the family (their plan and ids
# in the profile's defaults, the plan's order not their ids' text order):
# two rows of four strips, whose lines show the reading order and whose
# selections the text order.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
#   -DSYSTEM=<"RB_SYSTEM">: without it the transmitters' page, then again
#   at "RB_ZOOM" 1.5.
#   -DUNPLANNED=ON: instead a run without planned devices: the area line
#   and "NO STRIPS".
include("${CMAKE_CURRENT_LIST_DIR}/../SelfCheckRun.cmake")
unset(ENV{RB_SYSTEM})
unset(ENV{RB_ZOOM})
# No groups: a pattern holds at most ten.
set(number "-?[0-9]+\\.[0-9]+e?-?[0-9]*")
set(rect "\\(${number}, ${number}, ${number}, ${number}\\)")

if(UNPLANNED)
    selfcheck_launch(TELLARION_RUBBER_REAL_TEST "${WORK}/out")
    file(READ "${WORK}/out/report.txt" text)
    selfcheck_expect("${text}" "^area=${rect} strips=0\nNO STRIPS\n$")
    return()
endif()

# The plan's devices are 3, 1, 4, 2; Digital 6000 shows its receivers in
# its own order.
set(family psm1000)
if(SYSTEM)
    set(family "${SYSTEM}")
    set(ENV{RB_SYSTEM} "${SYSTEM}")
endif()
if(family STREQUAL "psm1000")
    set(key "psm1000.hosts")
    set(reading 3 1 4 2)
elseif(family STREQUAL "ewdx")
    set(key "ewdx.hosts")
    set(reading 3 1 4 2)
elseif(family STREQUAL "d6000")
    set(key "d6000.selected")
    set(reading 1 2 3 4)
else()
    message(FATAL_ERROR "no fixture for ${family}")
endif()

set(plan "${CMAKE_CURRENT_LIST_DIR}/fixtures/planned-${family}.json")
file(READ "${plan}" text)
string(REGEX MATCHALL "\"id\": \"offline-[0-9a-f]+\"" ids "${text}")
list(TRANSFORM ids REPLACE "\"id\": \"(offline-[0-9a-f]+)\"" "\\1")
set(strips)
foreach(device IN LISTS reading)
    list(GET ids 0 first)
    string(REGEX REPLACE "[0-9]$" "${device}" id "${first}")
    string(REGEX MATCHALL "\"key\": \"${id}/[a-z0-9]+\"" keys "${text}")
    list(TRANSFORM keys REPLACE "\"key\": \"([^\"]+)\"" "\\1")
    list(APPEND strips ${keys})
endforeach()
set(defaults "${WORK}-defaults.cbor")
selfcheck_defaults("${defaults}" "${key}" TEXTS "${ids}" "sessions.planned" DATA "${plan}")
selfcheck_launch(TELLARION_RUBBER_REAL_TEST "${WORK}/out" DEFAULTS "${defaults}")
file(READ "${WORK}/out/report.txt" text)

set(lines "^area=${rect} strips=8\n")
foreach(strip IN LISTS strips)
    string(APPEND lines "  strip ${strip} ${rect}\n")
endforeach()
selfcheck_expect("${text}" "${lines}")
# A row of four above a row of four.
string(REGEX MATCHALL "  strip [^ ]+ \\([^,]+, [^,]+" corners "${text}")
set(place 0)
foreach(corner IN LISTS corners)
    string(REGEX REPLACE ".*\\(([^,]+), (.+)" "\\1;\\2" xy "${corner}")
    list(GET xy 0 x)
    list(GET xy 1 y)
    math(EXPR column "${place} % 4")
    if(column EQUAL 0)
        if(DEFINED top AND NOT y GREATER top)
            message(FATAL_ERROR "the second row is not below the first:\n${text}")
        endif()
        set(top "${y}")
    elseif(NOT y EQUAL top OR NOT x GREATER left)
        message(FATAL_ERROR "strip ${place} is not right of the one before in its row:\n${text}")
    endif()
    set(left "${x}")
    math(EXPR place "${place} + 1")
endforeach()

# Up from below the rows takes all eight; down from above the first strip
# and in from beside the first row each take the first row only.
set(all ${strips})
list(SORT all)
list(JOIN all "," all)
list(SUBLIST strips 0 4 first)
list(SORT first)
list(JOIN first "," first)
set(points "start=\\([0-9]+,[0-9]+\\) end=\\([0-9]+,[0-9]+\\)")
selfcheck_expect("${text}"
    "\nalt üles: ${points} started=true selected=${all}\nülevalt alla: ${points} started=true selected=${first}\nkasti kõrvalt: ${points} started=true selected=${first}\n$")

if(NOT SYSTEM)
    # Half as large again, the page scrolls: the strips are half as wide
    # again, the area is what the window shows of the grid, each drag
    # starts in it, and up from below takes the first row only (the second
    # is out of the window). The user's zoom levels are put back at the end.
    string(REGEX MATCH "  strip [^ ]+ \\([^,]+, [^,]+, ([0-9]+)\\.0," plain "${text}")
    math(EXPR width "${CMAKE_MATCH_1} * 3 / 2")
    set(ENV{RB_ZOOM} 1.5)
    selfcheck_launch(TELLARION_RUBBER_REAL_TEST "${WORK}/out" DEFAULTS "${defaults}")
    unset(ENV{RB_ZOOM})
    file(READ "${WORK}/out/report.txt" text)
    set(lines "^area=${rect} strips=8\n")
    foreach(strip IN LISTS strips)
        string(APPEND lines "  strip ${strip} \\(${number}, ${number}, ${width}\\.0, ${number}\\)\n")
    endforeach()
    selfcheck_expect("${text}" "${lines}"
        "\nalt üles: ${points} started=true selected=${first}\nülevalt alla: ${points} started=true selected=${first}\nkasti kõrvalt: ${points} started=true selected=${first}\n$")
    string(REGEX MATCH "^area=\\(([0-9]+)\\.[0-9]*, ([0-9]+)\\.[0-9]*, ([0-9]+)\\.[0-9]*, ([0-9]+)" area "${text}")
    set(left "${CMAKE_MATCH_1}")
    set(top "${CMAKE_MATCH_2}")
    math(EXPR right "${CMAKE_MATCH_1} + ${CMAKE_MATCH_3}")
    math(EXPR bottom "${CMAKE_MATCH_2} + ${CMAKE_MATCH_4}")
    string(REGEX MATCHALL "start=\\([0-9]+,[0-9]+\\)" starts "${text}")
    foreach(start IN LISTS starts)
        string(REGEX REPLACE "start=\\(([0-9]+),([0-9]+)\\)" "\\1;\\2" xy "${start}")
        list(GET xy 0 x)
        list(GET xy 1 y)
        if(x LESS left OR NOT x LESS right OR y LESS top OR NOT y LESS bottom)
            message(FATAL_ERROR "${start} is outside the area:\n${text}")
        endif()
    endforeach()
    selfcheck_entries_gone("other.${family}")
endif()
