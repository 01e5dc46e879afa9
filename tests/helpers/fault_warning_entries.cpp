// Two entries of a test executable whose tests all pass, each with Qt's
// warning that a timer was used where no event loop of Qt's runs: one while
// its test runs (a timer on a thread Qt did not start), one after main()
// returned (a static that starts its timer as it ends, after the application
// went). The test main must fail both (tests/CMakeLists.txt runs them):
//
//   tests_<group> fault_warning_in_a_test
//   tests_<group> fault_warning_at_exit

#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QTimer>
#include <thread>

namespace {

class FaultWarningInATest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timerOnAThreadQtDidNotStart()
    {
        std::thread([] {
            QTimer timer;
            timer.start(1000);
        }).join();
    }
};

class FaultWarningAtExit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void staticStartsItsTimerAsItEnds()
    {
        struct Ending
        {
            QTimer timer;
            ~Ending() { timer.start(1000); }
        };
        static Ending ending;
    }
};

template<typename Test> int runFaultWarning(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Test test;
    return TestRegistry::exec(&test, argc, argv);
}

[[maybe_unused]] const bool faultWarningInATestAdded =
    TestRegistry::add("fault_warning_in_a_test", &runFaultWarning<FaultWarningInATest>);
[[maybe_unused]] const bool faultWarningAtExitAdded =
    TestRegistry::add("fault_warning_at_exit", &runFaultWarning<FaultWarningAtExit>);

} // namespace

#include "fault_warning_entries.moc"
