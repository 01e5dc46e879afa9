// Pairing mode ends by itself: the period started by switching it on or by
// a pairing, the switch-off at the first check after it; and an antenna
// taken out of scanning is bound again to its remembered channels.

#include "fakes/LoopbackStation.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/store/AntennaScan.h"
#include "zadezavu/store/PairingPeriod.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QCoroTask>
#include <QTest>

namespace {

// Counts the requests that switch pairing on and those that switch it off alike, since both are
// the same PUT and differ just in the body. One is the switch-on alone, two means the switch-off
// followed.
qsizetype pairingSwitches(const OfflineStoreKit& kit)
{
    return kit.writes().count(QStringLiteral("PUT /api/mts/pairing"));
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every run
// gets its own environment and a clock that the test moves by hand.
class TestPairingPeriod : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup()
    {
        // Runs the event loop briefly while the environment still exists, so that events left by
        // the finished test are not handled after its clock is gone.
        QTest::qWait(1);
        m_env.reset();
    }

    void pairingModeEndsAtTheFirstCheckAfterItsPeriod()
    {
        OfflineStoreKit kit;
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).setPairing(true));
        QVERIFY(StationFacts::pairingEnabled(kit.store));
        PairingPeriod* period = PairingPeriod::of(&TestStore::writes(kit.store));
        // Switching on sets the deadline at once: 300 seconds are left before the clock has moved.
        QCOMPARE(period->secondsLeft(), std::optional<qint64>(300));

