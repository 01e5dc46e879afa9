# The layout check as the application runs it (cmake -P), on a profile with
# one offline station: a line per sidebar page in the walk's order, each
# "OK" or the scroll areas it found too narrow for their content, the window
# kept at the default 1040 × 680 throughout, the welcome sheet's picture and
# one numbered picture per page.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
#   -DLOCALE=<a locale name>  the interface language comes from it (optional)
include("${CMAKE_CURRENT_LIST_DIR}/../SelfCheckRun.cmake")
if(LOCALE)
    set(ENV{LC_ALL} "${LOCALE}")
    set(ENV{LANG} "${LOCALE}")
endif()
unset(ENV{TELLARION_LAYOUT_WIDTH})
unset(ENV{TELLARION_LAYOUT_HEIGHT})
set(out "${WORK}/out")
selfcheck_launch(TELLARION_LAYOUT_CHECK "${out}" TIMEOUT 240
    OFFLINE "${CMAKE_CURRENT_LIST_DIR}/../../zadezavu/fixtures/offline-station.json")
file(READ "${out}/report.txt" text)
set(names hub-home hub-allDevices hub-sennheiser overview deviceView devices audioIO metering rf scan firmware
    manual other-d6000 other-psm1000 other-ewdx other-l6000 other-axient other-ulxd other-sbc other-dante
    freq-spectrum freq-coordination)
set(scroll "scroll x=-?[0-9]+ y=-?[0-9]+ w=[0-9]+ sisu=[0-9]+")
# The pages that fit the window with nothing to scroll sideways; the others
# lay out wide tables or columns that scroll inside the page by design, each
# at its own width: the overview and the device table at least 1500 points,
# the routing matrix its cell rows beside the name and device columns, the
# RF grid never below 760 points plus the page's padding, the embedded
# coordination screen at least 900.
set(designed "overview=1500" "devices=1500" "audioIO=1378" "rf=812" "freq-coordination=900")
set(fitting hub-home hub-allDevices hub-sennheiser deviceView metering scan firmware manual
    other-d6000 other-psm1000 other-ewdx other-l6000 other-axient other-ulxd other-sbc other-dante
    freq-spectrum)
# A CMake list would split a line at the "; " between two scroll areas.
string(REPLACE ";" "," listed "${text}")
string(REGEX MATCHALL "[^\n]*\n" lines "${listed}")
list(LENGTH lines count)
list(LENGTH names expected)
if(NOT count EQUAL expected)
    message(FATAL_ERROR "the report has ${count} lines, not one per page (${expected}):\n${text}")
endif()
set(pictures welcome.png)
set(index 0)
foreach(name IN LISTS names)
    list(GET lines ${index} line)
    if(NOT line MATCHES "^${name}: (OK|${scroll}(, ${scroll})*)\n$")
        message(FATAL_ERROR "line ${index} is not the page ${name} at the requested size: ${line}")
    endif()
    list(FIND fitting "${name}" fits)
    if(fits GREATER -1 AND NOT line MATCHES ": OK\n$")
        message(FATAL_ERROR "the page ${name} is wider than the window: ${line}")
    endif()
    foreach(entry IN LISTS designed)
        string(REPLACE "=" ";" pair "${entry}")
        list(GET pair 0 page)
        list(GET pair 1 width)
        if(name STREQUAL page AND NOT line MATCHES "^${name}: scroll x=[0-9]+ y=[0-9]+ w=[0-9]+ sisu=${width}\n$")
            message(FATAL_ERROR "the page ${name} is not its one ${width}-point scroll area: ${line}")
        endif()
    endforeach()
    if(index LESS 10)
        list(APPEND pictures "0${index}-${name}.png")
    else()
        list(APPEND pictures "${index}-${name}.png")
    endif()
    math(EXPR index "${index} + 1")
endforeach()
selfcheck_pictures("${out}" ${pictures})
