# The layout check's walk (cmake -P) over a station filled as a technician
# fills it for a show: an offline station of nine SEK bodypacks and SKM
# handhelds, with MIC and IEM links (two of them stereo) on both RF
# channels, the second channel moved, two groups and long names
# (fixtures/show-*.json); two planned EM 6000 and two planned P10T
# transmitters, with names of 25 and 33 characters among theirs and their
# channels'; an imported scan shown on the spectrum pages; the Axient,
# ULX-D and SBC simulators online; every family switched on in view only. Every page must show each text whole where it
# is not meant to be shortened, keep each widget inside the one holding it
# and each control within reach of some scroll position, and keep the
# pinned parts of the wide tables (leading column, headers, notes) in view.
# The walk also opens what a user opens there, each kind of popover of a
# row or a toolbar button, each sheet of a family's planning bar and the
# coordination screen's steps after a calculation: a popover lies wholly
# inside the window, on a screen larger than it, and a popover or a sheet
# shows its texts as a page does. No text a chart draws lies on another but
# where the chart's design lets it (carriers' names beside each other).
# At 100 % nothing else scrolls sideways but the pages laid out wider than
# their room by design, each at its own width in points: the RF grid never
# below 760 points plus the page's padding, the embedded coordination screen
# at least 900. Above 100 % a page keeps its 800-point minimum layout and
# its container scrolls sideways over it, so sideways scrolling is no fault.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
#   -DLOCALE=<a locale name>  the interface language comes from it (optional)
#   -DWIDTH=<w> -DHEIGHT=<h> -DPERCENT=<n>  the window and the interface scale
#   -DLOOK=<light|dark>  the appearance (the system's when absent)
#   -DSIMULATOR=<n>  the number of the simulated receivers and charger
#     ("sim-ad4q-<n>" …): their ports are fixed, so runs side by side each
#     need a number of their own
if(NOT SIMULATOR MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "SIMULATOR must be a device number, not '${SIMULATOR}'")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/../SelfCheckRun.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/LayoutRun.cmake")
unset(ENV{TELLARION_LAYOUT_LIVE})
set(ENV{TELLARION_LAYOUT_WIDTH} "${WIDTH}")
set(ENV{TELLARION_LAYOUT_HEIGHT} "${HEIGHT}")
layout_run_environment("${LOCALE}" "${PERCENT}")
set(ENV{TELLARION_LAYOUT_WALK} 1)

set(fixtures "${CMAKE_CURRENT_LIST_DIR}/fixtures")
set(defaults "${WORK}-defaults.cbor")
set(entries)
foreach(family d6000 psm1000 ewdx l6000 axient ulxd sbc dante)
    list(APPEND entries "other.enabled.${family}" BOOL ON)
endforeach()
if(LOOK)
    list(APPEND entries "set.appearance" TEXT "${LOOK}")
endif()
selfcheck_defaults("${defaults}" ${entries}
    "d6000.selected" TEXTS "offline-d6000a01;offline-d6000a02"
    "psm1000.hosts" TEXTS "offline-p1000a01;offline-p1000a02"
    "axient.hosts" TEXTS "sim-ad4q-${SIMULATOR}"
    "ulxd.hosts" TEXTS "sim-ulxd-${SIMULATOR}"
    "sbc.hosts" TEXTS "sim-sbc-${SIMULATOR}"
    "sessions.planned" DATA "${fixtures}/show-plan.json"
    "deviceGroups" DATA "${fixtures}/show-groups.json"
    "scanLib.visible" TEXTS "3B7C9A2E-5D41-4F8A-9E61-2C0D7F4A1B95")
set(out "${WORK}/out")
selfcheck_launch(TELLARION_LAYOUT_CHECK "${out}" TIMEOUT 240 DEFAULTS "${defaults}"
    OFFLINE "${fixtures}/show-station.json" SCANS "${fixtures}/show-scan.json"
    SCREEN "${CMAKE_CURRENT_LIST_DIR}/../pages/screen.json")

set(designed "rf=812" "freq-coordination=900")
layout_run_lines(lines "${out}/walk.txt" ${layout_run_pages})
set(faults "")
set(index 0)
foreach(name IN LISTS layout_run_pages)
    list(GET lines ${index} line)
    math(EXPR index "${index} + 1")
    if(NOT line MATCHES "^${name}: ")
        message(FATAL_ERROR "line ${index} is not the page ${name}: ${line}")
    endif()
    # A page laid out wider than its room by design scrolls over that width.
    foreach(entry IN LISTS designed)
        string(REPLACE "=" ";" pair "${entry}")
        list(GET pair 0 page)
        list(GET pair 1 points)
        if(NOT name STREQUAL page OR NOT line MATCHES "(: |, )(scroll x=[0-9]+ y=[0-9]+ w=[0-9]+ sisu=([0-9]+))(, |\n)")
            continue()
        endif()
        math(EXPR width "${points} * ${PERCENT} / 100")
        math(EXPR slack "${width} / 100 + 2")
        math(EXPR off "${CMAKE_MATCH_3} - ${width}")
        if(NOT off GREATER slack AND NOT off LESS -${slack})
            string(REPLACE "${CMAKE_MATCH_2}" "" line "${line}")
            string(REPLACE ": , " ": " line "${line}")
            string(REPLACE ", , " ", " line "${line}")
            string(REGEX REPLACE ", \n$" "\n" line "${line}")
            if(line STREQUAL "${name}: \n")
                set(line "${name}: OK\n")
            endif()
        endif()
    endforeach()
    if(NOT line MATCHES ": OK\n$")
        string(APPEND faults "${line}")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "the walk finds faults:\n${faults}")
endif()
