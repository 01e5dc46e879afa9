// The device table's single-field writes: setDevice's bodies, one write of a
// field under way with only the newest waiting value after it, nothing on a
// read-only station.

#include "fakes/DocumentStation.h"
#include "fakes/FakeStation.h"
#include "foundation/params/ResourceWriter.h"
#include "support/LoopbackQuiet.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/store/DeviceFieldWrites.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QTest>

using namespace StoreTestData;

namespace {

/// Records every request and holds it until the test answers it.
class HeldDeviceWriter : public ResourceWriter
{
    Q_OBJECT
public:
    // One request as it left the field writes. The method is not kept, since the tests compare
    // only path and body.
    struct Sent
    {
        QString path;
        JSONValue body;
    };
    // The position in this list is the number answer() takes, so entries are only appended and
    // never removed.
    QList<Sent> sent;

    QCoro::Task<std::optional<int>> send(QString, QString path, std::optional<JSONValue> body) override
    {
        // Taken before the append, so the first request is number 0. Both lines run before the
        // first suspension, and a test sees the entry as soon as write() returns.
        const int id = int(sent.size());
        sent.append({path, body.value_or(JSONValue())});
        // The signal wakes every waiting send. One that hears another's number must wait again:
        // with 0 and 1 under way, the answer to 0 sends request 1 round the loop.
        for (;;) {
            const auto answer = co_await qCoro(this, &HeldDeviceWriter::answered);
            if (std::get<0>(answer) == id)
                co_return std::get<1>(answer);
        }
    }
    void answer(int id, int status) { Q_EMIT answered(id, status); }

Q_SIGNALS:
    // An empty status would mean that no answer came; answer() always passes a number.
    void answered(int id, std::optional<int> status);
};

} // namespace

class TestDeviceFieldWrites : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup()
    {
        // Lets the event loop run once more, so that work a test left queued can finish while the
        // environment still exists.
        QTest::qWait(1);
        m_env.reset();
    }

    void aDragLeavesTheNewestValueLast()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // The device has to be in the store first, because the test looks it up there by its id 4.
        TestStore::ingest(store, "/api/mts/paired/all",
                          parsed(R"([{"mtUid":4,"type":"SEK","name":"Ear","micPreampGain":0}])"));
        HeldDeviceWriter writer;
        DeviceFieldWrites writes(&TestStore::writes(store), &writer);
        const MobileDevice ear = *StationLookups::device(store, 4);
        // All three calls return true, although only the 10 is sent now: a value that has to wait
        // counts as accepted, and 12 takes the place of 11.
        QVERIFY(writes.write(ear, "micPreampGain", JSONValue(10)));
        QVERIFY(writes.write(ear, "micPreampGain", JSONValue(11)));
        QVERIFY(writes.write(ear, "micPreampGain", JSONValue(12)));
        // Another field goes at once, beside the one under way.
        QVERIFY(writes.write(ear, "headphoneBalance", JSONValue(-30)));
        // The gain of 10 and the balance of -30. The waiting gain is not among them.
        QCOMPARE(writer.sent.size(), 2);
        QCOMPARE(writer.sent[0].path, QStringLiteral("/api/mts/paired/all/4"));
        // The body holds the changed field plus "mtUid" and "type". The rest of the record, such
        // as the name, is left out.
        QCOMPARE(writer.sent[0].body,
                 JSONValue::object({{"micPreampGain", 10}, {"mtUid", 4}, {"type", "SEK"}}));
        QCOMPARE(writer.sent[1].body,
                 JSONValue::object({{"headphoneBalance", -30}, {"mtUid", 4}, {"type", "SEK"}}));
        QVERIFY(writes.isPending(4, "micPreampGain"));

        // Only the newest waiting value follows the answer; 11 is never sent.
        writer.answer(0, 200);
        // The waiting value leaves only once the running write is answered, some turns of the
        // event loop later, hence the QTRY form.
        QTRY_COMPARE(writer.sent.size(), 3);
        QCOMPARE(writer.sent[2].body,
                 JSONValue::object({{"micPreampGain", 12}, {"mtUid", 4}, {"type", "SEK"}}));
        // (One answer at a time: every waiting send hears each answer.)
        writer.answer(2, 200);
        QTRY_VERIFY(!writes.isPending(4, "micPreampGain"));
        writer.answer(1, 200);
        QTRY_VERIFY(!writes.isPending(4, "headphoneBalance"));
        // Still three: neither the last two answers nor the emptied queue caused another write.
        QCOMPARE(writer.sent.size(), 3);
    }

    void theBodyIsSetDevicesWhateverTheRecordHolds()
    {
        // A record without "mtUid" and "type": the id and type() as setDevice adds them.
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        HeldDeviceWriter writer;
        DeviceFieldWrites writes(&TestStore::writes(store), &writer);
        const MobileDevice bare{9, JSONValue::object({{"name", "Old"}})};
        // The value the record holds already is not sent again.
        QVERIFY(!writes.write(bare, "name", JSONValue("Old")));
        QVERIFY(writes.write(bare, "name", JSONValue("New")));
        QCOMPARE(writer.sent.size(), 1);
        // The record has no "type", so the expected body asks the device's own type() rather than
        // naming one.
        QCOMPARE(writer.sent[0].body,
                 JSONValue::object({{"name", "New"}, {"mtUid", 9}, {"type", bare.type()}}));
        writer.answer(0, 200);
        QTRY_VERIFY(!writes.isPending(9, "name"));
    }

    void aReadOnlyStationGetsNothing()
    {
        // Reset first on purpose: a plain assignment would build the second environment while the
        // first one still exists.
        m_env.reset();
        m_env = std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{.manualClock = false});
        FakeStation fake;
        QVERIFY(fake.listen());
        DocumentStation station(fake);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(TestStore::connection(store).connect(fake.host(), QStringLiteral("pw-1234"), false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        TestStore::ingest(store, "/api/mts/paired/all", parsed(R"([{"mtUid":4,"type":"SEK","name":"Ear"}])"));
        TestStore::usage(store).setUserLock(true);
        fake.clearRecords();
        DeviceFieldWrites* writes = DeviceFieldWrites::of(&TestStore::writes(store));
        // of() hands out the same object for the same StationWrites, so separate callers share one
        // queue for a field.
        QCOMPARE(DeviceFieldWrites::of(&TestStore::writes(store)), writes);
        QVERIFY(!writes->write(*StationLookups::device(store, 4), "identify", JSONValue(true)));
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(fake.requestsTo("/api/mts").isEmpty());
        // The refusal is silent here: write() returns false and the store's last error stays
        // empty.
        QCOMPARE(StationNotices::lastError(store), std::nullopt);
        // Ends the connection while the fake station still exists; the locals are destroyed only
        // after this line.
        TestStore::connection(store).disconnect();
    }
};

QTEST_MAIN(TestDeviceFieldWrites)
#include "tst_devicefieldwrites.moc"
