# The layout check as the application runs it (cmake -P), on a profile with
# one offline station and every family (Digital 6000, PSM 1000, EW-DX,
# L 6000, Axient, ULX-D, SBC and Dante) switched on in view only
# (families-view-only.cbor), so that their pages show the planning bar above
# each family's own page and the spectrum page a chip for each: a line per
# sidebar page in the walk's order, each "OK" or the scroll areas it found
# too narrow for their content, the texts cut and the widgets that overlap,
# the window kept at the requested size throughout, the welcome sheet's
# picture and one numbered picture per page.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
#   -DLOCALE=<a locale name>  the interface language comes from it (optional)
#   -DWIDTH=<w> -DHEIGHT=<h>  the window (1040 × 680 unless given)
#   -DPERCENT=<n>             the interface scale in percent (100 unless given)
#   -DLIVE=<et|en>            each page made at 100 % in the language LOCALE
#                             gives, then changed live to that language and
#                             PERCENT while it shows (optional)
include("${CMAKE_CURRENT_LIST_DIR}/../SelfCheckRun.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/LayoutRun.cmake")
unset(ENV{TELLARION_LAYOUT_WIDTH})
unset(ENV{TELLARION_LAYOUT_HEIGHT})
unset(ENV{TELLARION_LAYOUT_SCALE})
unset(ENV{TELLARION_LAYOUT_LIVE})
if(LIVE)
    set(ENV{TELLARION_LAYOUT_LIVE} "${LIVE}")
endif()
if(WIDTH AND HEIGHT)
    set(ENV{TELLARION_LAYOUT_WIDTH} "${WIDTH}")
    set(ENV{TELLARION_LAYOUT_HEIGHT} "${HEIGHT}")
endif()
if(NOT PERCENT)
    set(PERCENT 100)
endif()
layout_run_environment("${LOCALE}" "${PERCENT}")
set(out "${WORK}/out")
selfcheck_launch(TELLARION_LAYOUT_CHECK "${out}" TIMEOUT 240
    DEFAULTS "${CMAKE_CURRENT_LIST_DIR}/families-view-only.cbor"
    OFFLINE "${CMAKE_CURRENT_LIST_DIR}/../../zadezavu/fixtures/offline-station.json")
set(names ${layout_run_pages})
# The pages that fit the window with nothing to scroll sideways; the others
# lay out wide tables or columns that scroll inside the page by design, each
# at its own width in points (times the scale): the overview and the device
# table at least 1500 points, the routing matrix its cell rows beside the
# name and device columns, the RF grid never below 760 points plus the
# page's padding, the embedded coordination screen at least 900.
set(designed "overview=1500" "devices=1500" "audioIO=1378" "rf=812" "freq-coordination=900")
set(fitting hub-home hub-allDevices hub-sennheiser deviceView metering scan firmware manual
    other-d6000 other-psm1000 other-ewdx other-l6000 other-axient other-ulxd other-sbc other-dante
    freq-spectrum)
layout_run_lines(lines "${out}/report.txt" ${names})
# Above 100 % a page keeps its 800-point minimum layout (times the scale);
# where the room from the sidebar (at least 220 points times the scale) to
# the window's right edge is narrower, the page's own container scrolls
# sideways over exactly that width by design: that one scroll area is no
# fault. At 100 % a page takes the room it is given and never scrolls so.
if(NOT WIDTH)
    set(WIDTH 1040)
