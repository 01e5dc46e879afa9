# The page-scroll check on offline stations of the profile (cmake -P, with
# APP and WORK), one run of the application per MODE so the runs can go side
# by side: scroll (the wheel scroll), no_steps and negative_steps (the wheel
# step count), bench, title (the band above the page), clicks and
# clicks_full (the routing-matrix clicks) and no_station.
include(${CMAKE_CURRENT_LIST_DIR}/../SelfCheckRun.cmake)

set(options PST_CLICK PST_SECTION PST_H PST_X PST_Y PST_TITLE PST_BENCH PST_N PST_UPDOWN PST_SHOT)
# Options count when present, even empty: none may come from outside.
foreach(option IN LISTS options)
    unset(ENV{${option}})
endforeach()

set(fixtures "${CMAKE_CURRENT_LIST_DIR}/fixtures")
# A SEK with a MIC link but no IEM link first, ten inputs, outputs 2 to 6 free, no MADI 2 card.
set(busy "${fixtures}/0F3C2A10-5B1E-4C77-9D1A-2B6E8C4F1A01.json")
# One device only.
set(quiet "${fixtures}/0F3C2A10-5B1E-4C77-9D1A-2B6E8C4F1A02.json")
# Every card, its one SEK with an IEM link and every output carrying a MIC link.
set(full "${fixtures}/0F3C2A10-5B1E-4C77-9D1A-2B6E8C4F1A03.json")

# One run on the given station files; the report in `text`. The stations
# are never saved and the window's stored frame is put back.
function(page_run)
    set(report "${WORK}-report.txt")
    file(REMOVE "${report}")
    # A screen that holds the whole 1728 × 1083 window.
    selfcheck_launch(TELLARION_PAGE_SCROLL_TEST "${report}" SCREEN "${CMAKE_CURRENT_LIST_DIR}/screen.json"
        OFFLINE ${ARGN})
    if(NOT EXISTS "${report}")
        message(FATAL_ERROR "the check wrote no report")
    endif()
    foreach(station IN LISTS ARGN)
        get_filename_component(name "${station}" NAME)
        file(SHA256 "${station}" before)
        file(SHA256 "${WORK}/data/CorvanethAir/offline/${name}" after)
        if(NOT before STREQUAL after)
            message(FATAL_ERROR "the check changed ${name}")
        endif()
    endforeach()
    selfcheck_entries_gone(CorvanethAirMain window.fullScreen)
    file(READ "${report}" text)
    set(text "${text}" PARENT_SCOPE)
endfunction()

# The scroll modes run in a window low enough to scroll, the click modes
# with the clicks switched on.
if(MODE MATCHES "^(scroll|no_steps|negative_steps|bench|title)$")
    set(ENV{PST_H} 700)
elseif(MODE MATCHES "^(clicks|clicks_full|no_station)$")
    set(ENV{PST_CLICK} 1)
endif()

if(MODE STREQUAL "scroll")
    # The busiest station's audio page, scrolled by the wheel over it.
    set(ENV{PST_SHOT} "${WORK}-shot.png")
    file(REMOVE "$ENV{PST_SHOT}")
    page_run("${quiet}" "${busy}")
    selfcheck_expect("${text}" "^section=audioIO stations=2 connected=false\n"
        "\nkey=(true|false) zoom=[^\n]* zoomKey=offline:0F3C2A10-5B1E-4C77-9D1A-2B6E8C4F1A01\\.audioIO level=1\\.0\n"
        "\nscroll x=[0-9]+ y=[0-9]+ w=[0-9]+ h=[0-9]+ doc=[0-9]+ clip\\.y=0\n"
        "\nhit=[A-Za-z]+ at [0-9]+,[0-9]+\nchain: [A-Za-z]+\\[[^\n]* ← MainWindow\\[0,0 [0-9]+x[0-9]+\\]\n"
        "\nt1: [0-9,]+\nt2: [0-9,]+\nt3: [0-9,]+\nt4: [0-9,]+\nt5: [0-9,]+\nt6: [0-9,]+\n"
        "\nMOVED scroll x=[0-9]+ w=[0-9]+ 0 → [1-9][0-9]*\n" "\nscrolled=true\n$")
    selfcheck_pictures("${WORK}-shot.png")
