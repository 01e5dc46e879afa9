// Antenna binding writes: what is sent for a change, the read-only rule,
// the scan keys of a port that stops scanning, and the channels a scanning
// port would leave without antenna.

#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/AntennaBindings.h"
#include "zadezavu/store/operations/PreferenceWrites.h"
#include "zadezavu/store/operations/RFWrites.h"

#include <QCoroTask>
#include <QTest>
#include <memory>

namespace {

/// An antenna port record with its bindings listed as (subAntennaId, binding).
Antenna antennaWith(const QString& id, const QList<std::pair<JSONValue, QString>>& entries,
                    const QString& state = QStringLiteral("Initialized"))
{
    // The entries go in just as they are listed, so a test can hold its sub antennas out of order
    // or give an id as text, such as JSONValue("1"), and see how the reader copes.
    JSONValue::Array bindings;
    for (const auto& [sub, binding] : entries)
        bindings.append(JSONValue::object({{"subAntennaId", sub}, {"binding", binding}}));
    // The port id is stored twice, as the record's own id and as antennaPortId. An empty state
    // still writes a "state" member, holding an empty string.
    return Antenna{id, JSONValue::object({{"antennaPortId", id}, {"state", state}, {"bindings", bindings}})};
}

// Flattens a written body to strings such as "0=Off", in the order sent, so one compare checks
// ids, bindings, order and count together. A body without a bindings array gives an empty list. An
// entry without an id shows as -1 and one without a binding ends at the equals sign, so a
// malformed body fails the compare and not the helper.
QStringList sentBindings(const JSONValue& body)
{
    QStringList out;
    for (const JSONValue& entry :
         body["bindings"].value_or(JSONValue()).arrayValue().value_or(JSONValue::Array{})) {
        out << QString::number(entry["subAntennaId"].value_or(JSONValue()).intValue().value_or(-1)) + u'=' +
                   entry["binding"].value_or(JSONValue()).stringValue().value_or(QString());
    }
    return out;
}

} // namespace

