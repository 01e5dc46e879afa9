# What the layout check's runs (cmake -P) share: its pages in the walk's
# order, the environment they start it in, and the report's lines.

set(layout_run_pages hub-home hub-allDevices hub-sennheiser overview deviceView devices audioIO metering rf
    scan firmware manual other-d6000 other-psm1000 other-ewdx other-l6000 other-axient other-ulxd other-sbc
    other-dante freq-spectrum freq-coordination)

# The interface language from `locale` (when given), and the interface
# scale "TELLARION_LAYOUT_SCALE" from `percent` (100 when empty).
function(layout_run_environment locale percent)
    if(locale)
        set(ENV{LC_ALL} "${locale}")
        set(ENV{LANG} "${locale}")
    endif()
    if(NOT percent)
        set(percent 100)
    endif()
    math(EXPR whole "${percent} / 100")
    math(EXPR part "${percent} % 100")
    if(part LESS 10)
        set(part "0${part}")
    endif()
    set(ENV{TELLARION_LAYOUT_SCALE} "${whole}.${part}")
endfunction()

# The lines of the report `file` into `out`, each with its line feed, one
# per page of `names` (fails otherwise). A page's entries stay apart by ", ":
# a CMake list would split a line at the "; " between two of them.
function(layout_run_lines out file)
    file(READ "${file}" text)
    string(REPLACE ";" "," listed "${text}")
    string(REGEX MATCHALL "[^\n]*\n" lines "${listed}")
    list(LENGTH lines count)
    list(LENGTH ARGN expected)
    if(NOT count EQUAL expected)
        message(FATAL_ERROR "${file} has ${count} lines, not one per page (${expected}):\n${text}")
    endif()
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()
