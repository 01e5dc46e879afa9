#include "support/MemoryStationKit.h"

#include "support/LoopbackQuiet.h"
#include "support/TestRegistry.h"
#include "support/TestStore.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include "devices/DeviceGroupStore.h"
#include "devices/DeviceMemory.h"
#include "fakes/OfflineStationServer.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"
#include "support/TestStore.h"
#include "zadezavu/memory/PairingWatch.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"

#include <QCoreApplication>
#include <QTest>

namespace {

QString devicePath(qint64 mtUid)
{
    return QStringLiteral("/api/mts/paired/all/") + QString::number(mtUid);
}

} // namespace

MemoryStationKit::MemoryStationKit()
    : station(OfflineStation::create(QStringLiteral("Memory"), QStringLiteral("purple"), false, false))
{
    SharedInstance<PairingWatch>::reset();
    SharedInstance<DeviceMemory>::reset();
    SharedInstance<DeviceGroupStore>::reset();
    fake.listen();
    serveOfflineStation(fake, station, [this](const FakeStation::Request& request) {
        return refuse ? refuse(request) : std::nullopt;
    });
}

MemoryStationKit::~MemoryStationKit()
{
    TestStore::connection(store).disconnect();
    if (SharedInstance<PairingWatch>::exists())
        PairingWatch::shared().attach({});
    // Every wait of the watch and the memory ends on the clock.
    advance(6'000, 1'000);
    SharedInstance<PairingWatch>::reset();
    SharedInstance<DeviceMemory>::reset();
    SharedInstance<DeviceGroupStore>::reset();
}

bool MemoryStationKit::connect()
{
    QCoro::waitFor(TestStore::connection(store).connect(fake.host(), QStringLiteral("pw"), false));
    return TestStore::connection(store).state().kind() == StationState::ConnectionState::connected &&
           QTest::qWaitFor([this] { return StationNotices::liveUpdates(store); }, TestRegistry::kTryGuardMs);
}

qint64 MemoryStationKit::pair(const QString& type, const QString& name, const QString& serial)
{
    const std::optional<APIResponse> answer = QCoro::waitFor(TestStore::writes(store).path().send(
        QStringLiteral("POST"), QStringLiteral("/api/mts/paired/all"),
        JSONValue::object({{"type", type}, {"name", name}, {"serial", serial}})));
    if (!answer || !answer->ok())
        return -1;
    const qint64 id = JSONValue::parse(answer->data)
                          .value_or(JSONValue())["mtUid"]
                          .value_or(JSONValue())
                          .intValue()
                          .value_or(-1);
    // The mirror learns of it from the event stream, which may come after the answer.
    const bool arrived = QTest::qWaitFor([&] { return StationLookups::device(store, id).has_value(); },
                                         TestRegistry::kTryGuardMs);
    tellChanges();
    return arrived ? id : -1;
}

bool MemoryStationKit::unpair(qint64 mtUid)
{
    QCoro::waitFor(TestStore::writes(store).path().send(QStringLiteral("DELETE"), devicePath(mtUid)));
    const bool gone = QTest::qWaitFor([&] { return !StationLookups::device(store, mtUid).has_value(); },
                                      TestRegistry::kTryGuardMs);
    tellChanges();
    return gone;
}

bool MemoryStationKit::setFields(qint64 mtUid, const JSONValue::Object& fields)
{
    const std::optional<MobileDevice> device = StationLookups::device(store, mtUid);
    if (!device || !QCoro::waitFor(TestStore::writes(store).setDevice(*device, fields)))
        return false;
    const bool held = QTest::qWaitFor(
        [&] {
            for (auto it = fields.cbegin(); it != fields.cend(); ++it)
                if (member(mtUid, it.key()) != it.value())
                    return false;
            return true;
        },
        TestRegistry::kTryGuardMs);
    tellChanges();
    return held;
}

JSONValue MemoryStationKit::member(qint64 mtUid, const QString& key) const
{
    const std::optional<MobileDevice> device = StationLookups::device(store, mtUid);
    const JSONValue* value = device ? device->json.member(key) : nullptr;
    return value ? *value : JSONValue();
}

void MemoryStationKit::mark()
{
    m_mark = fake.requests().size();
}

QStringList MemoryStationKit::requests() const
{
    QStringList out;
    const QList<FakeStation::Request>& all = fake.requests();
    for (qsizetype i = m_mark; i < all.size(); ++i) {
        const FakeStation::Request& r = all[i];
        if (r.path.startsWith(FakeStation::kStreamPath) || r.path.startsWith(ResourcePaths::kUsagemark))
            continue;
        out << QString::fromLatin1(r.method) + u' ' + r.path;
    }
    return out;
}

QList<JSONValue> MemoryStationKit::bodies(const QString& methodAndPath) const
{
    QList<JSONValue> out;
    const QList<FakeStation::Request>& all = fake.requests();
    for (qsizetype i = m_mark; i < all.size(); ++i)
        if (QString::fromLatin1(all[i].method) + u' ' + all[i].path == methodAndPath)
            out << JSONValue::parse(all[i].body).value_or(JSONValue());
    return out;
}

void MemoryStationKit::tellChanges()
{
    QCoreApplication::processEvents();
}

void MemoryStationKit::advance(qint64 ms, qint64 stepMs)
{
    for (qint64 done = 0; done < ms; done += stepMs) {
        env.clock().advance(std::min(stepMs, ms - done));
        // Once the test failed the clock only runs on, so a wait that never
        // ends fails it once rather than at every step.
        if (!QTest::currentTestFailed())
            [] { QVERIFY2(LoopbackQuiet::settle(), "a step's exchanges with the station never landed"); }();
    }
}
