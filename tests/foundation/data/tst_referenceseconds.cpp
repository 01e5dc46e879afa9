#include "foundation/data/ReferenceSeconds.h"

#include <QTest>
#include <limits>

class TestReferenceSeconds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unixPair_data()
    {
        QTest::addColumn<double>("unix");
        QTest::addColumn<double>("reference");
        QTest::newRow("the base") << 978307200.0 << 0.0;
        QTest::newRow("a minute later") << 978307260.0 << 60.0;
        QTest::newRow("before the base") << 0.0 << -978307200.0;
        QTest::newRow("a fraction") << 1700000000.25 << 721692800.25;
    }
    void unixPair()
    {
        QFETCH(double, unix);
        QFETCH(double, reference);
        QCOMPARE(ReferenceSeconds::fromUnix(unix), reference);
        QCOMPARE(ReferenceSeconds::toUnix(reference), unix);
    }

    void instantsRoundTrip()
    {
        const QDateTime at(QDate(2024, 5, 17), QTime(18, 30, 15, 250), Qt::UTC);
        const double seconds = ReferenceSeconds::of(at);
        QCOMPARE(seconds, ReferenceSeconds::fromUnix(double(at.toSecsSinceEpoch()) + 0.25));
        QCOMPARE(ReferenceSeconds::time(seconds), std::optional<QDateTime>(at));
        QCOMPARE(ReferenceSeconds::time(0)->toString(Qt::ISODate), QStringLiteral("2001-01-01T00:00:00Z"));
    }

    void numbersNoDateHoldsGiveNothing_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("huge") << 1e300;
        QTest::newRow("hugely negative") << -1e20;
    }
    void numbersNoDateHoldsGiveNothing()
    {
        QFETCH(double, seconds);
        QCOMPARE(ReferenceSeconds::time(seconds), std::nullopt);
    }
};

QTEST_MAIN(TestReferenceSeconds)
#include "tst_referenceseconds.moc"
