cmake_minimum_required(VERSION 3.25)

# Checks which source folders may include which, that no folder but a
# family's own names a device family, and that no co_await is an operand of a
# conditional operator (cmake -P).
#   -DSRC=<src folder>            the tree to check
#   -DWIDGETS_INCLUDE=<dir>       QtWidgets' header folder: core folders include none of its headers
#   -DEXTRA=<file>|<include>      optional: pretend <file> (relative to SRC, existing or not) also
#                                 includes <include> ("a/b.h" or "<QWidget>")
#   -DEXTRA_LINE=<file>|<text>    optional: pretend <file> ends with one more line <text>
#                                 (each "\\n" in it starts another line)
#   -DVIA=<header>|<include>      optional: pretend the tree's <header> also includes <include>
#                                 where the check follows includes through headers (below)
#   -DVIA_LINE=<header>|<text>    optional: pretend the tree's <header> ends with one more line
#                                 <text> there (a declaration it would add)
# The options show the rules' refusals on the real tree; with EXTRA or
# EXTRA_LINE, the check looks at that one file alone (after its include, when
# both are given).
#
# A file belongs to the longest unit below that its path starts with, or to its
# family folder: links/<maker>/<family>/ (links/family/ is the contract, not a
# family) or ui/families/<family>/; ui/families/<maker>/ of a maker with a
# links/<maker>/common/ folder is that maker's shared UI (the views its
# families share, as common/ holds what their links share), sealed like a
# family folder. It may include its own unit and the folders
# listed for it. A family folder is sealed: a row grants it only by naming it
# (links/*/* or links/*/<family> match any maker), never through a parent
# folder, so "ui" covers ui/families/FamilyViewRegistry.h but no ui/families/l6000/.
# In a row, <maker> and <family> stand for the file's own; for ui/families/,
# <maker> is every maker with a links folder of that family name. An entry
# "!<folder or header>" refuses what it names even where another entry of the
# row allows its folder (a unit that reads the station tabs but may not
# include the station manager), for the row's own unit only. A row whose
# first entry is "=<unit>" narrows that unit for a folder of it: the folder
# may include what the unit may, less its own "!" entries, and is otherwise
# the unit (reports name the unit; only its refusals name the folder).
# A page that combines a maker's families (ui/families/<maker name>/, read
# as a family folder of that name) keeps its widget-free model in
# links/<maker>/screen/, a folder sealed as a family's: it names the
# families it combines and is given what it reads of them, and the page is
# the one UI folder that reads it ("links/<family>/screen" below).
# Changing what may depend on what is a change of this table, never an
# exception for one file.

