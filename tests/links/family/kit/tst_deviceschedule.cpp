#include "links/family/kit/DeviceSchedule.h"

#include <QTest>

namespace {

enum class RoutineStep : quint8 { poll, subscribe, meterRenew, unused };

} // namespace

/// A routine of three steps; each row is a script over it and what is due
/// at its end. Tokens: "ran:<step>@<ms>", "due:<step>", "set:<step>=<ms>",
/// "all-due".
class TestDeviceSchedule : public QObject
{
    Q_OBJECT

    static const QDateTime& base()
    {
        static const QDateTime start(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
        return start;
    }

    static RoutineStep stepNamed(QStringView name)
    {
        if (name == u"poll")
            return RoutineStep::poll;
        if (name == u"subscribe")
            return RoutineStep::subscribe;
        if (name == u"meterRenew")
            return RoutineStep::meterRenew;
        return RoutineStep::unused;
    }

private Q_SLOTS:
    void due_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<qint64>("atMs");
        /// Due steps at atMs, in the order poll, subscribe, meterRenew, unused.
        QTest::addColumn<QString>("due");
        QTest::addColumn<qint64>("pollLeftMs");

        QTest::newRow("never ran: all due at once")
            << "" << qint64(0) << "poll subscribe meterRenew" << qint64(0);
        QTest::newRow("just ran") << "ran:poll@0 ran:subscribe@0 ran:meterRenew@0" << qint64(0) << ""
                                  << qint64(5000);
        QTest::newRow("at the interval (at-or-after)")
            << "ran:poll@0 ran:subscribe@0 ran:meterRenew@0" << qint64(5000) << "poll" << qint64(0);
        QTest::newRow("at the interval (only past it)")
            << "ran:poll@0 ran:subscribe@0 ran:meterRenew@0" << qint64(10000) << "poll" << qint64(0);
        QTest::newRow("past the interval (only past it)") << "ran:poll@0 ran:subscribe@0 ran:meterRenew@0"
                                                          << qint64(10001) << "poll subscribe" << qint64(0);
        QTest::newRow("one step ran again") << "ran:poll@0 ran:subscribe@0 ran:meterRenew@0 ran:poll@4000"
                                            << qint64(5000) << "" << qint64(4000);
        QTest::newRow("made due") << "ran:poll@0 ran:subscribe@0 ran:meterRenew@0 due:subscribe" << qint64(1)
                                  << "subscribe" << qint64(4999);
        QTest::newRow("all made due") << "ran:poll@0 ran:subscribe@0 ran:meterRenew@0 all-due" << qint64(1)
                                      << "poll subscribe meterRenew" << qint64(0);
        QTest::newRow("a granted interval")
            << "ran:poll@0 ran:subscribe@0 ran:meterRenew@0 set:meterRenew=2000" << qint64(2000)
            << "meterRenew" << qint64(3000);
        QTest::newRow("a step never defined is never due")
            << "ran:unused@0 due:unused" << qint64(99999) << "poll subscribe meterRenew" << qint64(0);
    }

    void due()
    {
        QFETCH(QString, script);
        QFETCH(qint64, atMs);
        DeviceSchedule<RoutineStep> schedule{
            {RoutineStep::poll, 5000},
            {RoutineStep::subscribe, 10000, ScheduleSteps::Boundary::pastInterval},
            {RoutineStep::meterRenew, 30000}};
        for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
            if (token == u"all-due") {
                schedule.makeAllDue();
            } else if (token.startsWith(u"ran:")) {
                const QStringList parts = token.mid(4).split(u'@');
                schedule.ran(stepNamed(parts.at(0)), base().addMSecs(parts.at(1).toLongLong()));
            } else if (token.startsWith(u"due:")) {
                schedule.makeDue(stepNamed(token.mid(4)));
            } else if (token.startsWith(u"set:")) {
                const QStringList parts = token.mid(4).split(u'=');
                schedule.setInterval(stepNamed(parts.at(0)), parts.at(1).toLongLong());
            } else {
                QFAIL(qPrintable(token));
            }
        }
        const QDateTime now = base().addMSecs(atMs);
        QStringList due;
        const std::pair<RoutineStep, const char*> steps[] = {{RoutineStep::poll, "poll"},
                                                             {RoutineStep::subscribe, "subscribe"},
                                                             {RoutineStep::meterRenew, "meterRenew"},
                                                             {RoutineStep::unused, "unused"}};
        for (const auto& [step, name] : steps) {
            if (schedule.due(step, now))
                due.append(QString::fromLatin1(name));
            // Due exactly when nothing is left to wait.
            QCOMPARE(schedule.msUntilDue(step, now) == 0, schedule.due(step, now));
        }
        QTEST(due.join(u' '), "due");
        QTEST(schedule.msUntilDue(RoutineStep::poll, now), "pollLeftMs");
        QVERIFY(!schedule.defines(RoutineStep::unused));
    }

    // Waking for a step: msUntilDue is exactly where due() turns true, for
    // both boundaries; sinceRan says how long ago a step ran.
    void wakeForStep()
    {
        DeviceSchedule<RoutineStep> schedule{
            {RoutineStep::poll, 5000}, {RoutineStep::subscribe, 5000, ScheduleSteps::Boundary::pastInterval}};
        QCOMPARE(schedule.sinceRan(RoutineStep::poll, base()), std::nullopt);
        schedule.ran(RoutineStep::poll, base());
        schedule.ran(RoutineStep::subscribe, base());
        const QDateTime later = base().addMSecs(1200);
        QCOMPARE(schedule.sinceRan(RoutineStep::poll, later), std::optional<qint64>(1200));
        for (const RoutineStep step : {RoutineStep::poll, RoutineStep::subscribe}) {
            const qint64 left = schedule.msUntilDue(step, later);
            QVERIFY(!schedule.due(step, later.addMSecs(left - 1)));
            QVERIFY(schedule.due(step, later.addMSecs(left)));
        }
        QCOMPARE(schedule.interval(RoutineStep::subscribe), qint64(5000));
    }
};

QTEST_MAIN(TestDeviceSchedule)
#include "tst_deviceschedule.moc"
