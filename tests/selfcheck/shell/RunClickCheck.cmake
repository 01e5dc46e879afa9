# The click check as the application runs it (cmake -P), over offline
# stations made from the fixture and with the two families of its targets
# switched on (families-on.cbor): with "test" and "test 6" every target's
# click leads to its page; without "test 6" its line says so and the walk
# goes on.
#   -DAPP=<the application>  -DWORK=<a scratch folder>
#   -DWITHOUT_SECOND=ON: the run without "test 6" (else the one with both)
include("${CMAKE_CURRENT_LIST_DIR}/../SelfCheckRun.cmake")
set(stations "${WORK}-stations")
file(REMOVE_RECURSE "${stations}")
file(READ "${CMAKE_CURRENT_LIST_DIR}/../../zadezavu/fixtures/offline-station.json" fixture)
foreach(name IN ITEMS "test" "test 6")
    string(MD5 hash "${name}")
    string(SUBSTRING "${hash}" 0 12 tail)
    string(REPLACE "\"name\": \"Side stage\"" "\"name\": \"${name}\"" station "${fixture}")
    string(REPLACE "E51AEAE277C8" "${tail}" station "${station}")
    string(MAKE_C_IDENTIFIER "${name}" file)
    file(WRITE "${stations}/${file}.json" "${station}")
endforeach()

set(result "[^\n]* @y=[0-9]+ frame=[0-9]+…[0-9]+ → [^\n]* \\(expected [^\n]*, before [^\n]*\\)\n")
set(ok "OK   ")
set(survey "^window content [0-9]+ layoutRect.maxY=[0-9]+ fullSize=false\n(scroll x=[^\n]*\n)*")

set(families "${CMAKE_CURRENT_LIST_DIR}/families-on.cbor")
if(NOT WITHOUT_SECOND)
    selfcheck_launch(TELLARION_CLICK_TEST "${WORK}/out" DEFAULTS "${families}"
        OFFLINE "${stations}/test.json" "${stations}/test_6.json")
    file(READ "${WORK}/out/report.txt" text)
    selfcheck_expect("${text}"
        "${survey}${ok}All devices${result}${ok}Spectrum & coordination${result}${ok}test${result}${ok}test 6${result}${ok}Digital 6000${result}${ok}EW-DX${result}${ok}Manual${result}${ok}Home${result}$")
else()
    selfcheck_launch(TELLARION_CLICK_TEST "${WORK}/out" DEFAULTS "${families}" OFFLINE "${stations}/test.json")
    file(READ "${WORK}/out/report.txt" text)
    selfcheck_expect("${text}" "\n${ok}test${result}test 6: NOT FOUND\n${ok}Digital 6000${result}")
endif()