# The core library as code above links sees it: the family contract, no family.
set(CORE "platform foundation shell records devices zadezavu links/family session coordination manual feedback")
# What a page area (ui/<area>/) builds on: the core, the kit, the shell-facing
# folder and the root files of ui/families/. Never ui/main/ (the window reaches
# the pages through ShellSlots, which app/ fills) nor another page area; each
# area has its own row, and a new one adds its row.
# Views never build a request: no UI folder includes the HTTPS client, the
# station's transport or the request sender a tab's store builds over it
# (StationTransport), though each reads the rest of the core.
set(NO_REQUEST "!foundation/net/HttpsClient.h !zadezavu/transport !zadezavu/store/StationTransport.h")
# A tab's handle opens every face of its store: only what makes and wires a
# tab (the station manager, the store's own units and app/) includes the
# store's own header; everything else is handed the faces it uses.
set(NO_HANDLE "!zadezavu/store/ZadezavuStore.h")
# Only the folders that change a station include its write face, its write
# path, the operation parts it hands out (zadezavu/store/operations/) and
# the faces a writer is handed of a tab (WriteTab): the station's own, the
# pages and models that edit it (the station's pages, the frequency pages,
# the main window's menus and banners), the RF change flow and the scans of
# coordination, the session's files and app/. Every other row refuses them,
# and the store's own header, so that a reader has no way to the writes.
# The objects that change a station by themselves count among them: the
# offline station (its requests, name, colour and file) and the HTTPS
# client of a live one, which the write path and the connection's face hold
# (WRITE_OBJECTS), and the station's transport, which builds a request
# sender from either. A reader reads what it shows of them through the
# faces, which hand it none of them.
set(WRITE_OBJECTS "OfflineStation ZadezavuClient HttpsClient")
set(WRITES "zadezavu/store/StationWrites.h zadezavu/store/StationWritePath.h zadezavu/store/WriteTab.h zadezavu/store/operations zadezavu/offline/OfflineStation.h zadezavu/transport/ZadezavuClient.h zadezavu/store/StationTransport.h foundation/net/HttpsClient.h")
string(REGEX REPLACE "([^ ]+)" "!\\1" NO_WRITES "${WRITES}")
set(NO_WRITES "${NO_WRITES} ${NO_HANDLE}")
# The write face and its parts are refused through any header too: a file
# whose row refuses them includes no header of the tree that reaches one of
# them, however many headers lie between (a reader that includes a writing
# folder's header, or a header that brings the face along, would reach the
# writes without naming them). A header that only declares one of their
# classes (WRITE_CLASSES: a function there takes it for a write) counts as
# reaching its header, and so does one that declares a function taking a
# tab's handle where its own row refuses the store's header (such a folder
# opens a handle only through WriteTab). Such a file itself declares none of
# those classes nor of WRITE_OBJECTS and names no tab's handle. The faces'
# headers may declare the write objects (they hand them to the writing
# side). What a reader may hold is so a matter of types as well as of
# headers: the faces it is handed are const, or hand out const (its meters,
# monitoring samples and mirror changes), and none hands it a write object
# it could pass on (the identity shows the offline station without handing
# it out; the connection face's client is its non-const side's), which
# tests/tiers/ReaderHoldsWrites.cpp shows for each folder that may not write.
# The station manager's header is followed too: a folder that reads the
# tabs through StationTabs and refuses the manager (NO_MANAGER) reaches it
# through no header. The shell context a view is handed carries the open
# tabs, of which nothing takes a tab's handle or closes one, and no
# manager; the commands a view gives it is handed bound where it is made
# (app/); and such a view names no manager (MANAGER_TYPE_RULE), so it holds
# none to hand to the work's operations, and the tabs it holds turn back
# into the manager only where its header is reached (StationManager::of).
set(NO_MANAGER "!zadezavu/stations/StationManager.h")
# MANAGER_TYPE_RULE: what the shell hands a view is the open tabs and the
# commands it gives, bound where it is made, so a view that may not include
# the manager's header takes no manager either: no file of such a widget
# unit names the class outside a comment (a declaration, a parameter, a
# member), so nothing there receives one to hand to an operation that
# replaces the work or closes a tab. (The work's own operations, in the
# core's session/, take the manager from their callers, which hold it.)
set(manager_name_re "(^|[^A-Za-z0-9_/])StationManager([^A-Za-z0-9_.]|$)")
set(FOLLOWED "${WRITES} zadezavu/store/ZadezavuStore.h zadezavu/stations/StationManager.h")
set(WRITE_CLASSES "StationWrites StationWritePath WriteTab LinkRouting InEarRouting RFMoves RFWrites PreferenceWrites")
set(WRITING_PAGE "${CORE} ui/kit ui/shell ui/families ui/manual ${NO_REQUEST} ${NO_HANDLE}")
set(PAGE "${WRITING_PAGE} ${NO_WRITES}")
# Pure rules read what they are given: no store, nor what keeps one.
set(NO_STORE "!zadezavu/store !coordination/stores !devices/MeterStore.h !devices/MonitorStore.h !devices/DeviceGroupStore.h")
set(TABLE
    "platform           :"
    "foundation         : platform"
    "shell              : platform foundation"
    "records            : platform foundation"
    "devices            : platform foundation records"
    "zadezavu/records   : platform foundation records"
    "zadezavu/transport : platform foundation records zadezavu/records"
    "zadezavu/rules     : platform foundation records zadezavu/records"
    "zadezavu/setup     : platform foundation records zadezavu/records zadezavu/rules"
    "zadezavu/offline   : platform foundation records zadezavu/records zadezavu/rules zadezavu/setup zadezavu/transport"
    "zadezavu/store     : platform foundation devices records zadezavu/records zadezavu/rules zadezavu/transport zadezavu/offline zadezavu/setup"
    "zadezavu/setup/apply : platform foundation devices records zadezavu/records zadezavu/setup zadezavu/store ${NO_HANDLE}"
    "zadezavu/memory    : platform foundation devices records zadezavu/records zadezavu/rules zadezavu/store ${NO_HANDLE}"
    "zadezavu/maintenance : platform foundation devices records zadezavu/records zadezavu/rules zadezavu/transport zadezavu/offline zadezavu/setup zadezavu/store ${NO_HANDLE}"
    "zadezavu/stations  : platform foundation shell devices records zadezavu/records zadezavu/transport zadezavu/offline zadezavu/setup zadezavu/store"
    "zadezavu/firmware  : platform foundation"
    "zadezavu/shell     : platform foundation shell records devices zadezavu ${NO_HANDLE}"
    "links/family       : platform foundation records devices"
    "links/<maker>/<family> : links/<maker>/common links/family platform foundation records devices"
    "coordination/records : platform foundation records"
    "coordination/family  : platform foundation records coordination/records links/family"
    "coordination       : platform foundation shell records devices zadezavu links/family !zadezavu/stations/StationManager.h ${NO_WRITES}"
    "coordination/rfconfig : platform foundation shell records devices zadezavu links/family coordination !zadezavu/stations/StationManager.h ${NO_HANDLE}"
    "coordination/scans : platform foundation shell records devices zadezavu links/family coordination !zadezavu/stations/StationManager.h ${NO_HANDLE}"
    "coordination/rules : =coordination ${NO_STORE}"
    "coordination/engine : =coordination ${NO_STORE}"
    "coordination/screen : platform foundation shell records devices zadezavu links/family coordination !zadezavu/stations/StationManager.h ${NO_WRITES}"
    "session            : platform foundation shell records devices zadezavu links/family coordination !zadezavu/stations/StationManager.h !coordination/screen ${NO_WRITES}"
    "session/files      : platform foundation shell records devices zadezavu links/family coordination session !coordination/screen ${NO_HANDLE}"
    "manual             : platform foundation"
    "feedback           : platform foundation"
    "ui/kit             : platform foundation shell ${NO_REQUEST}"
    "ui/shell           : ${CORE} ui/kit ${NO_REQUEST} ${NO_WRITES} ${NO_MANAGER}"
    "ui/main            : ${CORE} ui/kit ui/shell ui/manual ${NO_REQUEST} ${NO_HANDLE}"
    "ui/manual          : ${CORE} ui/kit ${NO_REQUEST} ${NO_WRITES}"
    "ui/feedback        : ${CORE} ui/kit ${NO_REQUEST} ${NO_WRITES} ${NO_MANAGER}"
    "ui/zadezavu        : ${WRITING_PAGE}"
    "ui/frequency       : ${WRITING_PAGE}"
    "ui/metering        : ${PAGE} ${NO_MANAGER}"
    "ui/session         : ${PAGE} ${NO_MANAGER}"
    "ui/hub             : ${PAGE} ${NO_MANAGER}"
    "ui/settings        : ${PAGE} ${NO_MANAGER}"
    "ui/planning        : ${PAGE} ${NO_MANAGER}"
    "ui/families        : ${CORE} ui/kit ui/shell ${NO_REQUEST} ${NO_WRITES} ${NO_MANAGER}"
    "ui/families/<maker> : links/<maker>/common ${PAGE} ${NO_MANAGER}"
    "ui/families/<family> : links/*/<family> links/<family>/screen links/<maker>/common ui/families/<maker> ${PAGE} ${NO_MANAGER} ui/zadezavu ui/frequency ui/metering ui/planning"
    "selfcheck          : ${CORE} ui ${NO_WRITES} ${NO_MANAGER}"
    "app                : ${CORE} links/*/* ui ui/families/* selfcheck")
