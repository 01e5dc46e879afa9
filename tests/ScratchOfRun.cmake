# Included first by every run script of a test that is handed a scratch
# folder (cmake -P, with WORK). The folder it is handed lies in the build
# folder, which every ctest run on that build shares: two runs side by side
# would empty each other's profile and reports part-way. Under ctest each run
# hands each test a state folder of its own (TestHomesOfRun.cmake), so the
# scratch folder moves in there under its own name. Run by hand, outside
# ctest, it stays where given.
if(DEFINED ENV{CVAIR_TEST_HOMES} AND DEFINED ENV{XDG_STATE_HOME} AND WORK)
    get_filename_component(scratch_name "${WORK}" NAME)
    set(WORK "$ENV{XDG_STATE_HOME}/${scratch_name}")
    unset(scratch_name)
endif()
