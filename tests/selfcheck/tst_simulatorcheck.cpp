/*
 * Drives SimulatorCheck::run() with a scripted family on a manual clock, so a timetable of 7.5
 * seconds passes without waiting. A test registers its family for the sbc system through
 * ScopedFamilyProvider, starts the run and moves time on with runTo(); the run calls back into the
 * family, which logs what happened and when. Results are then read from three places: the family's
 * events, the files in the temporary folder and the user defaults. The quit callback merely
 * counts, so a test can tell that the run ended once and at which millisecond.
 */
#include "foundation/families/OtherSystems.h"
#include "links/family/Family.h"
#include "links/family/FamilyRegistry.h"
#include "links/family/FamilySimulatorCheckRole.h"
#include "platform/UserDefaults.h"
#include "selfcheck/families/SimulatorCheck.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fake family names this key in simulatorCheckKeys() and overwrites it in its steps, which
// lets a test see whether the earlier value is put back.
const QString kFakeHostsKey = QStringLiteral("fake.hosts");

/// A family whose simulator check is scripted: each step says when it ran
/// and changes the family's own entry, as a real family's writes would.
class FakeSimulatorFamily final : public Family, public FamilyViewersRole, public FamilySimulatorCheckRole
{
public:
    // Keeps a reference to the clock, so the family must not outlive it. The tests hold the family
    // as a local, which is gone before cleanup() resets the clock.
    explicit FakeSimulatorFamily(const Clock& clock)
        : m_clock(clock)
    {
    }

    QStringList events;

    [[nodiscard]] QStringList simulatorCheckKeys() const override { return {kFakeHostsKey}; }
    // Offsets in milliseconds from the start of the run, one per step. The position in the list is
    // the step number passed to runSimulatorCheckStep().
    [[nodiscard]] QList<qint64> simulatorCheckSteps() const override { return {2500, 6000}; }
    [[nodiscard]] qint64 simulatorCheckEndMs() const override { return 7500; }
    QString addCheckSimulator() override
    {
        // Logging the viewer count at this moment shows the order: "add viewers=1" means the
        // viewer was registered before the simulator was added.
        events.append(QStringLiteral("add viewers=%1").arg(viewers()));
        return QStringLiteral("sim-fake-1");
    }
    QStringList runSimulatorCheckStep(int step, const QString& host) override
    {
        // Replaces the stored list with one holding just this host, so a value kept from before is
        // really lost unless the run restores it.
        UserDefaults::standard().set(kFakeHostsKey, QVariantList{host});
        events.append(QStringLiteral("step %1 at %2").arg(step).arg(m_clock.monotonicMs() - m_startMs));
        return {QStringLiteral("step%1 %2").arg(step).arg(host)};
    }
    void removeCheckSimulator(const QString& host) override
    {
        events.append(QStringLiteral("remove %1 at %2").arg(host).arg(m_clock.monotonicMs() - m_startMs));
    }
    // Call right before SimulatorCheck::run(). The logged times are differences from this moment;
    // without the call they count from the clock's zero.
    void markStart() { m_startMs = m_clock.monotonicMs(); }

private:
    const Clock& m_clock;
    qint64 m_startMs = 0;
};

/// A family without the simulator check.
class BareFamily final : public Family
{};

} // namespace

/// The harness of the simulator checks over a scripted family: the
/// timetable from the start, the report's lines, the pictures, and the user
/// defaults and viewer count as they were before.
class TestSimulatorCheck : public QObject
{
    Q_OBJECT

    std::optional<TestProfile> m_profile;
    std::optional<ScopedManualClock> m_clock;
    std::optional<QTemporaryDir> m_dir;
    int m_quits = 0;

