#include "session/SystemCounts.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"

#include <QTest>

class TestSystemCounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void summaryText_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("online");
        QTest::addColumn<int>("planned");
        QTest::addColumn<qint64>("sinceStartMs");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        QTest::newRow("nothing") << 0 << 0 << 0 << qint64(0) << QStringLiteral("No devices added")
                                 << QStringLiteral("Seadmeid pole lisatud");
        QTest::newRow("one, just started")
            << 1 << 0 << 0 << qint64(14999) << QStringLiteral("connecting… (1 device)")
            << QStringLiteral("ühendan… (1 seade)");
        QTest::newRow("three, just started")
            << 3 << 0 << 1 << qint64(0) << QStringLiteral("connecting… (3 devices) · 1 offline devices")
            << QStringLiteral("ühendan… (3 seadet) · 1 offline-seadet");
        QTest::newRow("none online later")
            << 3 << 0 << 0 << qint64(15000) << QStringLiteral("0 / 3 connected")
            << QStringLiteral("0 / 3 ühendatud");
        QTest::newRow("all online") << 2 << 2 << 0 << qint64(0) << QStringLiteral("2 connected")
                                    << QStringLiteral("2 ühendatud");
        QTest::newRow("some online, planned")
            << 3 << 2 << 1 << qint64(0) << QStringLiteral("2 / 3 connected · 1 offline devices")
            << QStringLiteral("2 / 3 ühendatud · 1 offline-seadet");
        QTest::newRow("only planned") << 0 << 0 << 2 << qint64(0) << QStringLiteral("2 offline devices")
                                      << QStringLiteral("2 offline-seadet");
    }
    void summaryText()
    {
        QFETCH(int, total);
        QFETCH(int, online);
        QFETCH(int, planned);
        QFETCH(qint64, sinceStartMs);
        QFETCH(QString, english);
        QFETCH(QString, estonian);
        const SessionTestKit kit;
        const SystemCount count{total, online, planned};
        setTestLanguage("en");
        QCOMPARE(count.text(sinceStartMs), english);
        setTestLanguage("et");
        QCOMPARE(count.text(sinceStartMs), estonian);
    }
};

QTEST_GUILESS_MAIN(TestSystemCounts)
#include "tst_systemcounts.moc"
