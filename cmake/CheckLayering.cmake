cmake_minimum_required(VERSION 3.25)

# Checks which source folders may include which (cmake -P).
#   -DSRC=<src folder>            the tree to check
#   -DWIDGETS_INCLUDE=<dir>       QtWidgets' header folder: core folders include none of its headers
#   -DEXTRA=<file>|<include>      optional: pretend <file> (relative to SRC, existing or not) also
#                                 includes <include> ("a/b.h" or "<QWidget>"), so the table's
#                                 refusals can be tested on the real tree
#
# A file belongs to the longest unit below that its path starts with. It may
# include its own unit and the folders listed for it; a links family
# (links/<maker>/<family>/) may include itself and links/<maker>/common/.
# Changing what may depend on what is a change of this table, never an
# exception for one file.

set(CORE "platform foundation devices zadezavu links session coordination manual feedback")
set(TABLE
    "platform           :"
    "foundation         : platform"
    "devices            : platform foundation zadezavu/records"
    "zadezavu/records   : platform foundation"
    "zadezavu/transport : platform foundation zadezavu/records"
    "zadezavu/rules     : platform foundation zadezavu/records"
    "zadezavu/setup     : platform foundation zadezavu/records zadezavu/rules"
    "zadezavu/offline   : platform foundation zadezavu/records zadezavu/rules zadezavu/setup zadezavu/transport"
    "zadezavu/store     : platform foundation devices zadezavu/records zadezavu/rules zadezavu/transport zadezavu/offline zadezavu/setup"
    "zadezavu/setup/apply : platform foundation devices zadezavu/records zadezavu/setup zadezavu/store"
    "zadezavu/stations  : platform foundation devices zadezavu/records zadezavu/transport zadezavu/offline zadezavu/setup zadezavu/store"
    "zadezavu/firmware  : platform foundation"
    "zadezavu/shell     : platform foundation devices zadezavu"
    "links              : platform foundation devices zadezavu/transport coordination/records coordination/family session/records"
    "coordination/records : platform foundation"
    "coordination/family  : platform foundation coordination/records session/records"
    "coordination       : platform foundation devices zadezavu links"
    "session/records    : platform foundation"
    "session            : platform foundation devices zadezavu links coordination"
    "manual             : platform foundation"
    "feedback           : platform foundation"
    "manual/view        : ${CORE} ui/kit"
    "feedback/view      : ${CORE} ui/kit"
    "ui/kit             : ${CORE}"
    "ui/main            : ${CORE} ui"
    "ui                 : ${CORE} ui/kit ui/main"
    "selfcheck          : ${CORE} ui"
    "app                : ${CORE} ui selfcheck")
# Units that may use widgets; every other unit is the core library's.
set(WIDGET_UNITS manual/view feedback/view ui/kit ui/main ui selfcheck app)

set(units "")
foreach(row IN LISTS TABLE)
    string(REGEX MATCH "^([^ :]+) *:(.*)$" _ "${row}")
    set(unit "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" allowed)
    separate_arguments(allowed UNIX_COMMAND "${allowed}")
    list(APPEND units "${unit}")
    set("ALLOW_${unit}" ${allowed})
endforeach()

# The longest unit that `path` lies in, into `out` ("" when none).
function(unit_of path out)
    set(best "")
    string(LENGTH "" best_len)
    foreach(u IN LISTS units)
        string(LENGTH "${u}" len)
        string(FIND "${path}" "${u}/" at)
        if(at EQUAL 0 AND len GREATER best_len)
            set(best "${u}")
            set(best_len ${len})
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

# How a message names the folder of `path` in `unit`: a links family by its own folder.
function(folder_name path unit out)
    if(unit STREQUAL "links" AND path MATCHES "^(links/[^/]+/[^/]+)/")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "${unit}" PARENT_SCOPE)
    endif()
endfunction()

function(starts_with_any path prefixes out)
    foreach(p IN LISTS prefixes)
        string(FIND "${path}" "${p}/" at)
        if(at EQUAL 0)
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

set(widget_headers "")
if(WIDGETS_INCLUDE)
    file(GLOB widget_headers RELATIVE "${WIDGETS_INCLUDE}" "${WIDGETS_INCLUDE}/Q*")
endif()
list(FILTER widget_headers EXCLUDE REGEX "Depends$")

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(extra_file "")
if(EXTRA)
    string(FIND "${EXTRA}" "|" bar)
    string(SUBSTRING "${EXTRA}" 0 ${bar} extra_file)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${EXTRA}" ${bar} -1 extra_include)
    if(NOT extra_include MATCHES "^<")
        set(extra_include "\"${extra_include}\"")
    endif()
    if(NOT extra_file IN_LIST files)
        list(APPEND files "${extra_file}")
    endif()
endif()
set(problems "")
foreach(rel IN LISTS files)
    unit_of("${rel}" unit)
    if(unit STREQUAL "")
        list(APPEND problems "${rel} lies in no folder of the layering table")
        continue()
    endif()
    set(own "${unit}")
    if(unit STREQUAL "links")
        # links/<maker>/<family>/: its own family and its maker's shared folder.
        string(REGEX MATCH "^links/([^/]+)/([^/]+)/" _ "${rel}")
        set(own "links/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}" "links/${CMAKE_MATCH_1}/common")
    endif()
    set(allowed ${own} ${ALLOW_${unit}})

    set(lines "")
    if(EXISTS "${SRC}/${rel}")
        file(STRINGS "${SRC}/${rel}" lines REGEX "^[ \t]*#[ \t]*include")
    endif()
    if(rel STREQUAL extra_file)
        list(APPEND lines "#include ${extra_include}")
    endif()
    folder_name("${rel}" "${unit}" from)
    list(FIND WIDGET_UNITS "${unit}" widget_unit)
    foreach(line IN LISTS lines)
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(inc "${CMAKE_MATCH_1}")
            if(NOT inc MATCHES "/")
                continue() # a neighbour or a generated moc file
            endif()
            starts_with_any("${inc}" "${allowed}" ok)
            if(NOT ok)
                unit_of("${inc}" target)
                if(target STREQUAL "")
                    string(REGEX REPLACE "/[^/]*$" "" target "${inc}")
                endif()
                folder_name("${inc}" "${target}" to)
                list(APPEND problems "${rel} includes ${inc}: ${from} may not depend on ${to}")
            endif()
        elseif(widget_unit EQUAL -1 AND line MATCHES "#[ \t]*include[ \t]*<(QtWidgets/)?([A-Za-z0-9_]+)>")
            if(CMAKE_MATCH_1 OR CMAKE_MATCH_2 IN_LIST widget_headers)
                list(APPEND problems "${rel} includes <${CMAKE_MATCH_1}${CMAKE_MATCH_2}>: ${from} is core and may not depend on QtWidgets")
            endif()
        endif()
    endforeach()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "layering:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "layering: ${count} files keep to the table")
