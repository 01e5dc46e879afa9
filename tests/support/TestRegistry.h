#pragma once
// Guarded by a macro too, which holds under whatever path a precompiled set
// met this header (a compiler cache hands sets over between checkouts): met
// twice, its constants would be defined twice.
#ifndef CVAIR_TESTS_SUPPORT_TEST_REGISTRY_H
#define CVAIR_TESTS_SUPPORT_TEST_REGISTRY_H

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
///
/// The executable fails, whatever its tests said, when Qt warns that a timer
/// or socket notifier was used where no event loop of Qt's runs ("…can only
/// be used with threads started with QThread"): on a thread Qt did not start,
/// or after the application object went, as a static's destructor at exit
/// does. Something the application's end should have closed was still
/// running, and Qt can only warn. A warning while the test runs or before
/// main() returns makes main() return non-zero; one at exit ends the process
/// with 1 once the leak check has run.
namespace TestRegistry {

using Run = int (*)(int argc, char* argv[]);

/// Registers a test's entry under the base name of `file` ("tst_x").
bool add(const char* file, Run run);

/// Runs the test named by argv[1]; lists the folder's tests when none is
/// named or the name is unknown.
int main(int argc, char* argv[]);

/// QTest::qExec for the registered tests: the same run, with the warnings
/// above seen while QTest logs (its message handler passes nothing on).
int exec(QObject* test, int argc, char* argv[]);

/// Runs what the event loop still holds (queued calls, deferred deletions)
/// before the application object goes, as a running application would: a
/// loop cancelled by the last test ends here rather than being reported as
/// leaked at exit.
void drainEvents();

} // namespace TestRegistry

/// The time limit CTest gives each test of this build (tests/CMakeLists.txt):
/// a wait that fails ends far within it, so the failure names its case
/// before CTest stops the test, which names none.
namespace TestRegistry {
inline constexpr int kTestLimitMs = CVAIR_TEST_LIMIT_S * 1000;

/// How long QTRY_VERIFY, QTRY_COMPARE and their kin wait for what must come
/// where a test names no time of its own: only a guard against a hang, far
/// above what a loaded two-core machine running the sanitizers needs (Qt's
/// own 5 s is not). A passing test waits no longer for it; a test that
/// names a time names it as such a guard too.
inline constexpr int kTryGuardMs = 20'000;

/// The guard of a single wait for long work (a flood of messages, a process
/// that starts): a fourth of the limit.
inline constexpr int kHangGuardMs = kTestLimitMs / 4;

static_assert(3 * kTryGuardMs <= kTestLimitMs && 3 * kHangGuardMs <= kTestLimitMs,
              "a guard within a factor of three of the limit");
} // namespace TestRegistry

// After a try-wait ran out, Qt waits twice its time again only to say how
// much longer the wait would have needed. Against a guard this far above
// need that says nothing, and it makes a wait with its fault in last three
// times its guard: within reach of the CTest limit.
#undef QTRY_TIMEOUT_DEBUG_IMPL
#define QTRY_TIMEOUT_DEBUG_IMPL(expr, timeoutValue, step)

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, TestRegistry::kTryGuardMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                                \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, TestRegistry::kTryGuardMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, TestRegistry::kTryGuardMs)
#undef QTRY_COMPARE_EQ
#define QTRY_COMPARE_EQ(left, right) QTRY_COMPARE_EQ_WITH_TIMEOUT(left, right, TestRegistry::kTryGuardMs)
#undef QTRY_COMPARE_NE
#define QTRY_COMPARE_NE(left, right) QTRY_COMPARE_NE_WITH_TIMEOUT(left, right, TestRegistry::kTryGuardMs)
#undef QTRY_COMPARE_LT
#define QTRY_COMPARE_LT(left, right) QTRY_COMPARE_LT_WITH_TIMEOUT(left, right, TestRegistry::kTryGuardMs)
#undef QTRY_COMPARE_LE
#define QTRY_COMPARE_LE(left, right) QTRY_COMPARE_LE_WITH_TIMEOUT(left, right, TestRegistry::kTryGuardMs)
#undef QTRY_COMPARE_GT
#define QTRY_COMPARE_GT(left, right) QTRY_COMPARE_GT_WITH_TIMEOUT(left, right, TestRegistry::kTryGuardMs)
#undef QTRY_COMPARE_GE
#define QTRY_COMPARE_GE(left, right) QTRY_COMPARE_GE_WITH_TIMEOUT(left, right, TestRegistry::kTryGuardMs)

/// For a test that needs its own main(): name that function instead, and
/// run the test object with TestRegistry::exec.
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
        const int rc = TestRegistry::exec(&tc, argc, argv);                                                  \
        TestRegistry::drainEvents();                                                                         \
        return rc;                                                                                           \
    }                                                                                                        \
    [[maybe_unused]] const bool registered_##TestObject = TestRegistry::add(__FILE__, runTest_##TestObject); \
    }

#endif // CVAIR_TESTS_SUPPORT_TEST_REGISTRY_H