# Units that may use widgets; every other unit is the core library's.
set(WIDGET_UNITS ui/manual ui/feedback ui/kit ui/shell ui/main ui/zadezavu ui/frequency ui/metering ui/session
                 ui/hub ui/settings ui/planning ui/families ui/families/<maker> ui/families/<family> selfcheck app)

# Only a family's own folders name it: every other folder, below the families
# as above them, reaches families through the contract and never names one,
# not even in a comment: neither a family's manager class nor its
# OtherSystemKind value. Named freely in links/<maker>/ (links/family/, the
# contract, is not), a family's own UI folder (ui/families/<family>/; a
# maker's shared UI is not) and app/, which wires the families. The values
# themselves are declared once, in foundation/families/OtherSystemKind.h, as
# the plain enumerators every tier stores and compares; what a value means
# is what its family registers.
set(NAMING_FOLDERS app links)
# The names come from the registrations: each family app/compose/AppFamilies.cpp
# includes registers, in its <Name>Family.cpp, a descriptor of its kind and
# the manager that provides its object.
set(FAMILY_MANAGERS "")
set(FAMILY_KINDS "")
file(STRINGS "${SRC}/app/compose/AppFamilies.cpp" registered_families
     REGEX "^[ \t]*#[ \t]*include[ \t]*\"links/[^/\"]+/[^/\"]+/[A-Za-z0-9_]+Family\\.h\"")
foreach(line IN LISTS registered_families)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\\.h\".*$" "\\1.cpp" registration "${line}")
    if(NOT EXISTS "${SRC}/${registration}")
        message(FATAL_ERROR "layering: ${registration}, the registration app/compose/AppFamilies.cpp names, is missing")
    endif()
    file(READ "${SRC}/${registration}" registration_text)
    string(REGEX MATCHALL "Descriptor\\(OtherSystemKind::[a-z0-9_]+" kinds "${registration_text}")
    string(REGEX MATCHALL "return [A-Za-z0-9_]+::shared\\(\\)" managers "${registration_text}")
    if(NOT kinds OR NOT managers)
        message(FATAL_ERROR "layering: ${registration} registers no descriptor of a kind with its manager")
    endif()
    foreach(kind IN LISTS kinds)
        string(REGEX REPLACE "^.*::" "" kind "${kind}")
        list(APPEND FAMILY_KINDS "${kind}")
    endforeach()
    foreach(manager IN LISTS managers)
        string(REGEX REPLACE "^return ([A-Za-z0-9_]+)::.*$" "\\1" manager "${manager}")
        list(APPEND FAMILY_MANAGERS "${manager}")
    endforeach()
endforeach()
list(REMOVE_DUPLICATES FAMILY_KINDS)
list(REMOVE_DUPLICATES FAMILY_MANAGERS)
if(NOT FAMILY_KINDS)
    message(FATAL_ERROR "layering: app/compose/AppFamilies.cpp registers no family")
endif()

set(include_re "^[ \t]*#[ \t]*include")
list(JOIN FAMILY_MANAGERS "|" managers_alt)
list(JOIN FAMILY_KINDS "|" kinds_alt)
set(name_alt "${managers_alt}|OtherSystemKind::(${kinds_alt})")
# A family's raw kind text as one side of a comparison: the literal, bare or
# wrapped (u"d6000", QStringLiteral("d6000"), "d6000"_L1), beside == or != or
# as what compare() takes. Only a family's descriptor knows its text.
# (CMake's expressions take few groups: one per alternative here.)
set(literal "[A-Za-z0-9_]*[ \t]*\\(?[ \t]*[uUL8]*\"(${kinds_alt})\"")
set(raw_kind_re "(==|!=)[ \t]*${literal}|${literal}[ \t]*\\)?[ \t]*[A-Za-z0-9_]*[ \t]*(==|!=)|compare[ \t]*\\([ \t]*${literal}")
list(JOIN NAMING_FOLDERS "|" naming_alt)
set(naming_re "^(${naming_alt})/")
# Views hand over intents: no file in ui/ spells a device's protocol, neither
# a Shure command line ("SET …", "GET …"), command key or reported value
# ("AUDIO_MUTE", "RF_MUTE", "HIGH_DENSITY": a capital word with "_") nor a
# station's "/api/" path; the core's managers and models build every request
# and read every reply. The application's own switches ("TELLARION_…", read
# from the environment) are no device's words.
set(protocol_re "\"((SET|GET|REP) |/api/|(FLASH|[A-Z][A-Z0-9]*_[A-Z0-9_]+)\")")
set(own_switch_re "\"TELLARION_[A-Z0-9_]*\"")
# A family folder, with links/family/ (the contract) ruled out by the caller.
set(family_re "^(links/([^/]+)/([^/]+)|ui/families/([^/]+))/")

set(units "")
foreach(row IN LISTS TABLE)
    string(REGEX MATCH "^([^ :]+) *:(.*)$" _ "${row}")
    set(unit "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" allowed)
    separate_arguments(allowed UNIX_COMMAND "${allowed}")
    if(NOT unit MATCHES "<")
        list(APPEND units "${unit}")
    endif()
    set(first "")
    if(allowed)
        list(GET allowed 0 first)
    endif()
    if(first MATCHES "^=(.+)$")
        set("NARROWS_${unit}" "${CMAKE_MATCH_1}")
        list(REMOVE_AT allowed 0)
        list(PREPEND allowed ${ALLOW_${CMAKE_MATCH_1}})
    endif()
    set("ALLOW_${unit}" ${allowed})
endforeach()
# Longest unit first: the regex takes the first alternative that matches.
set(by_length "")
foreach(u IN LISTS units)
    string(LENGTH "${u}" len)
    math(EXPR len "1000 - ${len}")
    list(APPEND by_length "${len}|${u}")
