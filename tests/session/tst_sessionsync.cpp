/*
 * Exercises SessionSync, which sets what the family links report against what SessionManager has
 * planned. A link's held devices become live channels, bind candidates or disconnected candidates,
 * and its found devices become entries that wait to be added. bindOptions() joins these groups
 * into one sorted list. Each test fills held or found first and then queries, since the answers
 * depend on the link's state at the time of the call.
 */
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "support/SessionTestKit.h"

#include <QTest>

namespace {

/// A held device seen `ageMs` ago (never when negative).
FamilyDevice syncDevice(const QString& id, bool connected, qint64 ageMs, QList<FamilyChannel> channels = {})
{
    FamilyDevice device;
    device.id = id;
    // Host and id are the same here, so these devices can't show which of the two a function
    // reads.
    device.host = id;
    device.connected = connected;
    // A negative age leaves lastSeen unset, which is the case of a device never seen. Otherwise
    // the time counts back from Clock::shared(). The row with 29999 ms sits 1 ms under its limit,
    // so that clock must not move between here and the check.
    if (ageMs >= 0)
        device.lastSeen = Clock::shared().now().addMSecs(-ageMs);
    device.channels = std::move(channels);
    return device;
}

// Keeps the order of the candidates, so a comparison with a list of ids also checks the sorting.
QStringList syncCandidateIds(const QList<SessionSync::Candidate>& candidates)
{
    QStringList ids;
    for (const SessionSync::Candidate& candidate : candidates)
        ids.append(candidate.id);
    return ids;
}

} // namespace

