#include "platform/Teardown.h"

#include <QSignalSpy>
#include <QTest>

namespace {

/// A model as the families are: state news, and news of an event.
class TeardownAnnouncer final : public QObject
{
    Q_OBJECT
public:
    TeardownAnnouncer() { Teardown::enlist(this); }
    void stop()
    {
        Q_EMIT changed();
        Q_EMIT devicesChanged();
        Q_EMIT scanFinished();
    }

Q_SIGNALS:
    void changed();
    void devicesChanged();
    void scanFinished();
};

/// A part of a page that stops the model as it goes.
class StoppingPart final : public QObject
{
public:
    StoppingPart(TeardownAnnouncer& model, QObject* parent)
        : QObject(parent)
        , m_model(model)
    {
    }
    ~StoppingPart() override { m_model.stop(); }

private:
    TeardownAnnouncer& m_model;
};

} // namespace

/// What a tree's parts stop as it is taken apart reaches no one while it
/// goes; the state news come again on the next turn, for those who live on.
class TestTeardown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aQuietHoldsTheNewsUntilTheNextTurn()
    {
        TeardownAnnouncer model;
        QSignalSpy changed(&model, &TeardownAnnouncer::changed);
        QSignalSpy devices(&model, &TeardownAnnouncer::devicesChanged);
        QSignalSpy finished(&model, &TeardownAnnouncer::scanFinished);
        {
            const Teardown::Quiet outer;
            {
                const Teardown::Quiet inner;
                model.stop();
            }
            QVERIFY(Teardown::quiet());
            model.stop();
        }
        QVERIFY(!Teardown::quiet());
        QCOMPARE(changed.size(), 0);
        QCoreApplication::processEvents();
        // Its state once, whatever it held; an event it held is not made up.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(devices.size(), 1);
        QCOMPARE(finished.size(), 0);
        model.stop();
        QCOMPARE(finished.size(), 1);
    }

    void anAnnouncerBlockedBeforeStaysSoAndSaysNothing()
    {
        TeardownAnnouncer model;
        model.blockSignals(true);
        QSignalSpy changed(&model, &TeardownAnnouncer::changed);
        {
            const Teardown::Quiet quiet;
        }
        QVERIFY(model.signalsBlocked());
        QCoreApplication::processEvents();
        QCOMPARE(changed.size(), 0);
    }

    void aWatchedTreeGoesQuietly()
    {
        TeardownAnnouncer model;
        int heardWhileGoing = 0;
        auto* page = new QObject;
        auto* listener = new QObject(page);
        new StoppingPart(model, page);
        connect(&model, &TeardownAnnouncer::changed, listener, [&heardWhileGoing] { ++heardWhileGoing; });
        Teardown::watch(page);
        QSignalSpy changed(&model, &TeardownAnnouncer::changed);
        delete page;
        QCOMPARE(heardWhileGoing, 0);
        QCOMPARE(changed.size(), 0);
        // The quiet ended with the tree's last child; the state is said on the next pass.
        QVERIFY(!Teardown::quiet());
        QCoreApplication::processEvents();
        QCOMPARE(changed.size(), 1);
    }
};

QTEST_MAIN(TestTeardown)
#include "tst_teardown.moc"