endforeach()
list(SORT by_length)
list(TRANSFORM by_length REPLACE "^[0-9]+\\|" "")
list(JOIN by_length "|" units_alt)
set(unit_re "^(${units_alt})/")

# Which makers have a links folder of each family name (for ui/families/<family>/).
file(GLOB family_dirs LIST_DIRECTORIES true RELATIVE "${SRC}/links" "${SRC}/links/*/*")
foreach(dir IN LISTS family_dirs)
    if(IS_DIRECTORY "${SRC}/links/${dir}" AND dir MATCHES "^([^/]+)/([^/]+)$" AND NOT CMAKE_MATCH_1 STREQUAL "family")
        list(APPEND "MAKERS_${CMAKE_MATCH_2}" "${CMAKE_MATCH_1}")
        if(CMAKE_MATCH_2 STREQUAL "common")
            set("MAKER_UI_${CMAKE_MATCH_1}" TRUE)
        endif()
    endif()
endforeach()

# Where `path` belongs: its table row (`<prefix>_row`, "" when none) and the
# folder messages name (`<prefix>_folder`: a family by its own folder).
macro(place path prefix)
    set(${prefix}_row "")
    set(${prefix}_folder "")
    set(${prefix}_maker "")
    set(${prefix}_family "")
    set(_family FALSE)
    if(NOT "${path}" MATCHES "^links/family/")
        # Alone in its if(): a failed match in the same condition would clear the groups.
        if("${path}" MATCHES "${family_re}")
            set(_family TRUE)
        endif()
    endif()
    if(_family)
        set(${prefix}_folder "${CMAKE_MATCH_1}")
        if("${CMAKE_MATCH_4}" STREQUAL "") # an unmatched group is unset
            set(${prefix}_row "links/<maker>/<family>")
            set(${prefix}_maker "${CMAKE_MATCH_2}")
            set(${prefix}_family "${CMAKE_MATCH_3}")
        elseif(DEFINED "MAKER_UI_${CMAKE_MATCH_4}")
            set(${prefix}_row "ui/families/<maker>")
            set(${prefix}_maker "${CMAKE_MATCH_4}")
        else()
            set(${prefix}_row "ui/families/<family>")
            set(${prefix}_family "${CMAKE_MATCH_4}")
        endif()
    elseif("${path}" MATCHES "${unit_re}")
        set(${prefix}_row "${CMAKE_MATCH_1}")
        set(${prefix}_folder "${CMAKE_MATCH_1}")
        if(DEFINED "NARROWS_${CMAKE_MATCH_1}")
            set(${prefix}_folder "${NARROWS_${CMAKE_MATCH_1}}")
        endif()
    endif()
endmacro()

# The regexes of what `folder` (placed as `row`) may include, cached per
# `key`: ALL_<key> for any path, DEEP_<key> for one inside a family folder,
# and DENY_<key> for what the row refuses ("^$" when nothing; the refused
# entry is its first group).
function(compile_allowed key folder row maker family)
    set(all "${folder}")
    set(deep "")
    set(deny "")
    if(row MATCHES "<")
        set(deep "${folder}")
    endif()
    foreach(entry IN LISTS ALLOW_${row})
        if(entry MATCHES "^!(.+)$")
            string(REPLACE "." "\\." refused "${CMAKE_MATCH_1}")
            list(APPEND deny "${refused}")
            continue()
        endif()
        string(REPLACE "<family>" "${family}" entry "${entry}")
        if(entry MATCHES "<maker>")
            set(makers "${maker}")
            if(maker STREQUAL "")
                set(makers ${MAKERS_${family}})
            endif()
            if(NOT makers)
                continue()
            endif()
            list(JOIN makers "|" makers)
            string(REPLACE "<maker>" "(${makers})" entry "${entry}")
        endif()
        # Deep enough to name a family folder (three parts).
        string(REGEX MATCH "^[^/]+/[^/]+/" deep_entry "${entry}")
        string(REPLACE "*" "[^/]+" entry "${entry}")
        list(APPEND all "${entry}")
        if(deep_entry)
            list(APPEND deep "${entry}")
        endif()
    endforeach()
    list(JOIN all "|" all)
    set("ALL_${key}" "^(${all})/" PARENT_SCOPE)
    if(deny)
        list(JOIN deny "|" deny)
        set("DENY_${key}" "^(${deny})(/|$)" PARENT_SCOPE)
    else()
        set("DENY_${key}" "^$" PARENT_SCOPE)
    endif()
    if(deep)
        list(JOIN deep "|" deep)
        set("DEEP_${key}" "^(${deep})/" PARENT_SCOPE)
    else()
        set("DEEP_${key}" "^$" PARENT_SCOPE)
    endif()
endfunction()
# Places `path` (see place) and compiles its row's rules once; <prefix>_key
# names them (ALL_, DEEP_, DENY_), empty for a path in no row.
macro(row_rules path prefix)
    place("${path}" ${prefix})
    set(${prefix}_key "")
    if(NOT ${prefix}_row STREQUAL "")
        set(${prefix}_key "${${prefix}_folder}@${${prefix}_row}")
        if(NOT DEFINED "ALL_${${prefix}_key}")
            compile_allowed("${${prefix}_key}" "${${prefix}_folder}" "${${prefix}_row}" "${${prefix}_maker}"
                            "${${prefix}_family}")
        endif()
    endif()
endmacro()

