// The expand-all switch's rules: the knob's position, the decision on the
// release point and the tips.

#include "foundation/kit/ExpandAllRules.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

class TestExpandAllRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void position_data()
    {
        QTest::addColumn<QSet<qint64>>("expanded");
        QTest::addColumn<QList<qint64>>("all");
        QTest::addColumn<int>("position");
        using P = ExpandAllRules::Position;
        QTest::newRow("none open") << QSet<qint64>{9} << QList<qint64>{1, 2, 3} << int(P::left);
        QTest::newRow("no devices") << QSet<qint64>{} << QList<qint64>{} << int(P::left);
        QTest::newRow("one of three") << QSet<qint64>{2} << QList<qint64>{1, 2, 3} << int(P::middle);
        QTest::newRow("all, others too")
            << QSet<qint64>{1, 2, 3, 9} << QList<qint64>{1, 2, 3} << int(P::right);
    }
    void position()
    {
        QFETCH(QSet<qint64>, expanded);
        QFETCH(QList<qint64>, all);
        QFETCH(int, position);
        QCOMPARE(int(ExpandAllRules::position(expanded, all)), position);
    }

    void releaseDecidesByItsPoint()
    {
        const QList<qint64> all{4, 7};
        QCOMPARE(ExpandAllRules::release(27, 54, all), QSet<qint64>());
        QCOMPARE(ExpandAllRules::release(27.5, 54, all), (QSet<qint64>{4, 7}));
        QCOMPARE(ExpandAllRules::release(0, 54, all), QSet<qint64>());
        QCOMPARE(ExpandAllRules::release(54, 54, all), (QSet<qint64>{4, 7}));
        QCOMPARE(ExpandAllRules::release(50, 54, {}), std::nullopt);
        QCOMPARE(ExpandAllRules::knobOffset(ExpandAllRules::Position::middle), 19.0);
    }

    void tips()
    {
        TestProfile profile;
        setTestLanguage("en");
        QCOMPARE(ExpandAllRules::tip(false), QStringLiteral("Unavailable – no paired devices"));
        setTestLanguage("et");
        QCOMPARE(ExpandAllRules::tip(true),
                 QStringLiteral("Klõps vasakul sulgeb kõik read, paremal avab kõik"));
    }
};

QTEST_GUILESS_MAIN(TestExpandAllRules)
#include "tst_expandallrules.moc"
