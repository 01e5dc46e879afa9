// Antenna scanning on a loopback station whose antenna collection changes
// only when the test edits it (so a station that keeps the antenna bound
// comes for free): what is remembered and written, the checks on the manual
// clock with their second write and failure, switching off, and the
// warning shown before a scan.

#include "fakes/LoopbackStation.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/store/AntennaScan.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"
#include "zadezavu/store/operations/RFWrites.h"

#include <QCoroTask>
#include <QTest>
#include <memory>

namespace {

// Each bindings argument is pasted in as raw JSON text, so it must be a complete array; the parse
// result is dereferenced unchecked. Antenna b has to stay second, because antennaB() picks it by
// position.
JSONValue scanTestAntennas(const char* aBindings, const char* bBindings)
{
    const QByteArray json = QByteArray(R"([{"antennaPortId":"a","state":"Connected","bindings":)") +
                            aBindings + R"(},{"antennaPortId":"b","state":"Connected","bindings":)" +
                            bBindings + "}]";
    return *JSONValue::parse(json);
}

// Channel names count from zero while the labels count from one: RfChannel2 is RF 3, RfChannel1 is
// RF 2.
const char* const kScanTestOnRF3 =
    R"([{"subAntennaId":0,"binding":"RfChannel2"},{"subAntennaId":1,"binding":"RfChannel2"}])";
const char* const kScanTestOnRF2 =
    R"([{"subAntennaId":0,"binding":"RfChannel1"},{"subAntennaId":1,"binding":"RfChannel1"}])";
// The same pair that switching scanning on writes, so serving this document for b plays a station
// that accepted the change.
const char* const kScanTestScanning =
    R"([{"subAntennaId":0,"binding":"Scan"},{"subAntennaId":1,"binding":"Off"}])";

} // namespace