# Appends to `problems` one line for each family name in `text` (the whole
# file), skipping include lines, which the table judges.
function(report_names rel text)
    set(out "${problems}")
    set(count ${problem_count})
    # A boundary character on both sides, so a match is found again as plain text.
    set(rest "\n${text}\n")
    set(line 0)
    set(head "")
    set(last "")
    while(rest MATCHES "[^A-Za-z0-9_](${name_alt})[^A-Za-z0-9_]")
        set(token "${CMAKE_MATCH_1}")
        string(FIND "${rest}" "${CMAKE_MATCH_0}" at)
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${rest}" 0 ${at} before)
        string(SUBSTRING "${rest}" ${at} -1 rest)
        # The line's number, and its text: what came before the token on it and
        # what follows up to its end.
        string(REGEX MATCHALL "\n" breaks "${before}")
        list(LENGTH breaks n)
        if(n GREATER 0)
            math(EXPR line "${line} + ${n}")
            string(FIND "${before}" "\n" break_at REVERSE)
            math(EXPR break_at "${break_at} + 1")
            string(SUBSTRING "${before}" ${break_at} -1 head)
        else()
            string(APPEND head "${before}")
        endif()
        string(REGEX MATCH "^[^\n]*" tail "${rest}")
        set(source "${head}${tail}")
        if(source MATCHES "${include_re}" OR "${line} ${token}" STREQUAL last)
            continue()
        endif()
        set(last "${line} ${token}")
        string(STRIP "${source}" source)
        string(APPEND out "\n  ${rel}:${line} names ${token}: ${source}")
        math(EXPR count "${count} + 1")
    endwhile()
    set(problems "${out}" PARENT_SCOPE)
    set(problem_count ${count} PARENT_SCOPE)
endfunction()

# Appends to `problems` one line for each match of `regex` in `text` (the
# whole file), in the form report_names gives: `message` with @WORD@ replaced
# by the first match of `word_re` inside the match.
function(report_matches rel text regex word_re message)
    set(out "${problems}")
    set(count ${problem_count})
    set(rest "${text}")
    set(line 1)
    while(rest MATCHES "${regex}")
        string(FIND "${rest}" "${CMAKE_MATCH_0}" at)
        string(LENGTH "${CMAKE_MATCH_0}" length)
        math(EXPR end "${at} + ${length}")
        string(SUBSTRING "${rest}" 0 ${at} before)
        string(SUBSTRING "${rest}" ${at} ${length} match)
        string(SUBSTRING "${rest}" ${end} -1 rest)
        string(REGEX MATCHALL "\n" breaks "${before}")
        list(LENGTH breaks n)
        math(EXPR line "${line} + ${n}")
        # The rest of the match's line on either side (found, not matched: a
        # match at a line's edge leaves an empty side, which REGEX refuses).
        string(FIND "${before}" "\n" nl REVERSE)
        math(EXPR nl "${nl} + 1")
        string(SUBSTRING "${before}" ${nl} -1 head)
        string(FIND "${rest}" "\n" nl)
        string(SUBSTRING "${rest}" 0 ${nl} tail)
        string(STRIP "${head}${match}${tail}" source)
        string(REGEX MATCH "${word_re}" word "${match}")
        string(REPLACE "@WORD@" "${word}" said "${message}")
        string(APPEND out "\n  ${rel}:${line} ${said}: ${source}")
        math(EXPR count "${count} + 1")
        # The rest of the line is part of this report.
        string(LENGTH "${tail}" skip)
        string(SUBSTRING "${rest}" ${skip} -1 rest)
    endwhile()
    set(problems "${out}" PARENT_SCOPE)
    set(problem_count ${count} PARENT_SCOPE)
endfunction()

# GCC 12 loses the value of a co_await that is an operand of the conditional
# operator (`x = done ? T{} : co_await f();` leaves x empty): the await goes in
# a statement of its own. Appends one line to `problems` for each statement of
# `text` that awaits after a "?" of its own, strings, character literals and
# comments left out; the line is the one the await is on.
function(report_awaits rel text)
    set(out "${problems}")
    set(count ${problem_count})
    # Blanked one construct at a time from the left, as the compiler reads
    # them (a "//" inside a string is no comment); none spans a line break,
    # so line numbers stay.
    string(REGEX REPLACE "//[^\n]*|/\\*([^*\n]|\\*+[^*/\n])*\\*+/|\"([^\"\\\n]|\\\\.)*\"|'([^'\\\n]|\\\\.)+'"
           " " rest "${text}")
    # A braced list without a statement inside (T{}, {a, b}) is part of its
    # statement, not a block: innermost first.
    set(previous "")
    while(NOT rest STREQUAL previous)
        set(previous "${rest}")
        string(REGEX REPLACE "{([^{};]*)}" "<\\1>" rest "${rest}")
    endwhile()
    set(line 1)
    while(rest MATCHES "\\?[^;{}?]*co_await")
        string(FIND "${rest}" "${CMAKE_MATCH_0}" at)
        string(LENGTH "${CMAKE_MATCH_0}" length)
        math(EXPR end "${at} + ${length}")
        string(SUBSTRING "${rest}" 0 ${end} before)
        string(SUBSTRING "${rest}" ${end} -1 rest)
        string(REGEX MATCHALL "\n" breaks "${before}")
        list(LENGTH breaks n)
        math(EXPR line "${line} + ${n}")
        # The statement: from the one before it ended to where this one ends.
        string(REGEX MATCH "[^;{}]*$" head "${before}")
        string(REGEX MATCH "^[^;{}]*" tail "${rest}")
        string(REGEX REPLACE "[ \t\n]+" " " statement "${head}${tail}")
        string(STRIP "${statement}" statement)
        string(APPEND out "\n  ${rel}:${line} awaits inside a conditional operator: ${statement}")
        math(EXPR count "${count} + 1")
    endwhile()
    set(problems "${out}" PARENT_SCOPE)
    set(problem_count ${count} PARENT_SCOPE)
endfunction()

# QtWidgets' headers, each as a variable: looked up once per include.
if(WIDGETS_INCLUDE)
    file(GLOB widget_headers RELATIVE "${WIDGETS_INCLUDE}" "${WIDGETS_INCLUDE}/Q*")
    list(FILTER widget_headers EXCLUDE REGEX "Depends$")
    foreach(header IN LISTS widget_headers)
        set("WIDGET_HEADER_${header}" TRUE)
    endforeach()
endif()

