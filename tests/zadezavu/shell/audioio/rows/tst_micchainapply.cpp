// Writing a change chain to a station: routing in device order with the
// captured modes, clearing the outputs moved devices fed before, and the
// toast that counts what is really in place, also when every write is refused.

#include "fakes/FakeStation.h"
#include "fakes/OfflineStationServer.h"
#include "foundation/kit/ToastCenter.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/shell/audioio/rows/MICChain.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QTest>

namespace {

QString applyChainNow(StationRead& store, const MICChainMap& chain, qint64 defaultMode = 4)
{
    return QCoro::waitFor(MICChain::apply(&TestStore::writes(store), chain, defaultMode));
}

std::optional<qint64> applyOutputLink(const StationRead& store, qint64 output)
{
    return StationLinks::outputLink(*StationLookups::audioOutput(store, output));
}

} // namespace

class TestMICChainApply : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        setTestLanguage("en");
    }
    void cleanup()
    {
        QTest::qWait(1);
        m_env.reset();
    }

    void freeOutputsAreRoutedInDeviceOrder()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Alto"));
        const qint64 b = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Bass"));
        const qint64 c = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Cello"), 1);
        TestStore::writes(kit.store).preferences().setPlannedMode(
            10, StationLookups::device(kit.store, c)->serial());
        kit.mark();
        const QString text = applyChainNow(kit.store, MICChainMap{{c, 6}, {a, 4}, {b, 5}}, 3);
        QCOMPARE(text, QStringLiteral("3 connections: Alto–Cello → output 5–7"));
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>(text));
        // One link per device, in device order, with the default or the planned mode; nothing cleared.
        QList<qint64> modes;
        const QList<JSONValue> bodies = kit.bodies();
        const QStringList writes = kit.writes();
        for (qsizetype i = 0; i < writes.size(); ++i)
            if (writes[i] == u"POST /api/audio/links")
                modes << bodies[i][QStringLiteral("modeId")]->intValue().value_or(-1);
        QCOMPARE(modes, (QList<qint64>{3, 3, 10}));
        for (const JSONValue& body : bodies)
            QVERIFY(body[QStringLiteral("micAudiolinkId")] != std::optional<JSONValue>(JSONValue(-1)));
        QCOMPARE(applyOutputLink(kit.store, 4), StationLookups::device(kit.store, a)->micLink());
        QCOMPARE(applyOutputLink(kit.store, 6), StationLookups::device(kit.store, c)->micLink());
    }

    void movedDeviceLeavesItsOldOutputs()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Vox"));
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 0, 4)).has_value());
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 20, 4)).has_value());
        const std::optional<qint64> link = StationLookups::device(kit.store, vox)->micLink();
        QVERIFY(link);
        kit.mark();
        QCOMPARE(applyChainNow(kit.store, MICChainMap{{vox, 4}}),
                 QStringLiteral("1 connections: Vox–Vox → output 5–5"));
        QCOMPARE(applyOutputLink(kit.store, 0), std::nullopt);
        QCOMPARE(applyOutputLink(kit.store, 20), std::nullopt);
        QCOMPARE(applyOutputLink(kit.store, 4), link);
        QCOMPARE(StationLookups::device(kit.store, vox)->micLink(),
                 link); // the link stays: output 5 still plays it
        const QStringList writes = kit.writes();
        QVERIFY(writes.contains(QStringLiteral("PUT /api/audio/outputs/0")));
        QVERIFY(writes.contains(QStringLiteral("PUT /api/audio/outputs/20")));
        QVERIFY(!writes.contains(QStringLiteral("DELETE /api/audio/links/") + QString::number(*link)));
    }

    void replacedOwnerLosesItsOnlyLink()
    {
        OfflineStoreKit kit;
        const qint64 old = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Old"));
        const qint64 fresh = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("New"));
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(old, 4, 4)).has_value());
        QCOMPARE(applyChainNow(kit.store, MICChainMap{{fresh, 4}}),
                 QStringLiteral("1 connections: New–New → output 5–5"));
        QCOMPARE(StationLookups::device(kit.store, old)->micLink(), std::nullopt);
    }

    void unpairedDevicesGiveAnEmptyReport()
    {
        OfflineStoreKit kit;
        kit.mark();
        QCOMPARE(applyChainNow(kit.store, MICChainMap{{77, 4}}),
                 QStringLiteral("0 connections: – → output –"));
        QVERIFY(kit.writes().isEmpty());
    }

    void refusedWritesCountOnlyWhatWasInPlace()
    {
        const auto station =
            OfflineStation::create(QStringLiteral("Refusing"), QStringLiteral("purple"), false, false);
        FakeStation fake;
        QVERIFY(fake.listen());
        bool refuse = false;
        serveOfflineStation(fake, station,
                            [&refuse](const FakeStation::Request& r) -> std::optional<FakeStation::Response> {
                                if (refuse && r.method != "GET")
                                    return FakeStation::Response::json(409, R"({"error":"busy"})");
                                return std::nullopt;
                            });
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(TestStore::connection(store).connect(fake.host(), QStringLiteral("pw"), false));
        const auto add = [&store](const char* name) {
            const std::optional<APIResponse> answer = QCoro::waitFor(TestStore::writes(store).path().send(
                QStringLiteral("POST"), QStringLiteral("/api/mts/paired/all"),
                JSONValue::object({{"type", "SKM"}, {"name", name}})));
            return JSONValue::parse(answer->data)->operator[]("mtUid")->intValue().value_or(-1);
        };
        const qint64 placed = add("Placed");
        const qint64 waiting = add("Waiting");
        // The mirror learns of new devices from the event stream, which a
        // busy machine can deliver after the POST's answer.
        QTRY_VERIFY(StationLookups::device(store, placed).has_value());
        QTRY_VERIFY(StationLookups::device(store, waiting).has_value());
        QVERIFY(
            QCoro::waitFor(TestStore::writes(store).links().routeDeviceToOutput(placed, 2, 4)).has_value());
        QTRY_VERIFY(StationLinks::outputLink(*StationLookups::audioOutput(store, 2)).has_value());

        refuse = true;
        const QString text = QCoro::waitFor(
            MICChain::apply(&TestStore::writes(store), MICChainMap{{placed, 2}, {waiting, 3}}, 4));
        QCOMPARE(text, QStringLiteral("1 connections: Placed–Waiting → output 3–4"));
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>(text));
        QVERIFY(StationNotices::lastError(store).has_value());
        TestStore::connection(store).disconnect();
    }
};

QTEST_MAIN(TestMICChainApply)
#include "tst_micchainapply.moc"