endif()
math(EXPR least "800 * ${PERCENT} / 100")
math(EXPR sidebar "220 * ${PERCENT} / 100")
# What is still open, each "page|what the entry starts with" (any page for
# "*"): none now.
set(pending)
set(pictures welcome.png)
set(faults "")
set(index 0)
# The sidebar keeps one width from page to page: the first scroll area of
# every page that has one (its container above 100 %, else its wide content)
# starts at the same x.
set(start "")
foreach(name IN LISTS names)
    list(GET lines ${index} line)
    if(NOT line MATCHES "^${name}: ")
        message(FATAL_ERROR "line ${index} is not the page ${name}: ${line}")
    endif()
    if(line MATCHES "^${name}: scroll x=([0-9]+) ")
        if(start STREQUAL "")
            set(start ${CMAKE_MATCH_1})
            set(first ${name})
        elseif(NOT CMAKE_MATCH_1 EQUAL start)
            string(APPEND faults "the page ${name} starts at x=${CMAKE_MATCH_1}, the page ${first} at x=${start}: ${line}")
        endif()
    endif()
    set(room 0)
    if(PERCENT GREATER 100 AND line MATCHES "^${name}: scroll x=([0-9]+) y=[0-9]+ w=([0-9]+) sisu=${least}(, |\n)")
        math(EXPR room "${WIDTH} - ${CMAKE_MATCH_1}")
        if(CMAKE_MATCH_1 LESS sidebar OR CMAKE_MATCH_2 GREATER room)
            set(room 0)
        endif()
    endif()
    if(room GREATER 0 AND room LESS least)
        string(REGEX REPLACE "^(${name}: )scroll x=[0-9]+ y=[0-9]+ w=[0-9]+ sisu=${least}(, )?" "\\1" line "${line}")
        if(line STREQUAL "${name}: \n")
            set(line "${name}: OK\n")
        endif()
    endif()
    # The entries still open leave the line; what is left must hold.
    string(REGEX MATCHALL "(cut|overlap) [^,\n]*" entries "${line}")
    foreach(entry IN LISTS entries)
        foreach(open IN LISTS pending)
            string(REPLACE "|" ";" open "${open}")
            list(GET open 0 page)
            list(GET open 1 start)
            string(LENGTH "${start}" size)
            string(SUBSTRING "${entry}" 0 ${size} head)
            if((page STREQUAL "*" OR page STREQUAL name) AND head STREQUAL start)
                string(REPLACE ", ${entry}" "" line "${line}")
                string(REPLACE ": ${entry}" ": " line "${line}")
                break()
            endif()
        endforeach()
    endforeach()
    string(REGEX REPLACE ": , " ": " line "${line}")
    if(line STREQUAL "${name}: \n")
        set(line "${name}: OK\n")
    endif()
    # No page cuts a text or lays one widget over another.
    if(line MATCHES "(: |, )(cut|overlap) ")
        string(APPEND faults "the page ${name} cuts a text or overlaps: ${line}")
    endif()
    list(FIND fitting "${name}" fits)
    if(fits GREATER -1 AND NOT line MATCHES ": OK\n$")
        string(APPEND faults "the page ${name} does not fit the window: ${line}")
    endif()
    foreach(entry IN LISTS designed)
        string(REPLACE "=" ";" pair "${entry}")
        list(GET pair 0 page)
        list(GET pair 1 points)
        if(NOT name STREQUAL page)
            continue()
        endif()
        math(EXPR width "${points} * ${PERCENT} / 100")
        math(EXPR slack "${width} / 100 + 2")
        if(NOT line MATCHES "^${name}: scroll x=[0-9]+ y=[0-9]+ w=[0-9]+ sisu=([0-9]+)\n$")
            string(APPEND faults "the page ${name} is not its one scroll area: ${line}")
        else()
            math(EXPR off "${CMAKE_MATCH_1} - ${width}")
            if(off GREATER slack OR off LESS -${slack})
                string(APPEND faults "the page ${name} is not its one ${width}-pixel scroll area: ${line}")
            endif()
        endif()
    endforeach()
    if(index LESS 10)
        list(APPEND pictures "0${index}-${name}.png")
    else()
        list(APPEND pictures "${index}-${name}.png")
    endif()
    math(EXPR index "${index} + 1")
endforeach()
if(faults)
    message(FATAL_ERROR "${faults}")
endif()
selfcheck_pictures("${out}" ${pictures})