# An option's "<path>|<text>" as its two parts; both empty when not given.
function(split_option option path_var text_var)
    set(path "")
    set(text "")
    if(DEFINED ${option})
        string(FIND "${${option}}" "|" bar)
        string(SUBSTRING "${${option}}" 0 ${bar} path)
        math(EXPR bar "${bar} + 1")
        string(SUBSTRING "${${option}}" ${bar} -1 text)
    endif()
    set(${path_var} "${path}" PARENT_SCOPE)
    set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# The pretended lines, of one file.
set(extra_file "")
set(extra_text "")
foreach(option EXTRA EXTRA_LINE)
    if(NOT DEFINED ${option})
        continue()
    endif()
    split_option(${option} file text)
    string(REPLACE "\\n" "\n" text "${text}")
    if(option STREQUAL "EXTRA")
        if(NOT text MATCHES "^<")
            set(text "\"${text}\"")
        endif()
        set(text "#include ${text}")
    endif()
    if(NOT extra_file STREQUAL "" AND NOT extra_file STREQUAL file)
        message(FATAL_ERROR "layering: EXTRA and EXTRA_LINE must name the same file")
    endif()
    set(extra_file "${file}")
    if(extra_text STREQUAL "")
        set(extra_text "${text}")
    else()
        string(APPEND extra_text "\n${text}")
    endif()
endforeach()
if(extra_file STREQUAL "")
    file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
else()
    set(files "${extra_file}")
endif()

# The include lines that matter, each with the line break before it: those
# naming a folder, in quotes or, for the tree's own folders, in angle brackets
# (src/ is a public include folder, so <links/...> compiles as "links/..."
# does), and in the core also Qt's.
file(GLOB top_entries LIST_DIRECTORIES true RELATIVE "${SRC}" "${SRC}/*")
set(top_folders "")
foreach(entry IN LISTS top_entries)
    if(IS_DIRECTORY "${SRC}/${entry}")
        list(APPEND top_folders "${entry}")
    endif()
endforeach()
list(JOIN top_folders "|" top_alt)
set(project_angle_re "<((${top_alt})/[^>\n]+)>")
set(folder_include_re "\n[ \t]*#[ \t]*include[ \t]*(\"[^\"\n]*/|<(${top_alt})/)[^\n]*")
set(core_include_re "\n[ \t]*#[ \t]*include[ \t]*(\"[^\"\n]*/|<(${top_alt})/|<(QtWidgets/)?Q)[^\n]*")

# ---- following includes through the tree's headers --------------------------
# INCS_<path>: the tree's headers <path> includes, as paths below SRC (read on
# first use, or taken from the text the main loop read); `text_var` names the
# variable holding the file's text (a macro's argument would be read as code).
set(tree_include_re "\n[ \t]*#[ \t]*include[ \t]*[\"<](${top_alt})/[^\">\n]*[\">]")
macro(note_includes path text_var)
    string(REGEX MATCHALL "${tree_include_re}" _ni_lines "\n${${text_var}}")
    set("INCS_${path}" "")
    foreach(_ni_line IN LISTS _ni_lines)
        string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]+)[\">]$" "\\1" _ni_inc "${_ni_line}")
        list(APPEND "INCS_${path}" "${_ni_inc}")
    endforeach()
    if("${path}" STREQUAL "${via_header}")
        list(APPEND "INCS_${path}" "${via_include}")
    endif()
    # DECLARES_<path>: the write class whose header it counts as reaching,
    # and HOW_<path> why: the first write class it declares
    # (WRITE_CLASSES), or WriteTab when it declares a function that takes a
    # tab's handle where its own row refuses the store's header (there, the
    # handle is opened through WriteTab alone).
    set(_ni_text "\n${${text_var}}")
    if("${path}" STREQUAL "${via_line_header}")
        string(APPEND _ni_text "\n${via_line_text}")
    endif()
    unset("DECLARES_${path}")
    unset("HOW_${path}")
    if(_ni_text MATCHES "${declare_re}")
        set("DECLARES_${path}" "${CMAKE_MATCH_2}")
        set("HOW_${path}" "declares ${CMAKE_MATCH_2}")
    elseif(_ni_text MATCHES "${handle_param_re}")
        row_rules("${path}" _ni)
        if(NOT _ni_key STREQUAL "")
            if("zadezavu/store/ZadezavuStore.h" MATCHES "${DENY_${_ni_key}}")
                set("DECLARES_${path}" WriteTab)
                set("HOW_${path}" "takes a tab's handle")
            endif()
        endif()
    endif()
endmacro()
# REACH_<header>: the followed header (FOLLOWED) it reaches through the tree's
# headers, itself included, or "-" for none; VIA_<header>: the next header on
# that way. A header that declares a write class (DECLARES_) reaches that
# class's header. Depth first with a stack of its own, each header once however
# many files include it. A header whose answer waited on one still open above
# it (a cycle) is not kept and is asked again.
macro(reach header)
    set(_r_stack "${header}")
    while(_r_stack)
        list(GET _r_stack -1 _r_top)
        if(DEFINED "REACH_${_r_top}")
            list(POP_BACK _r_stack)
            continue()
        endif()
        if("${_r_top}" MATCHES "${followed_re}")
            set("REACH_${_r_top}" "${_r_top}")
            set("VIA_${_r_top}" "")
            list(POP_BACK _r_stack)
            continue()
        endif()
        if(NOT DEFINED "INCS_${_r_top}")
            set(_r_text "")
            if(EXISTS "${SRC}/${_r_top}")
                file(READ "${SRC}/${_r_top}" _r_text)
            endif()
            note_includes("${_r_top}" _r_text)
        endif()
        if(DEFINED "DECLARES_${_r_top}")
            set("REACH_${_r_top}" "${WRITE_CLASS_HEADER_${DECLARES_${_r_top}}}")
            set("VIA_${_r_top}" "")
            list(POP_BACK _r_stack)
            continue()
        endif()
        if(NOT DEFINED "OPEN_${_r_top}")
            # First visit: the includes not yet answered go on the stack.
            set("OPEN_${_r_top}" TRUE)
            foreach(_r_inc IN LISTS "INCS_${_r_top}")
                if(NOT DEFINED "REACH_${_r_inc}" AND NOT DEFINED "OPEN_${_r_inc}")
                    list(APPEND _r_stack "${_r_inc}")
                endif()
            endforeach()
            continue()
        endif()
        set(_r_found "-")
        set(_r_next "")
        set(_r_cut FALSE)
        foreach(_r_inc IN LISTS "INCS_${_r_top}")
            if(NOT DEFINED "REACH_${_r_inc}")
                set(_r_cut TRUE)
            elseif(NOT "${REACH_${_r_inc}}" STREQUAL "-")
                set(_r_found "${REACH_${_r_inc}}")
                set(_r_next "${_r_inc}")
                break()
            endif()
        endforeach()
        if(NOT _r_found STREQUAL "-" OR NOT _r_cut)
            set("REACH_${_r_top}" "${_r_found}")
            set("VIA_${_r_top}" "${_r_next}")
        endif()
        unset("OPEN_${_r_top}")
        list(POP_BACK _r_stack)
    endwhile()
