# What the self-check runs of this folder share (include()d by a cmake -P
# script that has APP and WORK): the launch in a profile of its own, the
# report's patterns and the user-defaults entries that must be gone again.

# Runs the application offscreen with `switch` set to `value`, every
# switch in `EMPTY` set to an empty text (which counts as absent), the
# station files in `OFFLINE` among its offline stations, the user defaults
# of the file `DEFAULTS` stored, for at most `TIMEOUT` seconds (60);
# `SCREEN` names a screen file of the offscreen platform (its 800 × 600
# otherwise).
function(selfcheck_launch switch value)
    cmake_parse_arguments(ARG "" "TIMEOUT;DEFAULTS;SCREEN" "EMPTY;OFFLINE" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 60)
    endif()
    file(REMOVE_RECURSE "${WORK}")
    file(MAKE_DIRECTORY "${WORK}/home")
    if(ARG_DEFAULTS)
        file(MAKE_DIRECTORY "${WORK}/config/CorvanethAir")
        file(COPY_FILE "${ARG_DEFAULTS}" "${WORK}/config/CorvanethAir/defaults.cbor")
    endif()
    foreach(station IN LISTS ARG_OFFLINE)
        file(COPY "${station}" DESTINATION "${WORK}/data/CorvanethAir/offline")
    endforeach()
    set(ENV{HOME} "${WORK}/home")
    set(ENV{XDG_CONFIG_HOME} "${WORK}/config")
    set(ENV{XDG_DATA_HOME} "${WORK}/data")
    set(ENV{QT_QPA_PLATFORM} offscreen)
    if(ARG_SCREEN)
        set(ENV{QT_QPA_PLATFORM} "offscreen:configfile=${ARG_SCREEN}")
    endif()
    foreach(empty IN LISTS ARG_EMPTY)
        set(ENV{${empty}} "")
    endforeach()
    set(ENV{${switch}} "${value}")
    execute_process(COMMAND "${APP}" RESULT_VARIABLE rc TIMEOUT ${ARG_TIMEOUT})
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the application ended with ${rc}")
    endif()
endfunction()

# Fails unless `text` matches every pattern given after it. Read one by one:
# an unbalanced "[" of a pattern would join the rest of a list to it.
function(selfcheck_expect text)
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE 1 ${last})
        set(pattern "${ARGV${i}}")
        if(NOT text MATCHES "${pattern}")
            message(FATAL_ERROR "the report does not match \"${pattern}\":\n${text}")
        endif()
    endforeach()
endfunction()

# Fails unless every file of `folder`/ exists.
function(selfcheck_pictures folder)
    foreach(picture IN LISTS ARGN)
        if(NOT EXISTS "${folder}/${picture}")
            message(FATAL_ERROR "no ${picture}")
        endif()
    endforeach()
endfunction()

# Fails when the profile's stored defaults still name one of the keys (the
# profile held none of them before the check).
function(selfcheck_entries_gone)
    file(GLOB_RECURSE stored "${WORK}/config/*.cbor")
    foreach(file IN LISTS stored)
        file(READ "${file}" bytes HEX)
        foreach(key IN LISTS ARGN)
            string(HEX "${key}" hex)
            string(FIND "${bytes}" "${hex}" at)
            if(NOT at EQUAL -1)
                message(FATAL_ERROR "${key} is still stored in ${file}")
            endif()
        endforeach()
    endforeach()
endfunction()
