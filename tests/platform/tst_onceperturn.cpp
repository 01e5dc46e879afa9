#include "platform/OncePerTurn.h"

#include <QCoreApplication>
#include <QTest>
#include <memory>

/// Many requests before the next turn run the action once; none runs after
/// the owner is gone.
class TestOncePerTurn : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void manyRequestsOneRun()
    {
        QObject owner;
        int runs = 0;
        OncePerTurn once(&owner, [&runs] { ++runs; });
        once.request();
        once.request();
        QVERIFY(once.pending());
        QCOMPARE(runs, 0);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
        QVERIFY(!once.pending());
        once.request();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 2);
    }

    void nothingRunsAfterTheOwner()
    {
        int runs = 0;
        auto owner = std::make_unique<QObject>();
        OncePerTurn once(owner.get(), [&runs] { ++runs; });
        once.request();
        owner.reset();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
        once.request(); // no owner: nothing queued
        QVERIFY(!once.pending());
    }
};

QTEST_MAIN(TestOncePerTurn)
#include "tst_onceperturn.moc"