endmacro()
# A forward declaration of a write class, and the header each is declared in.
separate_arguments(write_classes UNIX_COMMAND "${WRITE_CLASSES}")
list(JOIN write_classes "|" write_classes_alt)
set(declare_re "\n[ \t]*(class|struct)[ \t]+(${write_classes_alt})[ \t]*;")
# What a folder that may not write declares of its own: neither a write
# class nor a write object.
separate_arguments(write_objects UNIX_COMMAND "${WRITE_OBJECTS}")
list(JOIN write_objects "|" write_objects_alt)
set(own_declared_alt "${write_classes_alt}|${write_objects_alt}")
set(own_declare_re "\n[ \t]*(class|struct)[ \t]+(${own_declared_alt})[ \t]*;")
foreach(name IN LISTS write_classes)
    if(EXISTS "${SRC}/zadezavu/store/${name}.h")
        set("WRITE_CLASS_HEADER_${name}" "zadezavu/store/${name}.h")
    else()
        set("WRITE_CLASS_HEADER_${name}" "zadezavu/store/operations/${name}.h")
    endif()
endforeach()
# The tab's handle, named: what only the folders that write may hold; and a
# parameter of that type (a function that takes one).
set(handle_type_re "(shared|weak)_ptr[ \t]*<[ \t]*(const[ \t]+)?ZadezavuStore[ \t]*>")
set(handle_re "${handle_type_re}|[^A-Za-z0-9_]StorePtr[^A-Za-z0-9_]")
set(handle_param_re "[(,][ \t\n]*(const[ \t]+)?(std::)?(${handle_type_re}|([A-Za-z]+::)?StorePtr[^A-Za-z0-9_])")
separate_arguments(followed UNIX_COMMAND "${FOLLOWED}")
list(TRANSFORM followed REPLACE "\\." "\\\\.")
list(JOIN followed "|" followed_re)
set(followed_re "^(${followed_re})(/|$)")
split_option(VIA via_header via_include)
split_option(VIA_LINE via_line_header via_line_text)

