#include "foundation/families/OtherSystems.h"
#include "session/SessionManager.h"
#include "session/planning/PendingBindProcessor.h"
#include "support/D6000TestKit.h"
#include "support/SessionTestKit.h"

#include <QTest>

namespace {

void pendingSwitchOn(OtherSystemKind kind, SystemAccess access)
{
    OtherSystems::shared().setEnabled(true, kind);
    OtherSystems::shared().setAccess(access, kind);
}

/// A planned device of one channel with the name and frequency, bound to
/// `to` with the intent; returns the planned id.
QString pendingBind(OtherSystemKind kind, const QString& to, qint64 index, const QString& name, qint64 kHz,
                    SessionManager::BindIntent intent)
{
    SessionManager& sessions = SessionManager::shared();
    const QString offline = sessions.addOfflineDevice(kind, QStringLiteral("Plan"), QString(), 0);
    sessions.setPlanned(kind, offline, offline, QString(), SessionSync::channelKey(kind, offline, index),
                        index, name, kHz, std::nullopt);
    sessions.bind(kind, offline, to, QStringLiteral("127.0.0.1"), intent);
    return offline;
}

} // namespace

class TestPendingBindProcessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsOnlyWhileBindsArePending()
    {
        SessionTestKit kit;
        int runs = 0;
        PendingBindProcessor processor(nullptr, [&runs] { ++runs; });
        const QList<OtherSystemKind> kinds = SessionSync::systems();
        QCOMPARE(kinds.size(), 5);
        for (const OtherSystemKind kind : kinds)
            kit.link(kind).announce();
        QCOMPARE(runs, 0); // neither created nor changed with nothing pending

        pendingBind(OtherSystemKind::ewdx, QStringLiteral("em"), 0, QStringLiteral("Vox"), 556125,
                    SessionManager::BindIntent::adopt);
        QCOMPARE(runs, 0); // a new intent waits for the next change
        for (const OtherSystemKind kind : kinds)
            kit.link(kind).announce();
        QCOMPARE(runs, kinds.size()); // any planning family's change counts

        SessionManager::shared().clearBindIntents();
        kit.link(OtherSystemKind::ewdx).announce();
        QCOMPARE(runs, kinds.size());
    }

    void aChangeDuringARunRunsAgainAfterIt()
    {
        SessionTestKit kit;
        pendingBind(OtherSystemKind::psm1000, QStringLiteral("p"), 1, QStringLiteral("Vox"), 556125,
                    SessionManager::BindIntent::send);
        int runs = 0;
        int depth = 0;
        int deepest = 0;
        PendingBindProcessor processor(nullptr, [&] {
            ++runs;
            deepest = std::max(deepest, ++depth);
            if (runs == 1)
                kit.link(OtherSystemKind::psm1000).announce(); // the send's write coming back
            --depth;
        });
        kit.link(OtherSystemKind::psm1000).announce();
        QCOMPARE(runs, 2);
        QCOMPARE(deepest, 1);
    }

    void viewOnlySendIsToldAndForgotten()
    {
        SessionTestKit kit;
        const OtherSystemKind kind = OtherSystemKind::d6000;
        pendingSwitchOn(kind, SystemAccess::viewOnly);
        PendingBindProcessor processor;
        pendingBind(kind, QStringLiteral("rx"), 1, QStringLiteral("Vox"), 556125,
                    SessionManager::BindIntent::send);
        FamilyDevice device;
        device.id = QStringLiteral("rx");
        device.host = QStringLiteral("127.0.0.1");
        device.connected = true;
        device.lastSeen = Clock::shared().now();
        device.channels = {{QStringLiteral("rx/rx1"), 1, QStringLiteral("Mic"), 500000}};
        kit.link(kind).held = {device};

        kit.link(kind).announce();
        QVERIFY(SessionManager::shared().bindIntents().isEmpty());
        QCOMPARE(SessionTestKit::toast(),
                 QStringLiteral("Digital 6000: bound – switch to Online and see the sync window to send"));
        QVERIFY(kit.link(kind).writes.isEmpty());
    }

    void sendWaitsForAReceiverThatConnectsLate()
    {
        D6000TestKit kit;
        D6000Manager& manager = kit.manager();
        PendingBindProcessor processor;
        kit.select({QStringLiteral("R1")});
        kit.link(QStringLiteral("R1")); // linked, nothing heard yet
        pendingBind(OtherSystemKind::d6000, QStringLiteral("R1"), 1, QStringLiteral("Vox"), 606500,
                    SessionManager::BindIntent::send);
        manager.publishReceivers();
        QCOMPARE(SessionManager::shared().bindIntents().size(), 1);

        // Its name first, the channels without a frequency yet: still waiting.
        manager.handle(*JSONValue::parse(QByteArrayLiteral(R"({"device":{"name":"EM A"}})")),
                       QStringLiteral("R1"));
        kit.clock().advance(D6000Manager::kFlushDelayMs);
        QCOMPARE(SessionManager::shared().bindIntents().size(), 1);
        QVERIFY(kit.sentTexts(QStringLiteral("R1")).filter(QStringLiteral("Vox")).isEmpty());

        manager.handle(*JSONValue::parse(QByteArrayLiteral(R"({"rx1":{"carrier":606125,"name":"Mic"}})")),
                       QStringLiteral("R1"));
        kit.clock().advance(D6000Manager::kFlushDelayMs);
        QVERIFY(SessionManager::shared().bindIntents().isEmpty());
        const QStringList sent = kit.sentTexts(QStringLiteral("R1"));
        QVERIFY2(!sent.filter(QStringLiteral(R"("name":"Vox")")).isEmpty(), qPrintable(sent.join(u' ')));
        QVERIFY2(!sent.filter(QStringLiteral(R"("carrier":606500)")).isEmpty(), qPrintable(sent.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestPendingBindProcessor)
#include "tst_pendingbindprocessor.moc"