elseif(MODE STREQUAL "no_steps")
    # No wheel steps: the samples still come, nothing moves; a section that
    # is no page's is the audio page.
    set(ENV{PST_N} 0)
    set(ENV{PST_SECTION} bogus)
    page_run("${busy}")
    selfcheck_expect("${text}" "^section=audioIO stations=1 connected=false\n"
        "\nt1: [0,]+\nt2: [0,]+\nt3: [0,]+\nt4: [0,]+\nt5: [0,]+\nt6: [0,]+\nscrolled=false\n$")
    if(text MATCHES "MOVED")
        message(FATAL_ERROR "nothing was to move:\n${text}")
    endif()
elseif(MODE STREQUAL "negative_steps")
    # A negative count is the default one.
    set(ENV{PST_N} -3)
    page_run("${busy}")
    selfcheck_expect("${text}" "\nscrolled=true\n$")
elseif(MODE STREQUAL "bench")
    # The bench: one line, kept for reading (its times mean nothing offscreen).
    set(ENV{PST_BENCH} 1)
    set(ENV{PST_UPDOWN} 1)
    page_run("${busy}")
    string(REGEX MATCH "\nBENCH maxGap=[0-9]+ms stalls>17ms=[0-9]+ stallTime=[0-9]+ms y=[0-9/,]+\n$" bench "${text}")
    if(NOT bench)
        message(FATAL_ERROR "no bench line:\n${text}")
    endif()
    message(STATUS "bench (offscreen):${bench}")
    file(WRITE "${WORK}-bench.txt" "${text}")
elseif(MODE STREQUAL "title")
    # The band above the page: the menu bar is the window's own; what only
    # the title bar knows is "-".
    set(ENV{PST_TITLE} 1)
    page_run("${busy}")
    selfcheck_expect("${text}" "\nwindow=[0-9]+x[0-9]+ layoutMaxY=[0-9]+ frameH=[0-9]+\n"
        "\ny=6 10:-[A-Za-z]+ 50:-" "\n@1000,24: [^\n]*\n@570,24: [^\n]*\n@1000,6: [^\n]*\n"
        "\ntitle='Corvaneth Air' subtitle='-' titleVisibility=- toolbarStyle=-\n$")
    if(text MATCHES "\nt1: " OR text MATCHES "BENCH")
        message(FATAL_ERROR "the probe ran another mode too:\n${text}")
    endif()
elseif(MODE STREQUAL "clicks")
    # Input 7 to the free SEK and back, a click on the missing card's row, the
    # hover's picture and a drag that would move the SEK's MIC link.
    set(ENV{PST_SHOT} "${WORK}-hover.png")
    file(REMOVE "$ENV{PST_SHOT}")
    page_run("${busy}" "${quiet}")
    selfcheck_expect("${text}" "^section=audioIO stations=2 connected=false\n"
        "\nrows=iem:1 iem:3 iemsrc:0 iemsrc:1 iemsrc:2 mic:1 mic:2 mic:3 micif:0 micif:1 micif:2\n"
        "\nkey=(true|false) main=true active=(true|false) p=[0-9]+,[0-9]+ hit=MatrixCellRow frame=[0-9]+,[0-9]+ 260x26\n"
        "\nOK   IEM klõps IEM Anna → IN 7 \\(link=[0-9]+\\)\nOK   IEM teine klõps eemaldab\n"
        "\nOK   keelatud lahter \\(MADI 2\\) ei muuda\nhover IEM Anna IN 4 \\(vt kuvatõmmist\\)\n"
        "\nOK   MIC lohistamine \\(sheet=true changed=false\\)\n$")
    selfcheck_pictures("${WORK}-hover.png")
elseif(MODE STREQUAL "clicks_full")
    # Nothing free: each step says why it did nothing. The other modes' switches stay unused.
    set(ENV{PST_BENCH} 1)
    set(ENV{PST_TITLE} 1)
    page_run("${full}")
    selfcheck_expect("${text}" "\nrows=[^\n]*\nSKIP IEM \\(vaba SEK-i või rida pole\\)\n"
        "SKIP keelatud \\(kõik kaardid olemas\\)\nhover IEM Anna IN 4 \\(vt kuvatõmmist\\)\nSKIP MIC lohistamine\n$")
    if(text MATCHES "BENCH|window=")
        message(FATAL_ERROR "another mode ran beside the clicks:\n${text}")
    endif()
elseif(MODE STREQUAL "no_station")
    # No station at all.
    page_run()
    selfcheck_expect("${text}" "^section=audioIO stations=0 connected=false\n" "\nNO STORE\n$")
else()
    message(FATAL_ERROR "MODE must be one of scroll, no_steps, negative_steps, bench, title, clicks, clicks_full, no_station")
endif()