set(problems "")
set(problem_count 0)
set(dir "-")
foreach(rel IN LISTS files)
    # Everything below is the same for the files of one folder; the glob lists
    # them together.
    string(REGEX MATCH "^.*/" rel_dir "${rel}")
    if(NOT rel_dir STREQUAL dir)
        set(dir "${rel_dir}")
        row_rules("${rel}" from)
        set(key "${from_key}")
        if(NOT key STREQUAL "")
            set(all_re "${ALL_${key}}")
            set(deep_re "${DEEP_${key}}")
            set(deny_re "${DENY_${key}}")
            # Whether the row refuses what the check follows through headers,
            # and the write face itself (a folder that may not write).
            set(follows FALSE)
            foreach(entry IN LISTS followed)
                string(REPLACE "\\." "." entry "${entry}")
                if(entry MATCHES "${deny_re}")
                    set(follows TRUE)
                endif()
            endforeach()
            set(refuses_writes FALSE)
            if("zadezavu/store/StationWrites.h" MATCHES "${deny_re}")
                set(refuses_writes TRUE)
            endif()
            # A view that may not include the station manager's header takes
            # no manager either (MANAGER_TYPE_RULE below).
            set(refuses_manager FALSE)
            if("zadezavu/stations/StationManager.h" MATCHES "${deny_re}" AND "${from_row}" IN_LIST WIDGET_UNITS)
                set(refuses_manager TRUE)
            endif()
            # Whose refusals a "!" entry makes: the row's own unit.
            set(from_unit "${from_folder}")
            if(DEFINED "NARROWS_${from_row}")
                set(from_unit "${from_row}")
            endif()
            set(read_re "${core_include_re}")
            if("${from_row}" IN_LIST WIDGET_UNITS)
                set(read_re "${folder_include_re}")
            endif()
            set(scan_names FALSE)
            if(NOT rel MATCHES "${naming_re}" OR rel MATCHES "^links/family/")
                if(NOT from_row STREQUAL "ui/families/<family>")
                    set(scan_names TRUE)
                endif()
            endif()
        endif()
    endif()
    if(from_row STREQUAL "")
        string(APPEND problems "\n  ${rel} lies in no folder of the layering table")
        math(EXPR problem_count "${problem_count} + 1")
        continue()
    endif()

    # Read whole and searched in memory: quicker than file(STRINGS) line by line.
    set(text "")
    if(NOT rel STREQUAL extra_file OR EXISTS "${SRC}/${rel}")
        file(READ "${SRC}/${rel}" text)
    endif()
    if(rel STREQUAL extra_file)
        if(NOT text STREQUAL "" AND NOT text MATCHES "\n$")
            string(APPEND text "\n")
        endif()
        string(APPEND text "${extra_text}")
    endif()
    if(rel MATCHES "\\.h$" AND NOT DEFINED "INCS_${rel}")
        note_includes("${rel}" text)
    endif()
    string(REGEX MATCHALL "${read_re}" lines "\n${text}")
    foreach(line IN LISTS lines)
        # A header of the tree: its path, and how the reports show it.
        set(inc "")
        if(line MATCHES "\"([^\"]+)\"")
            set(inc "${CMAKE_MATCH_1}")
            set(shown "${inc}")
        elseif(line MATCHES "${project_angle_re}")
            set(inc "${CMAKE_MATCH_1}")
            set(shown "<${inc}>")
            # Angle brackets are for what lies outside the tree.
            string(APPEND problems "\n  ${rel} includes ${shown}: a header of the tree is included in quotes")
            math(EXPR problem_count "${problem_count} + 1")
        endif()
        if(NOT inc STREQUAL "")
            if(inc MATCHES "${deny_re}")
                string(APPEND problems "\n  ${rel} includes ${shown}: ${from_unit} may not depend on ${CMAKE_MATCH_1}")
                math(EXPR problem_count "${problem_count} + 1")
                continue()
            endif()
            if(follows)
                reach("${inc}")
                if(DEFINED "REACH_${inc}" AND "${REACH_${inc}}" MATCHES "${deny_re}")
                    # The way there, header by header.
                    set(way "${inc}")
                    set(step "${inc}")
                    while(NOT "${VIA_${step}}" STREQUAL "")
                        set(step "${VIA_${step}}")
                        string(APPEND way " -> ${step}")
                    endwhile()
                    if(DEFINED "HOW_${step}")
                        string(APPEND way " (${HOW_${step}})")
                    endif()
                    string(APPEND problems
                           "\n  ${rel} includes ${shown}: ${from_unit} may not depend on ${CMAKE_MATCH_1}, which it reaches through ${way}")
                    math(EXPR problem_count "${problem_count} + 1")
                    # A header of a folder the row refuses is told as that too.
                endif()
            endif()
            if(inc MATCHES "${all_re}")
                if(NOT inc MATCHES "${family_re}")
                    continue()
                endif()
                # A family folder counts only when the row names it.
                if(inc MATCHES "${deep_re}" OR inc MATCHES "^links/family/")
                    continue()
                endif()
            endif()
            place("${inc}" to)
            if(to_folder STREQUAL "")
                string(REGEX REPLACE "/[^/]*$" "" to_folder "${inc}")
            endif()
            string(APPEND problems "\n  ${rel} includes ${shown}: ${from_folder} may not depend on ${to_folder}")
            math(EXPR problem_count "${problem_count} + 1")
        elseif(line MATCHES "<(QtWidgets/)?([A-Za-z0-9_]+)>")
            if(CMAKE_MATCH_1 OR DEFINED "WIDGET_HEADER_${CMAKE_MATCH_2}")
                string(APPEND problems
                       "\n  ${rel} includes <${CMAKE_MATCH_1}${CMAKE_MATCH_2}>: ${from_folder} is core and may not depend on QtWidgets")
                math(EXPR problem_count "${problem_count} + 1")
            endif()
        endif()
    endforeach()

    if(refuses_writes)
        # A folder that may not write neither declares a write class (a
        # function it offers would take it for a write) nor holds a tab's
        # handle, which opens every face.
        if("\n${text}" MATCHES "${own_declare_re}")
            report_matches("${rel}" "${text}" "(class|struct)[ \t]+(${own_declared_alt})[ \t]*;" "${own_declared_alt}"
                           "declares a write class (@WORD@) in a folder that may not write")
        endif()
        if(text MATCHES "${handle_re}")
            report_matches("${rel}" "${text}" "${handle_re}" "${handle_type_re}|StorePtr"
                           "names the tab's handle (@WORD@) in a folder that may not write")
        endif()
    endif()

    if(refuses_manager)
        string(FIND "${text}" "StationManager" manager_at)
        if(manager_at GREATER -1)
            # Line comments blanked: a note may name the manager.
            string(REGEX REPLACE "//[^\n]*" "" code "${text}")
            if(code MATCHES "${manager_name_re}")
                report_matches("${rel}" "${code}" "${manager_name_re}" "StationManager"
                               "names StationManager in a view, which is handed the open tabs")
            endif()
        endif()
    endif()

    string(FIND "${text}" "co_await" await_at)
    if(await_at GREATER -1)
        report_awaits("${rel}" "${text}")
    endif()

    if(rel MATCHES "^ui/" AND text MATCHES "${protocol_re}")
        # Blanked to as many spaces, so the lines keep their text's length.
        set(spoken "${text}")
        while(spoken MATCHES "${own_switch_re}")
            string(LENGTH "${CMAKE_MATCH_0}" switch_length)
            string(REPEAT " " ${switch_length} blank)
            string(REPLACE "${CMAKE_MATCH_0}" "${blank}" spoken "${spoken}")
        endwhile()
        if(spoken MATCHES "${protocol_re}")
            report_matches("${rel}" "${spoken}" "${protocol_re}" "[^\" ]+" "speaks the protocol (@WORD@)")
        endif()
    endif()
    if(scan_names)
        # Plain searches first: most files name nothing that could be a family.
        string(FIND "${text}" "Manager" manager_at)
        string(FIND "${text}" "OtherSystemKind::" kind_at)
        if(manager_at GREATER -1 OR kind_at GREATER -1)
            report_names("${rel}" "${text}")
        endif()
        if(text MATCHES "\"(${kinds_alt})\"")
            report_matches("${rel}" "${text}" "${raw_kind_re}" "\"[a-z0-9]+\"" "compares the raw kind text @WORD@")
        endif()
    endif()
endforeach()

list(LENGTH files count)
message(STATUS "layering: checked ${count} files")
if(problem_count GREATER 0)
    message(FATAL_ERROR "layering: ${problem_count} problems${problems}")
endif()
message(STATUS "layering: ${count} files keep to the table")