    SimulatorCheckSetup setup(QList<SimulatorCheckPicture> pictures = {}) const
    {
        return {QStringLiteral("TELLARION_SBC_TEST"), OtherSystemKind::sbc, std::move(pictures)};
    }
    // Advances by ms and not up to it: 7499 followed by 1 ends at 7500. Events are processed
    // afterwards so that queued work is done before the test looks.
    void runTo(qint64 ms)
    {
        m_clock->clock.advance(ms);
        QCoreApplication::processEvents();
    }
    QString report() const
    {
        QFile file(m_dir->filePath(QStringLiteral("report.txt")));
        // A report that can't be opened reads as an empty string, which then fails the comparison
        // in the calling test.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    void init()
    {
        m_profile.emplace();
        m_clock.emplace();
        m_dir.emplace();
        m_quits = 0;
    }
    void cleanup()
    {
        // Torn down in the reverse order of init().
        m_dir.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void stepsOnTheTimetableFromTheStart()
    {
        FakeSimulatorFamily family(m_clock->clock);
        // Declared after the family, so it is destroyed first and the registration ends while the
        // family still exists.
        ScopedFamilyProvider scoped(OtherSystemKind::sbc, family);
        family.markStart();
        SimulatorCheck::run(m_dir->path(), setup(), [this] { ++m_quits; });
        QVERIFY(OtherSystems::shared().isEnabled(OtherSystemKind::sbc));
        QCOMPARE(OtherSystems::shared().access(OtherSystemKind::sbc), SystemAccess::online);
        QCOMPARE(family.viewers(), 1);

        // One millisecond short of simulatorCheckEndMs(): no quit yet and no report file, so the
        // report appears at the end and not step by step.
        runTo(7499);
        QCOMPARE(m_quits, 0);
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("report.txt"))));
        runTo(1);
        QCOMPARE(m_quits, 1);
        QCOMPARE(
            family.events,
            (QStringList{QStringLiteral("add viewers=1"), QStringLiteral("step 0 at 2500"),
                         QStringLiteral("step 1 at 6000"), QStringLiteral("remove sim-fake-1 at 7500")}));
        const QStringList lines = report().split(QLatin1Char('\n'));
        // One host line, two step lines and the counts line make four; the line feed at the end of
        // the report adds an empty fifth when split.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.mid(0, 3),
                 (QStringList{QStringLiteral("host=sim-fake-1"), QStringLiteral("step0 sim-fake-1"),
                              QStringLiteral("step1 sim-fake-1")}));
        QVERIFY2(lines.at(3).startsWith(QStringLiteral("counts=")), qPrintable(report()));
        QCOMPARE(lines.at(4), QString());
    }

    void userDefaultsAndViewersComeBack_data()
    {
        QTest::addColumn<bool>("keptBefore");
        QTest::addColumn<int>("viewersBefore");
        QTest::newRow("nothing stored, no viewer") << false << 0;
        QTest::newRow("stored, another viewer") << true << 2;
    }
    void userDefaultsAndViewersComeBack()
    {
        QFETCH(bool, keptBefore);
        QFETCH(int, viewersBefore);
        UserDefaults& defaults = UserDefaults::standard();
        const QString enabledKey = OtherSystems::enabledKey(OtherSystemKind::sbc);
        const QString lastKey = OtherSystems::lastKey(OtherSystemKind::sbc);
        const QVariantList hosts{QStringLiteral("10.0.0.7")};
        if (keptBefore) {
            defaults.set(kFakeHostsKey, hosts);
            // Disabled and view-only are the opposite of what a run sets, enabled and online, so a
            // missing restore would show.
            defaults.set(enabledKey, false);
            defaults.set(lastKey, QStringLiteral("viewOnly"));
        } else {
            // With no entry before the run, the keys have to be absent again afterwards; a stored
            // default value would not do.
            defaults.remove(enabledKey);
            defaults.remove(lastKey);
        }
        FakeSimulatorFamily family(m_clock->clock);
        for (int i = 0; i < viewersBefore; ++i)
            family.addViewer();
        ScopedFamilyProvider scoped(OtherSystemKind::sbc, family);

        SimulatorCheck::run(m_dir->path(), setup(), [this] { ++m_quits; });
        // The run adds its own viewer to those already there: 2 becomes 3 during the run and 2
        // again at the end.
        QCOMPARE(family.viewers(), viewersBefore + 1);
        runTo(7500);
        QCOMPARE(m_quits, 1);

        QCOMPARE(family.viewers(), viewersBefore);
        QCOMPARE(defaults.contains(kFakeHostsKey), keptBefore);
        QCOMPARE(defaults.contains(enabledKey), keptBefore);
        QCOMPARE(defaults.contains(lastKey), keptBefore);
        if (keptBefore) {
            QCOMPARE(defaults.object(kFakeHostsKey), QVariant(hosts));
            QCOMPARE(defaults.object(enabledKey), QVariant(false));
            QCOMPARE(defaults.object(lastKey), QVariant(QStringLiteral("viewOnly")));
        }
    }

    void picturesAfterTheLastStep()
    {
        FakeSimulatorFamily family(m_clock->clock);
        ScopedFamilyProvider scoped(OtherSystemKind::sbc, family);
        int made = 0;
        // Counts its calls, which shows when the page is built and that it is built once.
        const auto page = [&made](const QString&) {
            ++made;
            return new QLabel(QStringLiteral("page"));
        };
        SimulatorCheck::run(m_dir->path(), setup({{QStringLiteral("page.png"), 300, 200, page}}),
                            [this] { ++m_quits; });
        // The last step is due at 6000. The page is not made at 5999, is made with the next
        // millisecond, and the remaining 1500 lead to the end at 7500.
        runTo(5999);
        QCOMPARE(made, 0);
        runTo(1);
        QCOMPARE(made, 1);
        runTo(1500);
        QCOMPARE(m_quits, 1);
        QCOMPARE(QImage(m_dir->filePath(QStringLiteral("page.png"))).size(), QSize(300, 200));
    }

    void aFamilyWithoutTheCheckStillReports()
    {
        BareFamily family;
        ScopedFamilyProvider scoped(OtherSystemKind::sbc, family);
        SimulatorCheck::run(m_dir->path(), setup(), [this] { ++m_quits; });
        // Zero milliseconds: time stands still and only pending events run, so the quit may not
        // depend on a timetable this family doesn't have.
        runTo(0);
        QCOMPARE(m_quits, 1);
        QVERIFY(report().startsWith(QStringLiteral("host=")));
    }
};

// The label in the picture test needs a QApplication, which QTEST_MAIN creates when Qt Widgets is
// in use. The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSimulatorCheck)
#include "tst_simulatorcheck.moc"
