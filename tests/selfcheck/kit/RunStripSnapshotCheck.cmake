# Runs the application with the strip snapshot switched on, in a profile of
# its own (cmake -P): once for the picture, once with "STRIP_MEASURE" for the
# meter measurements beside the picture's path. (An empty option counts too;
# CMake cannot hand one on, so the unit test shows that.)
#   -DAPP=<the application>  -DWORK=<a scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/../SelfCheckRun.cmake")
selfcheck_launch(TELLARION_STRIP_SNAPSHOT "${WORK}/strips.png")
# 400 × 420: the width and height of a PNG's header, big-endian.
file(READ "${WORK}/strips.png" size OFFSET 16 LIMIT 8 HEX)
if(NOT size STREQUAL "00000190000001a4")
    message(FATAL_ERROR "the picture is not 400 × 420 (${size})")
endif()
if(EXISTS "${WORK}/strips.png.txt")
    message(FATAL_ERROR "the picture's run measured too")
endif()

set(ENV{STRIP_MEASURE} 1)
selfcheck_launch(TELLARION_STRIP_SNAPSHOT "${WORK}/strips.png")
if(EXISTS "${WORK}/strips.png")
    message(FATAL_ERROR "the measuring run made a picture")
endif()
file(READ "${WORK}/strips.png.txt" report)
set(entry " -?[0-9a-z]+=[0-9]+\\.[0-9][0-9]x[0-9]+\\.[0-9]")
set(six "${entry}${entry}${entry}${entry}${entry}${entry}")
selfcheck_expect("${report}"
    "^compact: nil=[^\n]* -5=[^\n]* -37=[^\n]* -89=[^\n]* -100=[^\n]* -138=[^\n]*\nnormal: nil=[^\n]*\nlarge: nil=[^\n]*\n$"
    "^compact:${six}\nnormal:${six}\nlarge:${six}\n$")
