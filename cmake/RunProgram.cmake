cmake_minimum_required(VERSION 3.25)

# Runs a program once and checks how it ended (cmake -P), for tests of the
# application as a terminal or the desktop starts it.
#   -DPROGRAM=<path>          what to run
#   -DARGS=<a|b|...>          its arguments, "|" between them (none when unset)
#   -DEXPECT_CODE=<n>         the exit code it must end with
#   -DEXPECT_OUT=<regex>      optional: what its standard output must match
#   -DEXPECT_ERR=<regex>      optional: what its standard error must match
#   -DREFUSE_ERR=<regex>      optional: what its standard error must not match
set(arguments "")
if(DEFINED ARGS)
    string(REPLACE "|" ";" arguments "${ARGS}")
endif()
execute_process(COMMAND "${PROGRAM}" ${arguments} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 60)
set(problems "")
if(NOT code STREQUAL "${EXPECT_CODE}")
    string(APPEND problems "\n  ended with ${code}, not ${EXPECT_CODE}")
endif()
if(DEFINED EXPECT_OUT AND NOT out MATCHES "${EXPECT_OUT}")
    string(APPEND problems "\n  its output does not match ${EXPECT_OUT}")
endif()
if(DEFINED EXPECT_ERR AND NOT err MATCHES "${EXPECT_ERR}")
    string(APPEND problems "\n  its error output does not match ${EXPECT_ERR}")
endif()
if(DEFINED REFUSE_ERR AND err MATCHES "${REFUSE_ERR}")
    string(APPEND problems "\n  its error output matches ${REFUSE_ERR}: ${CMAKE_MATCH_0}")
endif()
if(problems)
    message(FATAL_ERROR "${PROGRAM} ${arguments}:${problems}\n--- output:\n${out}--- error output:\n${err}")
endif()
message(STATUS "${PROGRAM} ${arguments}: as expected")
