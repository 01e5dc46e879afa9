#pragma once

#include <QtTest/QTest>

/// The tests of one folder link into one executable (and compile in one
/// batch), so template code they share is generated once per folder rather
/// than once per test. Each test file still ends in QTEST_MAIN or
/// QTEST_GUILESS_MAIN: those expand to QTEST_MAIN_WRAPPER, redefined here to
/// register the test under its file's name instead of defining main().
/// The folder's executable runs the one test its first argument names, with
/// the rest of the arguments (CTest passes the name; see tests/CMakeLists.txt):
///
///     build/tests/tests_zadezavu_store tst_storelinks -v2
namespace TestRegistry {

using Run = int (*)(int argc, char* argv[]);

/// Registers a test's entry under the base name of `file` ("tst_x").
bool add(const char* file, Run run);

/// Runs the test named by argv[1]; lists the folder's tests when none is
/// named or the name is unknown.
int main(int argc, char* argv[]);

/// Runs what the event loop still holds (queued calls, deferred deletions)
/// before the application object goes, as a running application would: a
/// loop cancelled by the last test ends here rather than being reported as
/// leaked at exit.
void drainEvents();

} // namespace TestRegistry

/// For a test that needs its own main(): name that function instead.
#define CVAIR_TEST_ENTRY(function)                                                                           \
    namespace {                                                                                              \
    [[maybe_unused]] const bool registered_##function = TestRegistry::add(__FILE__, function);               \
    }

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                  \
    namespace {                                                                                              \
    int runTest_##TestObject(int argc, char* argv[])                                                         \
    {                                                                                                        \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                   \
        __VA_ARGS__                                                                                          \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        const int rc = QTest::qExec(&tc, argc, argv);                                                        \
        TestRegistry::drainEvents();                                                                         \
        return rc;                                                                                           \
    }                                                                                                        \
    [[maybe_unused]] const bool registered_##TestObject = TestRegistry::add(__FILE__, runTest_##TestObject); \
    }