class TestStoreAntennas : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    // Made anew for each test and each data row, so faults and records set in one never reach the
    // next.
    std::unique_ptr<FakeStation> m_fake;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_fake = std::make_unique<FakeStation>();
        QVERIFY(m_fake->listen());
    }
    void cleanup()
    {
        // The reverse of init(): the station is taken down while the environment it was started in
        // still stands.
        m_fake.reset();
        m_env.reset();
    }

    // A row gives the bindings before, whose position is the sub antenna id, the channel switched
    // and the body expected. Switching on puts the channel on both sub antennas, whatever they
    // held. Switching off turns the entries that name the channel to Off. Row names count channels
    // from 1 and bindings from 0, so RF 2 is RfChannel1.
    void writesBothSubAntennas_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("binding");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("unbind RF 2 from both") << QStringList{"RfChannel1", "RfChannel1"} << "RfChannel1"
                                               << false << QStringList{"0=Off", "1=Off"};
        QTest::newRow("bind RF 3 to both") << QStringList{"RfChannel1", "RfChannel1"} << "RfChannel2" << true
                                           << QStringList{"0=RfChannel2", "1=RfChannel2"};
        // Sub antenna 0 names the channel and goes Off, while sub antenna 1 is scanning and must
        // be sent as Scan, or the unbinding would end its scan too.
        QTest::newRow("unbind keeps a scan")
            << QStringList{"RfChannel0", "Scan"} << "RfChannel0" << false << QStringList{"0=Off", "1=Scan"};
        // The record knows sub antenna 0 alone, yet the body names two: the absent one goes out as
        // Off.
        QTest::newRow("one entry padded")
            << QStringList{"RfChannel0"} << "RfChannel0" << false << QStringList{"0=Off", "1=Off"};
        QTest::newRow("no bindings at all")
            << QStringList{} << "RfChannel1" << false << QStringList{"0=Off", "1=Off"};
    }
    void writesBothSubAntennas()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, binding);
        QFETCH(bool, on);
        QFETCH(QStringList, sent);
        QList<std::pair<JSONValue, QString>> entries;
        for (qsizetype i = 0; i < before.size(); ++i)
            entries.append({JSONValue(qint64(i)), before.at(i)});
        OfflineStoreKit kit;
        kit.mark();
        QCoro::waitFor(
            TestStore::writes(kit.store).rf().setAntennaChannel(antennaWith("c", entries), binding, on));
        // The port is named in the path and again in the body, and both have to be the record's
        // id.
        QCOMPARE(kit.writes().first(), QStringLiteral("PUT /api/rf/antennas/c"));
        QCOMPARE(kit.bodies().first()["antennaPortId"], std::optional<JSONValue>(JSONValue("c")));
        QCOMPARE(sentBindings(kit.bodies().first()), sent);
    }

    void readOnlyStoreSendsNothing()
    {
        FaultyOfflineStation station(*m_fake, OfflineStation::create("T", "purple", false, false));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), QStringLiteral("pw"), false));
        // The lock goes on once the connection is up, so the refusal below comes from the lock and
        // not from a store that has nowhere to send.
        TestStore::usage(store).setUserLock(true);
        const std::optional<QString> reason = StationNotices::readOnlyReason(store);
        QVERIFY(reason);
        station.clearRecords();
        const auto outcome = QCoro::waitFor(TestStore::writes(store).rf().setAntennaChannel(
            antennaWith("a", {{0, "RfChannel0"}, {1, "RfChannel0"}}), "RfChannel0", false));
        QVERIFY(!outcome);
        // The refused write leaves the same text in lastError that readOnlyReason() gave
        // beforehand, so the user reads one reason in both places.
        QCOMPARE(StationNotices::lastError(store), reason);
        QCOMPARE(station.writeLines(), QStringList());
    }

    // Sends the same write twice, first refused and then accepted. Dropping the keys on a refusal
    // would leave a port that still scans with no record of the channel to go back to.
    void scanKeysGoOnlyAfterAnAcceptedWrite()
    {
        FaultyOfflineStation station(*m_fake, OfflineStation::create("T", "purple", false, false));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), QStringLiteral("pw"), false));
        QVERIFY(!StationNotices::liveUpdates(store));
        const Antenna scanning = antennaWith("a", {{0, "Scan"}, {1, "Off"}});
        // Puts in place by hand what a running scan leaves behind: the channel to restore here,
        // and the start mark on the next statement.
        UserDefaults::standard().set(StationPreferences::scanRestoreKey(store, "a"),
                                     QStringLiteral("RfChannel0"));
        TestStore::writes(store).preferences().markScanStart("a", true);
        // The host is part of the key, so port "a" of two stations keeps two separate entries.
        QCOMPARE(StationPreferences::scanRestoreKey(store, "a"),
                 "scanRestore." + StationIdentity::host(store) + ".a");

        // Refused: the keys stay, so the scan can still end with its channels restored.
        station.fail("PUT", "/api/rf/antennas/a", 409, "busy", 1);
        // The fault was set for one request, so the same write further down reaches the station
        // and is accepted.
        station.clearRecords();
        QVERIFY(
            !QCoro::waitFor(TestStore::writes(store).rf().setAntennaChannel(scanning, "RfChannel0", true)));
        QVERIFY(UserDefaults::standard().contains(StationPreferences::scanRestoreKey(store, "a")));
        QVERIFY(StationPreferences::scanStarted(store, "a"));
        // Live updates are off: every write is followed by a read of the antennas.
        QCOMPARE(station.requestLines(), (QStringList{"PUT /api/rf/antennas/a", "GET /api/rf/antennas"}));

        station.clearRecords();
        QVERIFY(
            QCoro::waitFor(TestStore::writes(store).rf().setAntennaChannel(scanning, "RfChannel0", true)));
        QVERIFY(!UserDefaults::standard().contains(StationPreferences::scanRestoreKey(store, "a")));
        QVERIFY(!StationPreferences::scanStarted(store, "a"));
        QCOMPARE(station.requestLines().first(), "PUT /api/rf/antennas/a");
        QCOMPARE(station.requestLines().last(), "GET /api/rf/antennas");
        // The scan on sub antenna 0 and the Off on sub antenna 1 both became RfChannel0, as read
        // from the store after the write.
        QCOMPARE(store.antennas().first().bindings(), (QStringList{"RfChannel0", "RfChannel0"}));
    }

    void bindingsReadBySubAntenna()
    {
        // Listed as 1 and then 0, with the 1 given as text. bindings() places each entry by its
        // id, so Scan comes first.
        const Antenna swapped = antennaWith("a", {{JSONValue("1"), "RfChannel1"}, {0, "Scan"}});
        QCOMPARE(swapped.bindings(), (QStringList{"Scan", "RfChannel1"}));
        Antenna odd = swapped;
        // A bare number and an object without members are no usable entries. The list still has
        // its two places, both Off, so callers can index it without a check.
        odd.json = JSONValue::object({{"bindings", JSONValue::array({JSONValue(3), JSONValue::object({})})}});
        QCOMPARE(odd.bindings(), (QStringList{"Off", "Off"}));
    }

    // Port "a" serves RfChannel0 on both sub antennas, and the answer lists the channel numbers,
    // counted from 0, that nobody else would serve. A second port bound to the channel does not
    // help when its state is Error or missing.
    void channelsLosingAllAntennas_data()
    {
        QTest::addColumn<QString>("otherState");
        QTest::addColumn<QString>("otherBinding");
        QTest::addColumn<QList<qint64>>("lost");
        QTest::newRow("no other serves RF 1") << "Initialized"
                                              << "RfChannel1" << QList<qint64>{0};
        QTest::newRow("another connected port serves RF 1") << "Connected"
                                                            << "RfChannel0" << QList<qint64>{};
        QTest::newRow("the other port is in error") << "Error"
                                                    << "RfChannel0" << QList<qint64>{0};
        QTest::newRow("the other port has no state") << ""
                                                     << "RfChannel0" << QList<qint64>{0};
    }
    void channelsLosingAllAntennas()
    {
        QFETCH(QString, otherState);
        QFETCH(QString, otherBinding);
        QFETCH(QList<qint64>, lost);
        const Antenna a = antennaWith("a", {{0, "RfChannel0"}, {1, "RfChannel0"}});
        Antenna b = antennaWith("b", {{0, otherBinding}, {1, otherBinding}}, otherState);
        // antennaWith() would write an empty state, so this row rebuilds the record with its
        // bindings alone.
        if (otherState.isEmpty())
            b.json = JSONValue::object({{"bindings", (*b.json.objectValue()).value("bindings")}});
        // Port "a" is in the list as well and must not count as its own replacement, or nothing
        // would ever be lost.
        QCOMPARE(AntennaBindings::channelsLosingAllAntennas(a, {a, b}), lost);
    }

    void channelsLosingAllAntennasSkipsOtherBindings()
    {
        // RfChannelX has no channel number and Scan names no channel, so both are passed over. The
        // third entry still counts and gives 3.
        const Antenna a = antennaWith("a", {{0, "RfChannelX"}, {1, "Scan"}, {2, "RfChannel3"}});
        QCOMPARE(AntennaBindings::channelsLosingAllAntennas(a, {a}), QList<qint64>{3});
    }
};

QTEST_GUILESS_MAIN(TestStoreAntennas)
#include "tst_storeantennas.moc"
