/*
 * Exercises the sync step between planned and live channels: listing the differences, sending
 * planned values to devices, adopting live values into the plan, and finishing binds that wait for
 * their device. A SyncDiff holds one field of one channel with its planned and live value; send()
 * and adopt() take a list of them, and processBindIntents() settles the intent that bind() left
 * behind. Tests switch the family on with an access mode, hold a device in its link and plan
 * channels before they ask for differences, then check the link's writes and the stored plan.
 */
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "support/SessionTestKit.h"

#include <QTest>

namespace {

// Both connected and seen just now, so the device counts as live under the rule of each family
// used here, whether that goes by the connection, by the time or by both.
FamilyDevice diffLiveDevice(const QString& id, QList<FamilyChannel> channels)
{
    FamilyDevice device;
    device.id = id;
    device.host = id;
    device.connected = true;
    device.lastSeen = Clock::shared().now();
    device.channels = std::move(channels);
    return device;
}

// The id doubles as host and the product stays empty. An empty optional for name or frequency
// plans nothing for that field.
void diffPlan(OtherSystemKind kind, const QString& id, const QString& key, qint64 index,
              const std::optional<QString>& name, const std::optional<qint64>& kHz)
{
    SessionManager::shared().setPlanned(kind, id, id, QString(), key, index, name, kHz, std::nullopt);
}

void diffSwitchOn(OtherSystemKind kind, SystemAccess access)
{
    OtherSystems::shared().setEnabled(true, kind);
    OtherSystems::shared().setAccess(access, kind);
}

// An id reads family|channel key|field, so comparing these lists checks the selection and the
// order at once.
QStringList diffIds(const QList<SyncDiff>& diffs)
{
    QStringList ids;
    for (const SyncDiff& diff : diffs)
        ids.append(diff.id());
    return ids;
}

} // namespace