// Tests judge the store by the requests the station recorded, by the saved preferences and by its
// last error. Time moves through the manual clock, so a check comes due when a test advances it.
class TestAntennaScan : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<LoopbackStation> m_station;
    // Holds no store until init() renews it, after the environment and the station exist.
    TestStore m_store{nullptr};

    // Antenna a stays on RF 2 throughout; b's bindings are the variable. The document has to be in
    // place before connecting, so that antennaB() finds b in the store afterwards.
    void connectWith(const char* bBindings)
    {
        m_station->docs.insert("/api/rf/antennas", scanTestAntennas(kScanTestOnRF2, bBindings));
        QCoro::waitFor(
            TestStore::connection(*m_store).connect(m_station->host(), LoopbackStation::kPassword, false));
        QCOMPARE(TestStore::connection(*m_store).state().kind(), StationState::ConnectionState::connected);
        // Live updates on: only the checks read the antennas.
        QTRY_VERIFY(StationNotices::liveUpdates(*m_store));
        // Drops what connecting itself requested, so that antennaReads() and writtenToB() count
        // from zero.
        m_station->fake().clearRecords();
    }
    Antenna antennaB() const { return m_store->antennas().value(1); }
    /// The bindings of every PUT of antenna b, in order.
    QList<QStringList> writtenToB() const
    {
        // A PUT with a missing or unreadable bindings list still adds an empty entry, and an item
        // without a binding adds an empty string, so a malformed write shows up as a mismatch
        // instead of vanishing.
        QList<QStringList> out;
        for (const FakeStation::Request& request : m_station->fake().requests()) {
            if (request.method != "PUT" || request.path != "/api/rf/antennas/b")
                continue;
            QStringList bindings;
            const JSONValue body = JSONValue::parse(request.body).value_or(JSONValue());
            for (const JSONValue& entry :
                 body["bindings"].value_or(JSONValue()).arrayValue().value_or(JSONValue::Array{}))
                bindings.append(entry["binding"].value_or(JSONValue()).stringValue().value_or(QString()));
            out.append(bindings);
        }
        return out;
    }
    // Matches the whole request line, so reads of other paths and the PUTs to b are not counted.
    qsizetype antennaReads() const { return m_station->requestLines().count("GET /api/rf/antennas"); }
    /// Advances the clock, a check at a time, until the checks have read the
    /// antennas n times (never past it: the clock moves only while fewer).
    void advanceChecksTo(qsizetype n)
    {
        // The comma expression moves the clock by one interval and then yields false, so the macro
        // runs the event loop and tries again. Once n reads are in, the left side short-circuits
        // and the clock stands still.
        QTRY_VERIFY(antennaReads() >= n || (m_env->clock().advance(AntennaScan::kCheckIntervalMs), false));
        QCOMPARE(antennaReads(), n);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_station = std::make_unique<LoopbackStation>();
        QVERIFY(m_station->listening());
        m_store.renew();
    }
    void cleanup()
    {
        if (m_store)
            TestStore::connection(*m_store).disconnect();
        // Lets the event loop handle what disconnecting left pending before the objects go, in the
        // reverse of the order init() made them.
        QTest::qWait(1);
        m_store.reset();
        m_station.reset();
        m_env.reset();
    }

    void onRemembersWritesAndMarksThenOffRestores()
    {
        connectWith(kScanTestOnRF3);
        const QString key = StationPreferences::scanRestoreKey(*m_store, "b");
        // The task is not waited for: what follows the write depends on the clock this test
        // advances further down.
        TestStore::writes(*m_store).rf().setAntennaScan(antennaB(), true);
        QTRY_COMPARE(writtenToB(), (QList<QStringList>{{"Scan", "Off"}}));
        // The bindings from before the scan are saved under the key, one per sub-antenna, and are
        // already there when the PUT is seen.
        QCOMPARE(UserDefaults::standard().array(key),
                 std::optional<QVariantList>(
                     QVariantList{QStringLiteral("RfChannel2"), QStringLiteral("RfChannel2")}));
        // The station records the PUT before its answer is in, so the start mark may come a little
        // later and is polled for.
        QTRY_VERIFY(StationPreferences::scanStarted(*m_store, "b").has_value());

        // The station took it: the first check ends the checks quietly.
        m_station->docs.insert("/api/rf/antennas", scanTestAntennas(kScanTestOnRF2, kScanTestScanning));
        advanceChecksTo(1);
        QTRY_COMPARE(antennaB().bindings(), (QStringList{"Scan", "Off"}));
        m_env->clock().advance(10 * AntennaScan::kCheckIntervalMs);
        QCOMPARE(antennaReads(), 1);
        QCOMPARE(StationNotices::lastError(*m_store), std::nullopt);

        // From here the records hold the switching off alone.
        m_station->fake().clearRecords();
        QCoro::waitFor(TestStore::writes(*m_store).rf().setAntennaScan(antennaB(), false));
        // Both remembered channels return unchanged, and after this success the key and the start
        // mark are gone.
        QCOMPARE(writtenToB(), (QList<QStringList>{{"RfChannel2", "RfChannel2"}}));
        QVERIFY(!UserDefaults::standard().contains(key));
        QCOMPARE(StationPreferences::scanStarted(*m_store, "b"), std::nullopt);
        QCOMPARE(antennaReads(), 0); // live updates bring the change
    }

    void aStationThatKeepsTheAntennaBoundGetsTheListAgainThenAnError()
    {
        connectWith(kScanTestOnRF3);
        TestStore::writes(*m_store).rf().setAntennaScan(antennaB(), true);
        QTRY_COMPARE(writtenToB().size(), 1);
        // The document still has b on RF 3, so each check finds it bound. Three checks pass with
        // one PUT; by the fourth the same list has been sent again, and after the sixth the error
        // appears.
        advanceChecksTo(3);
        QCOMPARE(writtenToB().size(), 1);
        advanceChecksTo(4);
        QTRY_COMPARE(writtenToB(), (QList<QStringList>{{"Scan", "Off"}, {"Scan", "Off"}}));
        QCOMPARE(StationNotices::lastError(*m_store), std::nullopt);
        advanceChecksTo(6);
        QTRY_COMPARE(StationNotices::lastError(*m_store),
                     std::optional<QString>("Antenna B is still bound to an RF channel – the "
                                            "base station did not accept the change."));
        // Ten more intervals bring no seventh read: the checks have given up.
        m_env->clock().advance(10 * AntennaScan::kCheckIntervalMs);
        QCOMPARE(antennaReads(), 6);
    }

    void onWhileScanningKeepsWhatWasRemembered()
    {
        connectWith(kScanTestScanning);
        const QString key = StationPreferences::scanRestoreKey(*m_store, "b");
        // Stands for an earlier switch-on. Were it overwritten with the present Scan and Off, the
        // channels to return to would be lost: that pair restores to Off and Off.
        UserDefaults::standard().set(
            key, QVariantList{QStringLiteral("RfChannel0"), QStringLiteral("RfChannel0")});
        TestStore::writes(*m_store).rf().setAntennaScan(antennaB(), true);
        QTRY_COMPARE(writtenToB().size(), 1);
        advanceChecksTo(1); // free of channels at once
        QCOMPARE(UserDefaults::standard().array(key),
                 std::optional<QVariantList>(
                     QVariantList{QStringLiteral("RfChannel0"), QStringLiteral("RfChannel0")}));
    }

    void offRefusedKeepsTheKeys()
    {
        connectWith(kScanTestScanning);
        const QString key = StationPreferences::scanRestoreKey(*m_store, "b");
        // One remembered entry is padded, which is why the PUT below carries RfChannel0 and Off.
        UserDefaults::standard().set(key, QVariantList{QStringLiteral("RfChannel0")});
        TestStore::writes(*m_store).preferences().markScanStart("b", true);
        m_station->overrides.insert({"PUT", "/api/rf/antennas/b"}, FakeStation::Response::json(500, "{}"));
        QCoro::waitFor(TestStore::writes(*m_store).rf().setAntennaScan(antennaB(), false));
        QCOMPARE(writtenToB(), (QList<QStringList>{{"RfChannel0", "Off"}}));
        // A refused write leaves b scanning, so the channels and the start mark must survive for
        // another attempt at switching off.
        QVERIFY(UserDefaults::standard().contains(key));
        QVERIFY(StationPreferences::scanStarted(*m_store, "b").has_value());
    }

    void restoredBindings_data()
    {
        QTest::addColumn<QStringList>("remembered");
        QTest::addColumn<QStringList>("restored");
        QTest::newRow("nothing remembered") << QStringList{} << QStringList{"Off", "Off"};
        // Two different channels collapse to the first, so both sub-antennas end up on RF 1.
        QTest::newRow("RF 1 then RF 3")
            << QStringList{"RfChannel0", "RfChannel2"} << QStringList{"RfChannel0", "RfChannel0"};
        // A missing second entry becomes Off rather than a copy of the first.
        QTest::newRow("RF 1 alone") << QStringList{"RfChannel0"} << QStringList{"RfChannel0", "Off"};
        // Scan is dropped first, leaving Off, RfChannel1, RfChannel3; the cut to two then gives
        // Off, RfChannel1. Cutting first would have lost RfChannel1.
        QTest::newRow("scan dropped, cut to two")
            << QStringList{"Scan", "Off", "RfChannel1", "RfChannel3"} << QStringList{"Off", "RfChannel1"};
    }
    void restoredBindings()
    {
        QFETCH(QStringList, remembered);
        QFETCH(QStringList, restored);
        QCOMPARE(AntennaScan::restoredBindings(remembered), restored);
    }

    void warning_data()
    {
        // Binding of antenna b, the one not about to scan. It decides whether RF 1 keeps an
        // antenna once a leaves it.
        QTest::addColumn<QString>("otherBinding");
        QTest::addColumn<QString>("deviceState");
        QTest::addColumn<QString>("second");
        QTest::newRow("bare RF 1 with a connected device")
            << "Off"
            << "Connected"
            << "⚠ RF Channel 1 will have no antenna – audio will drop: Vocal.";
        QTest::newRow("bare RF 1, device not in contact")
            << "Off"
            << "Unconnected"
            << "⚠ RF Channel 1 will have no antenna – audio will drop.";
        // Antenna b still serves RF 1, so even a connected device brings no second paragraph.
        QTest::newRow("another antenna keeps RF 1") << "RfChannel0"
                                                    << "Connected" << QString();
    }
    void warning()
    {
        QFETCH(QString, otherBinding);
        QFETCH(QString, deviceState);
        QFETCH(QString, second);
        OfflineStoreKit kit;
        const qint64 vocal = kit.addDevice("SKM", "Vocal", 0);
        // Copies the device's whole record and changes its state alone, so the name the warning
        // quotes stays as added.
        JSONValue::Object record = *StationLookups::device(kit.store, vocal)->json.objectValue();
        record.insert("state", JSONValue(deviceState));
        TestStore::ingest(kit.store, QStringLiteral("/api/mts/paired/all/%1").arg(vocal), JSONValue(record));
        const auto bound = [](const QString& id, const QString& binding) {
            return JSONValue::object(
                {{"antennaPortId", id},
                 {"state", "Connected"},
                 {"bindings",
                  JSONValue::array({JSONValue::object({{"subAntennaId", 0}, {"binding", binding}}),
                                    JSONValue::object({{"subAntennaId", 1}, {"binding", binding}})})}});
        };
        // Antenna a must come first, since the warning is asked for the first antenna in the
        // store.
        TestStore::ingest(kit.store, "/api/rf/antennas",
                          JSONValue::array({bound("a", "RfChannel0"), bound("b", otherBinding)}));
        const QString first =
            "Antenna A is disconnected from its RF channels and only scans. When you stop, it is "
            "bound back to the same channels.";
        const QString text = StationFacts::scanWarning(kit.store, kit.store.antennas().first());
        // The second paragraph follows after a blank line; without one, the text must end with the
        // first, with no trailing break.
        QCOMPARE(text, second.isEmpty() ? first : first + "\n\n" + second);
    }
};

QTEST_MAIN(TestAntennaScan)
#include "tst_antennascan.moc"
