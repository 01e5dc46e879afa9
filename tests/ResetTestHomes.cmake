# cmake -DHOMES=<folder> -DNAMES=<file, a test name a line> -P ResetTestHomes.cmake
# Makes every test's home anew and empty, so no test reads what a test of an
# earlier run (or beside it) wrote there.
file(REMOVE_RECURSE "${HOMES}")
file(STRINGS "${NAMES}" names)
foreach(name IN LISTS names)
    foreach(part home config data cache state)
        file(MAKE_DIRECTORY "${HOMES}/${name}/${part}")
    endforeach()
endforeach()