// The kit is renewed for each data row too, so devices held for one row are gone in the next.
class TestSessionSync : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    // Three rules are covered. For d6000 only the time last seen counts, and it has to be under 10
    // s. For psm1000 and ewdx only the connection counts. For axient and ulxd both are needed:
    // connected, and seen less than 30 s ago.
    void liveRulePerFamily_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("live");
        const int d6k = OtherSystemKind::d6000;
        const int ax = OtherSystemKind::axient;
        // Live although not connected; the next row is connected but 10 s old and not live, so the
        // flag has no say for this family.
        QTest::newRow("d6000 seen 9.9 s ago") << d6k << false << qint64(9900) << true;
        QTest::newRow("d6000 seen 10 s ago") << d6k << true << qint64(10000) << false;
        QTest::newRow("d6000 never seen") << d6k << true << qint64(-1) << false;
        QTest::newRow("psm connected, never seen")
            << int(OtherSystemKind::psm1000) << true << qint64(-1) << true;
        QTest::newRow("psm not connected") << int(OtherSystemKind::psm1000) << false << qint64(0) << false;
        QTest::newRow("ewdx online") << int(OtherSystemKind::ewdx) << true << qint64(-1) << true;
        QTest::newRow("ewdx offline") << int(OtherSystemKind::ewdx) << false << qint64(0) << false;
        // The limit itself is excluded: 29999 ms is still live, 30000 ms is not.
        QTest::newRow("axient connected 29.999 s") << ax << true << qint64(29999) << true;
        QTest::newRow("axient connected 30 s") << ax << true << qint64(30000) << false;
        // Being connected doesn't make up for a missing time here, unlike for psm1000 and ewdx.
        QTest::newRow("axient connected never seen") << ax << true << qint64(-1) << false;
        QTest::newRow("axient seen, not connected") << ax << false << qint64(1000) << false;
        QTest::newRow("ulxd connected 1 s") << int(OtherSystemKind::ulxd) << true << qint64(1000) << true;
        QTest::newRow("ulxd connected 31 s") << int(OtherSystemKind::ulxd) << true << qint64(31000) << false;
    }
    // The same device is put to three queries that have to agree: a live one has channels and is a
    // bind candidate, any other has none and is a disconnected candidate. It must not appear in
    // both lists or in neither.
    void liveRulePerFamily()
    {
        QFETCH(int, family);
        QFETCH(bool, connected);
        QFETCH(qint64, ageMs);
        QFETCH(bool, live);
        const OtherSystemKind kind = OtherSystemKind::Value(family);
        // Nothing is planned for this id, since a planned device would be left out of both
        // candidate lists.
        m_kit->link(kind).held = {syncDevice(QStringLiteral("10.0.0.1"), connected, ageMs)};

        QCOMPARE(SessionSync::liveChannels(kind, QStringLiteral("10.0.0.1")).has_value(), live);
        QCOMPARE(syncCandidateIds(SessionSync::bindCandidates(kind)).size(), live ? 1 : 0);
        QCOMPARE(syncCandidateIds(SessionSync::disconnectedCandidates(kind)).size(), live ? 0 : 1);
        // A live device with no channels gives an empty list, not none.
        if (live)
            QVERIFY(SessionSync::liveChannels(kind, QStringLiteral("10.0.0.1"))->isEmpty());
    }

    // Labels and order depend on the family. ewdx counts its channels from 0 and shows them from
    // 1, and it sorts them; d6000 and psm1000 show the index as it is, and d6000 keeps the order
    // in which the link holds its channels.
    void liveChannelsLabelsAndOrder()
    {
        m_kit->link(OtherSystemKind::ewdx).held = {
            syncDevice(QStringLiteral("em"), true, -1,
                       {{QStringLiteral("em/1"), 1, QStringLiteral("B"), 500000},
                        {QStringLiteral("em/0"), 0, QStringLiteral("A"), {}}})};
        const auto ewdx = SessionSync::liveChannels(OtherSystemKind::ewdx, QStringLiteral("em"));
        QVERIFY(ewdx);
        QCOMPARE(ewdx->size(), 2);
        // Held second, returned first: index 0 becomes CH 1, and a frequency that isn't reported
        // stays empty instead of turning into 0.
        QCOMPARE(ewdx->at(0), (SessionSync::LiveChannel{QStringLiteral("em/0"), 0, QStringLiteral("CH 1"),
                                                        QStringLiteral("A"), std::nullopt}));
        QCOMPARE(ewdx->at(1).label, QStringLiteral("CH 2"));
        QCOMPARE(ewdx->at(1).kHz, 500000);

        // An age of 0 is what makes this receiver live; for d6000 the false connection flag
        // doesn't matter.
        m_kit->link(OtherSystemKind::d6000).held = {
            syncDevice(QStringLiteral("rx"), false, 0,
                       {{QStringLiteral("rx/rx2"), 2, {}, {}}, {QStringLiteral("rx/rx1"), 1, {}, {}}})};
        const auto d6k = SessionSync::liveChannels(OtherSystemKind::d6000, QStringLiteral("rx"));
        QCOMPARE(d6k->at(0).label, QStringLiteral("RX 2")); // stored order kept
        QCOMPARE(d6k->at(1).label, QStringLiteral("RX 1"));
        m_kit->link(OtherSystemKind::psm1000).held = {
            syncDevice(QStringLiteral("p"), true, -1, {{QStringLiteral("p/1"), 1, {}, {}}})};
        QCOMPARE(SessionSync::liveChannels(OtherSystemKind::psm1000, QStringLiteral("p"))->at(0).label,
                 QStringLiteral("CH 1"));
        // A family without live channels gives no value at all, which callers can tell from the
        // empty list of a live device without channels.
        QVERIFY(!SessionSync::liveChannels(OtherSystemKind::l6000, QStringLiteral("p")));
        // A d6000 key has rx before the number, a ulxd key has the bare number. Plans and live
        // channels meet through these keys, so both sides must build them the same way.
        QCOMPARE(SessionSync::channelKey(OtherSystemKind::d6000, QStringLiteral("x"), 2),
                 QStringLiteral("x/rx2"));
        QCOMPARE(SessionSync::channelKey(OtherSystemKind::ulxd, QStringLiteral("x"), 2),
                 QStringLiteral("x/2"));
    }

    // Of the four held devices, the first is an offline device and the second has a plan under its
    // own address. Both are taken already, so neither may be offered for binding, even though the
    // second is connected.
    void plannedOnlyAndBoundDevicesAreNoCandidates()
    {
        SessionManager& sessions = SessionManager::shared();
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        const QString offline = sessions.addOfflineDevice(kind, QString(), QStringLiteral("P10T"), 2);
        sessions.setPlanned(kind, QStringLiteral("10.0.0.7"), QStringLiteral("10.0.0.7"), QString(),
                            QStringLiteral("10.0.0.7/1"), 1, std::nullopt, std::nullopt, std::nullopt);
        m_kit->link(kind).held = {syncDevice(offline, false, -1),
                                  syncDevice(QStringLiteral("10.0.0.7"), true, -1),
                                  syncDevice(QStringLiteral("10.0.0.8"), false, -1),
                                  syncDevice(QStringLiteral("10.0.0.9"), true, -1)};

        QCOMPARE(syncCandidateIds(SessionSync::bindCandidates(kind)), QStringList{"10.0.0.9"});
        QCOMPARE(syncCandidateIds(SessionSync::disconnectedCandidates(kind)), QStringList{"10.0.0.8"});

        // An empty selection gives false, not the true that a plain test over all elements would
        // return for an empty list.
        QVERIFY(!SessionSync::allPlannedOnly(kind, {}));
        QVERIFY(SessionSync::allPlannedOnly(
            kind, {offline + QStringLiteral("/1"), offline + QStringLiteral("/2")}));
        // One channel of a device with a real address is enough to turn the answer to false,
        // although that device is planned as well.
        QVERIFY(!SessionSync::allPlannedOnly(kind,
                                             {offline + QStringLiteral("/1"), QStringLiteral("10.0.0.7/1")}));
        QVERIFY(!SessionSync::allPlannedOnly(kind, {QStringLiteral("10.0.0.9/1")}));
    }

    // The name is looked for in three steps: the trimmed name; then the trimmed model followed by
    // h, which is both host and id here; then a product chosen by the number of channels, again
    // followed by h.
    void shureNames_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("shown");
        const int ax = OtherSystemKind::axient;
        const int ulx = OtherSystemKind::ulxd;
        QTest::newRow("axient 2 ch") << ax << QString() << QString() << 2 << QStringLiteral("AD4D h");
        QTest::newRow("axient 4 ch") << ax << QString() << QString() << 4 << QStringLiteral("AD4Q h");
        QTest::newRow("ulxd 2 ch") << ulx << QString() << QString() << 2 << QStringLiteral("ULXD4D h");
        QTest::newRow("ulxd 4 ch") << ulx << QString() << QString() << 4 << QStringLiteral("ULXD4Q h");
        // Three channels match neither the two nor the four channel product, so the plain ULXD4 is
        // used.
        QTest::newRow("ulxd 3 ch") << ulx << QString() << QString() << 3 << QStringLiteral("ULXD4 h");
        QTest::newRow("name trimmed")
            << ax << QStringLiteral(" \tDrums ") << QString() << 2 << QStringLiteral("Drums");
        // Two channels alone would give ULXD4D; the device's own model goes before the count.
        QTest::newRow("blank name, model")
            << ulx << QStringLiteral("  ") << QStringLiteral(" ULXD4Q ") << 2 << QStringLiteral("ULXD4Q h");
    }
    void shureNames()
    {
        QFETCH(int, family);
        QFETCH(QString, name);
        QFETCH(QString, model);
        QFETCH(int, channels);
        QFETCH(QString, shown);
        const OtherSystemKind kind = OtherSystemKind::Value(family);
        // The parentheses make a list of that many default channels; their content plays no part,
        // only their number.
        FamilyDevice device = syncDevice(QStringLiteral("h"), true, 0, QList<FamilyChannel>(channels));
        device.name = name;
        device.model = model;
        m_kit->link(kind).held = {device};
        // value(0) yields a default candidate when the list is empty, so a missing device fails
        // the comparison instead of reading past the end.
        QCOMPARE(SessionSync::bindCandidates(kind).value(0).name, shown);
        QCOMPARE(SessionSync::deviceName(kind, QStringLiteral("h")), shown);
        // An id that the link doesn't hold comes back as its own name, so there is something to
        // show.
        QCOMPARE(SessionSync::deviceName(kind, QStringLiteral("unknown")), QStringLiteral("unknown"));
    }

    // Turns found devices into waiting entries, family by family, and then adds some of them.
    // Missing values are filled from others, and the rules for host, product and password differ
    // between the families.
    void waitingPerFamily()
    {
        m_kit->link(OtherSystemKind::d6000).found = {
            {QStringLiteral("rx-1"),
             QStringLiteral("10.0.0.1"),
             {},
             QStringLiteral("EM A"),
             QStringLiteral("EM 6000"),
             false,
             false},
            {QStringLiteral("rx-2"), QStringLiteral("10.0.0.2"), {}, {}, {}, false, true},
            {QStringLiteral("offline-12345678"), QStringLiteral("x"), {}, {}, {}, false, false}};
        // One of three is left: rx-2 is dropped for its last flag, and the entry with the offline
        // id is dropped although both of its flags are false.
        QCOMPARE(SessionSync::waiting(OtherSystemKind::d6000),
                 (QList<SessionSync::Waiting>{{QStringLiteral("rx-1"), QStringLiteral("10.0.0.1"),
                                               QStringLiteral("EM A"), QStringLiteral("EM 6000"),
                                               SessionSync::Waiting::Status::waiting, false}}));

        m_kit->link(OtherSystemKind::psm1000).found = {
            {{}, QStringLiteral("10.0.0.3"), {}, {}, {}, false, false}};
        // With nothing but a host given, the host also serves as id and name, and the product
        // falls back to P10T.
        QCOMPARE(SessionSync::waiting(OtherSystemKind::psm1000).value(0),
                 (SessionSync::Waiting{QStringLiteral("10.0.0.3"), QStringLiteral("10.0.0.3"),
                                       QStringLiteral("10.0.0.3"), QStringLiteral("P10T"),
                                       SessionSync::Waiting::Status::waiting, false}));

        m_kit->link(OtherSystemKind::ewdx).found = {{{},
                                                     {},
                                                     QStringLiteral("10.0.0.4"),
                                                     QStringLiteral("EM 4 Stage"),
                                                     QStringLiteral("EW-DX EM 4 Dante"),
                                                     false,
                                                     false},
                                                    {{},
                                                     QStringLiteral("em2.local"),
                                                     QStringLiteral("10.0.0.5"),
                                                     QStringLiteral("EM 2"),
                                                     {},
                                                     true,
                                                     false}};
        const QList<SessionSync::Waiting> ewdx = SessionSync::waiting(OtherSystemKind::ewdx);
        QCOMPARE(ewdx.size(), 2);
        // The second field is empty here, so the third supplies the host and through it the id. In
        // the other entry the second field is filled and wins, giving em2.local and not 10.0.0.5.
        QCOMPARE(ewdx.at(0).host, QStringLiteral("10.0.0.4"));
        QCOMPARE(ewdx.at(0).id, QStringLiteral("10.0.0.4"));
        QCOMPARE(ewdx.at(0).product, QStringLiteral("EW-DX EM 4 Dante"));
        // The password is needed when the sixth field is false. The d6000 and psm1000 entries
        // above have false there too and ask for none, so this belongs to ewdx.
        QVERIFY(ewdx.at(0).needsPassword);
        QCOMPARE(ewdx.at(1).host, QStringLiteral("em2.local"));
        QVERIFY(!ewdx.at(1).needsPassword);
        QVERIFY(SessionSync::waiting(OtherSystemKind::sbc).isEmpty());

        // Adding: Digital 6000 by id; the password only for EW-DX.
        SessionSync::addWaiting(OtherSystemKind::d6000, SessionSync::waiting(OtherSystemKind::d6000).at(0),
                                QStringLiteral("pw"));
        SessionSync::addWaiting(OtherSystemKind::psm1000,
                                SessionSync::waiting(OtherSystemKind::psm1000).at(0), QStringLiteral("pw"));
        SessionSync::addWaiting(OtherSystemKind::ewdx, ewdx.at(0), QStringLiteral("pw"));
        // The link notes id, host and password, with a dash for no password. The same pw went into
        // all three calls, but only ewdx passes it on.
        QCOMPARE(m_kit->link(OtherSystemKind::d6000).addedFound, QStringList{"rx-1|10.0.0.1|-"});
        QCOMPARE(m_kit->link(OtherSystemKind::psm1000).addedFound, QStringList{"10.0.0.3|10.0.0.3|-"});
        QCOMPARE(m_kit->link(OtherSystemKind::ewdx).addedFound, QStringList{"10.0.0.4|10.0.0.4|pw"});
    }

    // Online devices come first, then waiting ones, then disconnected ones, and each group is
    // sorted by host. The lists below are out of order on purpose.
    void bindOptionsOrder()
    {
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        m_kit->link(kind).held = {syncDevice(QStringLiteral("10.0.0.10"), false, -1),
                                  syncDevice(QStringLiteral("10.0.0.10a"), true, -1),
                                  syncDevice(QStringLiteral("10.0.0.9"), false, -1),
                                  syncDevice(QStringLiteral("10.0.0.11"), true, -1),
                                  syncDevice(QStringLiteral("10.0.0.2"), true, -1)};
        m_kit->link(kind).found = {{{}, QStringLiteral("10.0.0.100"), {}, {}, {}, false, false},
                                   {{}, QStringLiteral("10.0.0.1"), {}, {}, {}, false, false}};
        QStringList hosts;
        QList<SessionSync::Waiting::Status> statuses;
        for (const SessionSync::Waiting& option : SessionSync::bindOptions(kind)) {
            hosts.append(option.host);
            statuses.append(option.status);
        }
        QCOMPARE(hosts, (QStringList{"10.0.0.2", "10.0.0.10a", "10.0.0.11", "10.0.0.1", "10.0.0.100",
                                     "10.0.0.9", "10.0.0.10"}));
        using S = SessionSync::Waiting::Status;
        QCOMPARE(statuses, (QList<S>{S::online, S::online, S::online, S::waiting, S::waiting, S::disconnected,
                                     S::disconnected}));
        QCOMPARE(SessionSync::Waiting::statusText(S::disconnected),
                 QStringLiteral("disconnected – syncs when it comes online"));
    }
};

QTEST_GUILESS_MAIN(TestSessionSync)
#include "tst_sessionsync.moc"