        // The clock counts in milliseconds, hence the factor 1000. Reaching the deadline sends
        // nothing by itself: zero seconds are left, yet the count stays at 1 until a check finds
        // the time past the end.
        m_env->clock().advance(PairingPeriod::kAutoOffSeconds * 1000);
        QCOMPARE(period->secondsLeft(), std::optional<qint64>(0));
        QCOMPARE(pairingSwitches(kit), 1); // exactly at the end: still on
        m_env->clock().advance(PairingPeriod::kCheckMs);
        // The switch-off is a write that finishes on the event loop, after advance() has returned,
        // so the state is polled instead of being read once.
        QTRY_VERIFY(!StationFacts::pairingEnabled(kit.store));
        QCOMPARE(pairingSwitches(kit), 2);
        QCOMPARE(kit.bodies().last(), *JSONValue::parse(QByteArray(R"({"enable":false})")));
        // The deadline is cleared, not left at zero. Otherwise each of the ten checks that follow
        // could send the switch-off again.
        QCOMPARE(period->deadline(), std::nullopt);
        m_env->clock().advance(10 * PairingPeriod::kCheckMs);
        QCOMPARE(pairingSwitches(kit), 2);
    }

    void aPairingStartsAFreshPeriod()
    {
        OfflineStoreKit kit;
        QCoro::waitFor(TestStore::writes(kit.store).setPairing(true));
        // Marked after switching on, so that request is not counted here: 0 means no switch-off
        // yet and 1 means the switch-off was sent.
        kit.mark();
        // Traced in seconds: on at 0 with its end at 300, paired at 200, which moves the end to
        // 500. At 400 the first period would be over, but pairing is still enabled.
        m_env->clock().advance(200000);
        // Refused offline (nothing waits there), but still a fresh period.
        QVERIFY(!QCoro::waitFor(TestStore::writes(kit.store).pair(99)));
        m_env->clock().advance(200000);
        QVERIFY(StationFacts::pairingEnabled(kit.store));
        QCOMPARE(pairingSwitches(kit), 0);
        // Brings the clock to 502 seconds, just past the new end at 500, so that a check can fall
        // after it.
        m_env->clock().advance(102000);
        QTRY_VERIFY(!StationFacts::pairingEnabled(kit.store));
        QCOMPARE(pairingSwitches(kit), 1);
    }

    void pairingSwitchedOffElsewhereEndsThePeriod()
    {
        OfflineStoreKit kit;
        QCoro::waitFor(TestStore::writes(kit.store).setPairing(true));
        // Puts the station's document straight into the store's mirror, with no write of ours.
        // This stands for another client having switched pairing off.
        TestStore::ingest(kit.store, "/api/mts/pairing",
                          *JSONValue::parse(QByteArray(R"({"enable":false})")));
        kit.mark();
        m_env->clock().advance(PairingPeriod::kCheckMs);
        QCOMPARE(PairingPeriod::of(&TestStore::writes(kit.store))->deadline(), std::nullopt);
        // Goes well past the 300 seconds of the old period. A deadline that had survived would
        // show up here as a needless PUT.
        m_env->clock().advance(400000);
        QCOMPARE(pairingSwitches(kit), 0);
    }

    // The place in the remembered list is the sub-antenna's id. With channels in both places the
    // first one goes to both sub-antennas, an Off stays where it was, and an empty list gives Off
    // for both. The third entry of the first row has no sub-antenna and is not sent.
    void stoppingAScanRestoresTheRememberedChannels_data()
    {
        QTest::addColumn<QStringList>("remembered");
        QTest::addColumn<QByteArray>("bindings");
        QTest::newRow("one channel on both") << QStringList{"RfChannel1", "RfChannel0", "Scan"}
                                             << QByteArray(R"([{"subAntennaId":0,"binding":"RfChannel1"},)"
                                                           R"({"subAntennaId":1,"binding":"RfChannel1"}])");
        QTest::newRow("off kept in place") << QStringList{"Off", "RfChannel0"}
                                           << QByteArray(R"([{"subAntennaId":0,"binding":"Off"},)"
                                                         R"({"subAntennaId":1,"binding":"RfChannel0"}])");
        QTest::newRow("nothing remembered") << QStringList{}
                                            << QByteArray(R"([{"subAntennaId":0,"binding":"Off"},)"
                                                          R"({"subAntennaId":1,"binding":"Off"}])");
    }
    void stoppingAScanRestoresTheRememberedChannels()
    {
        QFETCH(QStringList, remembered);
        QFETCH(QByteArray, bindings);
        // Declared before the store, so it is destroyed after it and the store never outlives the
        // station it talks to.
        LoopbackStation station;
        QVERIFY(station.listening());
        // Must be set before connecting. Without the stream, the store has to read the antennas
        // itself after a write, which the test looks for further down.
        station.fake().setFault(FakeStation::Fault::Unavailable, FakeStation::kStreamPath);
        station.docs.insert("/api/rf/antennas",
                            *JSONValue::parse(QByteArray(R"([{"antennaPortId":"b","state":"Connected",
            "bindings":[{"subAntennaId":0,"binding":"Scan"},{"subAntennaId":1,"binding":"Off"}]}])")));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(
            TestStore::connection(store).connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        // The key holds both the host and the antenna's port id, so it can be built only once the
        // store is connected and knows its host.
        const QString key =
            QStringLiteral("scanRestore.") + StationIdentity::host(store) + QStringLiteral(".b");
        QVariantList stored;
        for (const QString& b : remembered)
            stored.append(b);
        // With nothing remembered this still stores an empty list, not a missing value, so the
        // check that the entry survives a refusal holds for that row too.
        UserDefaults::standard().set(key, QVariant(stored));
        TestStore::writes(store).preferences().markScanStart("b", true);
        QCOMPARE(store.antennas().size(), 1);

        // A refused write keeps what is remembered, so stopping again still restores it.
        station.overrides.insert({"PUT", "/api/rf/antennas/b"}, FakeStation::Response::json(500, "{}"));
        QCoro::waitFor(
            AntennaScan::setAntennaScan(TestStore::writes(store), store.antennas().first(), false));
        QVERIFY(UserDefaults::standard().array(key).has_value());
        QVERIFY(StationPreferences::scanStarted(store, "b").has_value());

        // The second attempt is accepted, and the cleared records make its PUT the first line in
        // the list.
        station.overrides.clear();
        station.fake().clearRecords();
        QCoro::waitFor(
            AntennaScan::setAntennaScan(TestStore::writes(store), store.antennas().first(), false));
        const QStringList lines = station.requestLines();
        QCOMPARE(lines.value(0), QStringLiteral("PUT /api/rf/antennas/b"));
        QVERIFY(lines.contains("GET /api/rf/antennas")); // live updates are off
        // Looks for the PUT by method because the reads are recorded as well. The check against
        // cend() has to come before the iterator is used.
        const auto put = std::find_if(station.fake().requests().cbegin(), station.fake().requests().cend(),
                                      [](const FakeStation::Request& r) { return r.method == "PUT"; });
        QVERIFY(put != station.fake().requests().cend());
        const JSONValue body = *JSONValue::parse(put->body);
        QCOMPARE(body["antennaPortId"], std::optional<JSONValue>(JSONValue("b")));
        QCOMPARE(body["bindings"], std::optional<JSONValue>(*JSONValue::parse(bindings)));
        // The remembered channels and the scan's start are dropped together, and only after the
        // station has accepted the write.
        QVERIFY(!UserDefaults::standard().array(key).has_value());
        QCOMPARE(StationPreferences::scanStarted(store, "b"), std::nullopt);
        TestStore::connection(store).disconnect();
    }

    void aReadOnlyStationKeepsItsScan()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        station.docs.insert("/api/rf/antennas",
                            *JSONValue::parse(QByteArray(R"([{"antennaPortId":"a","state":"Connected",
            "bindings":[{"subAntennaId":0,"binding":"Scan"}]}])")));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(
            TestStore::connection(store).connect(station.host(), LoopbackStation::kPassword, false));
        // The lock is set on a station that is already connected, so the refusal comes from the
        // store's own state and not from a lost connection.
        TestStore::usage(store).setUserLock(true);
        station.fake().clearRecords();
        QCoro::waitFor(
            AntennaScan::setAntennaScan(TestStore::writes(store), store.antennas().first(), false));
        // The slash at the end of the filter matters: it matches a write to a single antenna but
        // not a read of the whole list.
        QVERIFY(station.requestLines().filter("/api/rf/antennas/").isEmpty());
        QCOMPARE(StationNotices::lastError(store), StationNotices::readOnlyReason(store));
        TestStore::connection(store).disconnect();
    }
};

QTEST_MAIN(TestPairingPeriod)
#include "tst_pairingperiod.moc"