class TestSyncDiffs : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    // Five planned channels yield two differences, both from p/1. The others drop out for an equal
    // value, no wish, no matching live channel, or a device that isn't live.
    void differencesOfLiveBoundDevices()
    {
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        diffSwitchOn(kind, SystemAccess::online);
        m_kit->link(kind).held = {
            diffLiveDevice(QStringLiteral("p"), {{QStringLiteral("p/1"), 1, QStringLiteral("vox"), {}},
                                                 {QStringLiteral("p/2"), 2, QStringLiteral("Gtr"), 600000},
                                                 {QStringLiteral("p/3"), 3, QStringLiteral("x"), 1}})};
        // Vox against vox is a difference, so case counts. So does a planned frequency where the
        // device reports none.
        diffPlan(kind, QStringLiteral("p"), QStringLiteral("p/1"), 1, QStringLiteral("Vox"), 556125);
        diffPlan(kind, QStringLiteral("p"), QStringLiteral("p/2"), 2, QStringLiteral("Gtr"), 600000); // equal
        // An empty planned name is treated like a missing one; otherwise the live name x and the
        // frequency 1 would show up as differences.
        diffPlan(kind, QStringLiteral("p"), QStringLiteral("p/3"), 3, QString(), std::nullopt); // no wish
        diffPlan(kind, QStringLiteral("p"), QStringLiteral("p/9"), 9, QStringLiteral("Z"),
                 1); // no counterpart
        diffPlan(kind, QStringLiteral("gone"), QStringLiteral("gone/1"), 1, QStringLiteral("Z"),
                 1); // not live

        const QList<SyncDiff> diffs = SessionSync::diffs();
        // Within a channel the name comes before the frequency.
        QCOMPARE(diffIds(diffs), (QStringList{"psm1000|p/1|name", "psm1000|p/1|frequency"}));
        QCOMPARE(diffs.at(0).plannedName, QStringLiteral("Vox"));
        QCOMPARE(diffs.at(0).liveName, QStringLiteral("vox"));
        // A difference fills the values of its own field only: the name entry has no planned
        // frequency, and the frequency entry further down has no planned name.
        QVERIFY(!diffs.at(0).plannedKHz);
        QCOMPARE(diffs.at(0).channelLabel, QStringLiteral("CH 1"));
        QCOMPARE(diffs.at(0).deviceName, QStringLiteral("p"));
        QCOMPARE(diffs.at(0).fieldLabel(), QStringLiteral("Name"));
        // The 556125 kHz are shown in MHz with three decimals, and a value the device doesn't
        // report appears as a dash.
        QCOMPARE(diffs.at(1).plannedText(), QStringLiteral("556.125 MHz"));
        QCOMPARE(diffs.at(1).liveText(), QStringLiteral("–"));
        QVERIFY(!diffs.at(1).plannedName);

        // The plan and the held device are still there; switching the family off is enough to
        // empty the list.
        OtherSystems::shared().setEnabled(false, kind);
        QVERIFY(SessionSync::diffs().isEmpty());
    }

    // The three families stand for the three access modes. Only ulxd is online, so only its values
    // may be written; the other two are reported back to the caller.
    void sendWritesOnlyOnline()
    {
        diffSwitchOn(OtherSystemKind::d6000, SystemAccess::viewOnly);
        diffSwitchOn(OtherSystemKind::ewdx, SystemAccess::offline);
        diffSwitchOn(OtherSystemKind::ulxd, SystemAccess::online);
        m_kit->link(OtherSystemKind::ulxd).held = {
            diffLiveDevice(QStringLiteral("u"), {{QStringLiteral("u/1"), 1, {}, {}}})};
        m_kit->link(OtherSystemKind::d6000).held = {
            diffLiveDevice(QStringLiteral("r"), {{QStringLiteral("r/rx1"), 1, {}, {}}})};

        const SyncDiff ewdxName{OtherSystemKind::ewdx, QStringLiteral("e"), {}, QStringLiteral("e/0"), {},
                                SyncDiff::Field::name, QStringLiteral("A")};
        SyncDiff d6kName = ewdxName;
        d6kName.system = OtherSystemKind::d6000;
        d6kName.channelKey = QStringLiteral("r/rx1");
        SyncDiff ulxdName{OtherSystemKind::ulxd, QStringLiteral("u"),   {}, QStringLiteral("u/1"), {},
                          SyncDiff::Field::name, QStringLiteral("Lead")};
        SyncDiff ulxdKHz{OtherSystemKind::ulxd,      QStringLiteral("u"), {},    QStringLiteral("u/1"), {},
                         SyncDiff::Field::frequency, std::nullopt,        512000};
        // Names a channel that the held device doesn't have. Nothing is written for it, and ulxd
        // still isn't reported as left out.
        SyncDiff ulxdGone = ulxdKHz;
        ulxdGone.channelKey = QStringLiteral("u/2");

        // The diffs of ewdx and d6000 occur twice and ewdx comes first, yet the result names each
        // family once, with d6000 ahead.
        const QList<OtherSystemKind> leftOut =
            SessionSync::send({ewdxName, ulxdName, d6kName, ulxdKHz, ewdxName, ulxdGone, d6kName});
        QCOMPARE(leftOut, (QList<OtherSystemKind>{OtherSystemKind::d6000, OtherSystemKind::ewdx}));
        QVERIFY(m_kit->link(OtherSystemKind::d6000).writes.isEmpty());
        QVERIFY(m_kit->link(OtherSystemKind::ewdx).writes.isEmpty());
        // Writes keep the order of the diffs passed in: the name, then the frequency.
        QCOMPARE(m_kit->link(OtherSystemKind::ulxd).writes, (QStringList{"u/1=Lead", "u/1=512000"}));
    }

    // Adopting puts the live value of each diff into the plan. The test holds no device, so the
    // values can come only from the diffs.
    void adoptTakesLiveValues()
    {
        const OtherSystemKind kind = OtherSystemKind::axient;
        // The channel has to be planned beforehand; the lookup further down is dereferenced
        // without a check.
        diffPlan(kind, QStringLiteral("a"), QStringLiteral("a/1"), 1, QStringLiteral("Vox"), 556125);
        const SyncDiff name{kind,
                            QStringLiteral("a"),
                            {},
                            QStringLiteral("a/1"),
                            {},
                            SyncDiff::Field::name,
                            QStringLiteral("Vox"),
                            std::nullopt,
                            std::nullopt};
        const SyncDiff kHz{kind,         QStringLiteral("a"),
                           {},           QStringLiteral("a/1"),
                           {},           SyncDiff::Field::frequency,
                           std::nullopt, 556125,
                           std::nullopt, 600000};
        SessionSync::adopt({name, kHz});
        const SessionChannel channel =
            *SessionManager::shared().plannedChannel(kind, QStringLiteral("a"), QStringLiteral("a/1"));
        // The name diff carries no live name, so the planned Vox is cleared instead of kept.
        QCOMPARE(channel.name, QString());
        QCOMPARE(channel.frequencyKHz, 600000);
    }

    // The intent has to outlive two passes: in the first no device is held, in the second the
    // device is live but reports no frequency. The third pass finds 600000 kHz and completes it.
    void pendingBindsWaitForAFrequency()
    {
        SessionManager& sessions = SessionManager::shared();
        const OtherSystemKind kind = OtherSystemKind::ewdx;
        diffSwitchOn(kind, SystemAccess::online);
        const QString offline = sessions.addOfflineDevice(kind, QString(), QString(), 1);
        diffPlan(kind, offline, offline + QStringLiteral("/0"), 0, QStringLiteral("Vox"), 556125);
        // Binding moves the plan from the offline device to em, and the channel key moves along:
        // planned under the offline id, it is read back below as em/0.
        sessions.bind(kind, offline, QStringLiteral("em"), QStringLiteral("em"),
                      SessionManager::BindIntent::adopt);

        SessionSync::processBindIntents(); // not held yet
        m_kit->link(kind).held = {
            diffLiveDevice(QStringLiteral("em"), {{QStringLiteral("em/0"), 0, QStringLiteral("Mic"), {}}})};
        SessionSync::processBindIntents(); // live, but no frequency reported
        QCOMPARE(sessions.bindIntents().size(), 1);

        // Changes the held device in place, as if a later report had brought the frequency.
        m_kit->link(kind).held[0].channels[0].frequencyKHz = 600000;
        SessionSync::processBindIntents();
        QVERIFY(sessions.bindIntents().isEmpty());
        const SessionChannel channel =
            *sessions.plannedChannel(kind, QStringLiteral("em"), QStringLiteral("em/0"));
        // Adopting replaces the planned Vox and 556125 with the device's own values and sends
        // nothing to it.
        QCOMPARE(channel.name, QStringLiteral("Mic"));
        QCOMPARE(channel.frequencyKHz, 600000);
        QVERIFY(m_kit->link(kind).writes.isEmpty());
    }

    // In view-only mode a send intent can't be carried out. It is still used up, with a message in
    // place of the write, so it isn't tried again on later passes.
    void sendIntentOfViewOnlyFamilyToasts()
    {
        SessionManager& sessions = SessionManager::shared();
        const OtherSystemKind kind = OtherSystemKind::d6000;
        diffSwitchOn(kind, SystemAccess::viewOnly);
        const QString offline = sessions.addOfflineDevice(kind, QString(), QString(), 1);
        // No name is planned, which is why a single difference, the frequency, is left at the end.
        diffPlan(kind, offline, offline + QStringLiteral("/rx1"), 1, std::nullopt, 556125);
        sessions.bind(kind, offline, QStringLiteral("rx"), QStringLiteral("10.0.0.1"),
                      SessionManager::BindIntent::send);
        // The channel reports a frequency, so this intent is settled in the first pass. Its 500000
        // kHz differ from the planned 556125, so there is something to send.
        m_kit->link(kind).held = {
            diffLiveDevice(QStringLiteral("rx"), {{QStringLiteral("rx/rx1"), 1, {}, 500000}})};

        SessionSync::processBindIntents();
        QVERIFY(sessions.bindIntents().isEmpty());
        QCOMPARE(m_kit->toast(),
                 QStringLiteral("Digital 6000: bound – switch to Online and see the sync window to send"));
        QVERIFY(m_kit->link(kind).writes.isEmpty());
        QCOMPARE(SessionSync::diffs().size(), 1); // still shown by the sync window
    }
};

QTEST_GUILESS_MAIN(TestSyncDiffs)
#include "tst_syncdiffs.moc"
