/*
 * Runs single store operations on an offline store and records which signals come out, when and
 * how often. runOperation() turns a row's text into a call on the store, and turnFacts() pairs
 * fact names with signals, so spies can be hung on them and the names heard compared with the row.
 * The tests let the event loop run once before they listen, because facts wait for a turn and what
 * the setup left pending would be counted too. The later tests go through StationChanges, which
 * joins a view to the facts and mirror kinds it shows and merges what arrives within one turn.
 */
#include "foundation/families/OtherSystemKind.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QCoroTask>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

namespace {

/// The store's facts told once per turn, by the names the rows use.
const QList<std::pair<QString, StationRead::FactSignal>>& turnFacts()
{
    using S = StationRead;
    // The names heard are collected in this order, so a row that expects several facts has to list
    // them in the same order.
    static const QList<std::pair<QString, S::FactSignal>> list{
        {QStringLiteral("nickname"), &S::nicknameChanged},
        {QStringLiteral("userLock"), &S::userLockChanged},
        {QStringLiteral("deviceOrder"), &S::deviceOrderChanged},
        {QStringLiteral("plannedModes"), &S::plannedModesChanged},
        {QStringLiteral("defaults"), &S::defaultsChanged},
        {QStringLiteral("connectedSince"), &S::connectedSinceChanged},
        {QStringLiteral("offline"), &S::offlineChanged},
        {QStringLiteral("prefillHost"), &S::prefillHostChanged},
        {QStringLiteral("otherSystemsTab"), &S::otherSystemsTabChanged},
    };
    return list;
}

// The serial follows from the id, so device 1 is S1, the serial that the planned modes use. The
// default battery level of 50 makes the later write of 80 a real change.
JSONValue changesDevice(qint64 id, int battery = 50)
{
    return JSONValue::object(
        {{"mtUid", id}, {"serial", JSONValue(QStringLiteral("S%1").arg(id))}, {"batteryFillLevel", battery}});
}

/// One store operation by the name a row gives it.
void runOperation(OfflineStoreKit& kit, const QString& operation)
{
    // An unknown name ends in QFAIL, which returns from this helper alone. The calling test runs
    // on but is already marked as failed.
    StationRead& store = kit.store;
    if (operation == QLatin1String("set nickname"))
        TestStore::writes(store).preferences().setNickname(QStringLiteral("Front of house"));
    else if (operation == QLatin1String("rename the station"))
        QVERIFY(QCoro::waitFor(TestStore::writes(store).renameBaseStation(QStringLiteral("Stage Right"))));
    else if (operation == QLatin1String("rename the offline station"))
        TestStore::writes(store).renameOffline(QStringLiteral("Main Stage"));
    else if (operation == QLatin1String("lock"))
        TestStore::usage(store).setUserLock(true);
    else if (operation == QLatin1String("reorder devices"))
        TestStore::writes(store).preferences().setDeviceOrder({2, 1});
    else if (operation == QLatin1String("plan a MIC mode"))
        TestStore::writes(store).preferences().setPlannedMode(7, QStringLiteral("S1"));
    else if (operation == QLatin1String("plan an IEM mode"))
        TestStore::writes(store).preferences().setPlannedIEMMode(3, QStringLiteral("S1"));
    else if (operation == QLatin1String("default input source"))
        TestStore::writes(store).preferences().setDefaultInputSource(QStringLiteral("Analog"));
    else if (operation == QLatin1String("default outputs"))
        TestStore::writes(store).preferences().setDefaultOutputInterfaces({QStringLiteral("aoIp")});
    else if (operation == QLatin1String("offline colour"))
        TestStore::writes(store).announceChange();
    else if (operation == QLatin1String("prefill host"))
        TestStore::connection(store).setPrefillHost(QStringLiteral("10.0.0.9"));
    else if (operation == QLatin1String("other systems tab"))
        TestStore::connection(store).setOtherSystemsTab(OtherSystemKind::ewdx);
    else if (operation == QLatin1String("inputs change"))
        kit.put(QStringLiteral("/api/audio/inputs/1"), QStringLiteral("inputSource"), JSONValue("Madi1"));
    else if (operation == QLatin1String("battery level"))
        TestStore::ingest(store, ResourcePaths::kPaired + QStringLiteral("/1"), changesDevice(1, 80));
    else
        QFAIL(qPrintable(QStringLiteral("no operation ") + operation));
}

} // namespace

/// Which store operation tells which of the store's facts and mirror kinds,
/// and that a view hears only what it shows, once per turn.
class TestStoreChanges : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // Facts are what the store itself keeps, kinds are the groups of mirrored records that
    // changed. A row lists both in full, so a signal too many fails it just as one too few does.
    void eachOperationTellsItsOwnFacts_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("facts");
        QTest::addColumn<QStringList>("kinds");
        const QString site = ResourcePaths::kSite;
        QTest::newRow("nickname") << "set nickname" << QStringList{"nickname"} << QStringList{};
        // A rename shows in two places: the nickname and the site record. A view may listen for
        // either, so both have to be told.
        QTest::newRow("station renamed")
            << "rename the station" << QStringList{"nickname"} << QStringList{site};
        QTest::newRow("offline station renamed")
            << "rename the offline station" << QStringList{"nickname"} << QStringList{site};
        QTest::newRow("lock") << "lock" << QStringList{"userLock"} << QStringList{};
        QTest::newRow("device order") << "reorder devices" << QStringList{"deviceOrder"} << QStringList{};
        // MIC and IEM plans are stored apart but share one fact, so a view of planned modes
        // listens once for both.
        QTest::newRow("MIC mode") << "plan a MIC mode" << QStringList{"plannedModes"} << QStringList{};
        QTest::newRow("IEM mode") << "plan an IEM mode" << QStringList{"plannedModes"} << QStringList{};
        QTest::newRow("input source") << "default input source" << QStringList{"defaults"} << QStringList{};
        QTest::newRow("outputs") << "default outputs" << QStringList{"defaults"} << QStringList{};
        QTest::newRow("colour") << "offline colour" << QStringList{"offline"} << QStringList{};
        QTest::newRow("prefill") << "prefill host" << QStringList{"prefillHost"} << QStringList{};
        QTest::newRow("tab") << "other systems tab" << QStringList{"otherSystemsTab"} << QStringList{};
        // A change to mirrored records alone tells its kind and touches none of the store's own
        // facts.
        QTest::newRow("inputs") << "inputs change" << QStringList{} << QStringList{ResourcePaths::kInputs};
        QTest::newRow("battery") << "battery level" << QStringList{} << QStringList{ResourcePaths::kPaired};
    }
    void eachOperationTellsItsOwnFacts()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, facts);
        QFETCH(QStringList, kinds);
        OfflineStoreKit kit;
        // Gives the operations something to change: two devices to reorder, a battery level that
        // goes from 50 to 80, and a nickname that is not yet the new one.
        TestStore::ingest(kit.store, ResourcePaths::kPaired,
                          JSONValue::array({changesDevice(1), changesDevice(2)}));
        TestStore::writes(kit.store).preferences().setNickname(QStringLiteral("Old name"));
        // Delivers what the setup queued. Without this turn its nickname change would be heard
        // after the spies are in place and would count for the operation.
        QCoreApplication::processEvents();

        // A QSignalSpy cannot be copied into a list, so each one is held through a shared pointer.
        QList<std::pair<QString, std::shared_ptr<QSignalSpy>>> spies;
        for (const auto& [name, signal] : turnFacts())
            spies.append({name, std::make_shared<QSignalSpy>(&kit.store, signal)});
        QSignalSpy told(&kit.store.mirrorChanges(), &MirrorChanges::kindsChanged);
        runOperation(kit, operation);
        // The facts are queued, so none may arrive while the operation is still on the stack. A
        // view called that early could read a store that is changed only in part.
        for (const auto& [name, spy] : std::as_const(spies))
            QVERIFY2(spy->isEmpty(), qPrintable(name + QStringLiteral(" told before the turn")));
        QCoreApplication::processEvents();

        // An empty spy means the fact was not told. More than one entry means that the changes of
        // a turn were not merged.
        QStringList heard;
        for (const auto& [name, spy] : std::as_const(spies)) {
            if (!spy->isEmpty())
                heard << name;
            QVERIFY2(spy->size() <= 1, qPrintable(name + QStringLiteral(" told more than once")));
        }
        QCOMPARE(heard, facts);
        QStringList kindsHeard;
        // The kinds travel as the signal's first argument. Those of all emissions are joined, so a
        // kind told twice appears twice and fails the compare.
        for (const QList<QVariant>& turn : std::as_const(told))
            kindsHeard << turn.first().toStringList();
        QCOMPARE(kindsHeard, kinds);

        // The same change again changes nothing, so nothing is told.
        if (operation != QLatin1String("offline colour") &&
            operation != QLatin1String("rename the station")) {
            // The spies are used a second time, so what the first run told has to go first.
            for (const auto& [name, spy] : std::as_const(spies))
                spy->clear();
            told.clear();
            // Sets the values that already stand, such as battery 80 over 80 or order 2, 1 over 2,
            // 1. The store compares before it tells, which spares views a refresh for nothing.
            runOperation(kit, operation);
            QCoreApplication::processEvents();
            for (const auto& [name, spy] : std::as_const(spies))
                QVERIFY2(spy->isEmpty(), qPrintable(name + QStringLiteral(" told for no change")));
            QVERIFY(told.isEmpty());
        }
    }

    // Each fact a view names is the read face's signal of that name, heard
    // at once and by no listener of another fact.
    void eachFactIsHeardByItsOwnSignal_data()
    {
        // The row's name is the signal's name. The test reads it back through currentDataTag(), so
        // the row needs the fact as its only column.
        QTest::addColumn<int>("fact");
        const QList<std::pair<const char*, StationFact>> rows{
            {"changed", StationFact::Changed},
            {"stateChanged", StationFact::State},
            {"hostChanged", StationFact::Host},
            {"resourcesChanged", StationFact::Resources},
            {"logChanged", StationFact::Log},
            {"lastErrorChanged", StationFact::LastError},
            {"liveUpdatesChanged", StationFact::LiveUpdates},
            {"reachableChanged", StationFact::Reachable},
            {"controlChanged", StationFact::Control},
            {"certificateMismatchChanged", StationFact::CertificateMismatch},
            {"readOnlyReasonChanged", StationFact::ReadOnlyReason},
            {"nicknameChanged", StationFact::Nickname},
            {"userLockChanged", StationFact::UserLock},
            {"deviceOrderChanged", StationFact::DeviceOrder},
            {"plannedModesChanged", StationFact::PlannedModes},
            {"defaultsChanged", StationFact::Defaults},
            {"connectedSinceChanged", StationFact::ConnectedSince},
            {"offlineChanged", StationFact::Offline},
            {"prefillHostChanged", StationFact::PrefillHost},
            {"otherSystemsTabChanged", StationFact::OtherSystemsTab},
        };
        for (const auto& [signal, fact] : rows)
            QTest::newRow(signal) << int(fact);
    }
    void eachFactIsHeardByItsOwnSignal()
    {
        QFETCH(int, fact);
        const auto told = StationFact(fact);
        // name() gives the bare method name without its parameters, which is the form the row
        // names have.
        QCOMPARE(QMetaMethod::fromSignal(StationChanges::signalOf(told)).name(),
                 QByteArray(QTest::currentDataTag()));

        OfflineStoreKit kit;
        QCoreApplication::processEvents();
        QObject view;
        // Has an entry just for the listeners that were called, so equality with a single pair
        // shows that one listener ran, and ran once.
        QMap<int, int> heard;
        // Walks the enum by value from Changed to OtherSystemsTab. A fact placed outside that
        // range gets no listener here, so the bounds have to follow the enum.
        for (int other = int(StationFact::Changed); other <= int(StationFact::OtherSystemsTab); ++other)
            StationChanges::hear(kit.store, StationFact(other), &view, [&heard, other] { ++heard[other]; });
        (kit.store.*StationChanges::signalOf(told))();
        // No event loop has run since the signal was sent: hearing a single fact in this way is
        // direct, not queued for the turn.
        QCOMPARE(heard, (QMap<int, int>{{fact, 1}}));
    }

    void viewsHearOnlyWhatTheyShow()
    {
        OfflineStoreKit kit;
        QCoreApplication::processEvents();
        int nameView = 0;
        int inputsView = 0;
        int errorView = 0;
        // The first list takes mirror kinds and the second takes facts; either may be empty.
        StationChanges::hear(kit.store, {}, {StationFact::Nickname}, &kit.store, [&] { ++nameView; });
        StationChanges::hear(kit.store, {ResourcePaths::kInputs}, {}, &kit.store, [&] { ++inputsView; });
        StationChanges::hear(kit.store, {}, {StationFact::LastError}, &kit.store, [&] { ++errorView; });

        kit.put(QStringLiteral("/api/audio/inputs/1"), QStringLiteral("inputSource"), JSONValue("Madi1"));
        TestStore::writes(kit.store).preferences().setDeviceOrder({5});
        QCoreApplication::processEvents();
        // A new device order is a fact of the store too, but not the one this view asked for.
        QCOMPARE(nameView, 0);
        QCOMPARE(inputsView, 1);

        TestStore::writes(kit.store).renameOffline(QStringLiteral("Monitor world"));
        QCoreApplication::processEvents();
        // The rename tells the nickname and the site record in one turn. The name view counts one,
        // and the inputs view stays where it was.
        QCOMPARE(nameView, 1);
        QCOMPARE(inputsView, 1);

        // A signal sent as it happens reaches its view at once, each time.
        TestStore::writes(kit.store).path().setLastError(QStringLiteral("refused"));
        QCOMPARE(errorView, 1);
        // The same text a second time is told again, unlike the queued facts, so a view learns
        // that a repeated attempt has failed too.
        TestStore::writes(kit.store).path().setLastError(QStringLiteral("refused"));
        QCOMPARE(errorView, 2);
        QCOMPARE(nameView, 1);
    }

    void aBurstCostsAViewOneRefreshPerTurn()
    {
        OfflineStoreKit kit;
        QCoreApplication::processEvents();
        int view = 0;
        // Held by a plain pointer because it has to go before the store does.
        auto* gone = new QObject;
        int goneView = 0;
        const QStringList kinds{ResourcePaths::kPaired, ResourcePaths::kSite};
        const QList<StationFact> facts{StationFact::DeviceOrder, StationFact::Nickname,
                                       StationFact::PlannedModes};
        StationChanges::hear(kit.store, kinds, facts, &kit.store, [&] { ++view; });
        StationChanges::hear(kit.store, kinds, facts, gone, [&] { ++goneView; });
        // Deleted after subscribing and before any change. Its callback must end with it, or the
        // burst below would call into a view that no longer exists.
        delete gone;
        QSignalSpy order(&kit.store, &StationRead::deviceOrderChanged);

        // Each round differs from the one before in battery, order and planned mode, so none of
        // these calls is dropped as no change. With the three renames that makes 603 changes in
        // one turn.
        for (int i = 0; i < 200; ++i) {
            TestStore::ingest(kit.store, ResourcePaths::kPaired + QStringLiteral("/1"),
                              changesDevice(1, i % 100));
            TestStore::writes(kit.store).preferences().setDeviceOrder({qint64(i % 2), 7});
            TestStore::writes(kit.store).preferences().setPlannedMode(i, QStringLiteral("S1"));
        }
        for (const QString& name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            TestStore::writes(kit.store).renameOffline(name);
        QCOMPARE(view, 0);
        QCOMPARE(order.size(), 0);
        QCoreApplication::processEvents();
        // The view listens to two kinds and three facts, and all of them had changed. It still
        // gets one call, not one for each source.
        QCOMPARE(view, 1);
        QCOMPARE(order.size(), 1);
        QCOMPARE(goneView, 0);

        // A quiet turn tells nothing; the next change is the next refresh.
        QCoreApplication::processEvents();
        QCOMPARE(view, 1);
        TestStore::writes(kit.store).preferences().setDeviceOrder({3});
        QCoreApplication::processEvents();
        // One refresh does not use up the subscription: what was pending was cleared on delivery,
        // so a later change queues anew.
        QCOMPARE(view, 2);
        QCOMPARE(order.size(), 2);
    }
};

// Runs under a QCoreApplication, which the tests need because queued facts are delivered when its
// events are processed.
QTEST_GUILESS_MAIN(TestStoreChanges)
#include "tst_storechanges.moc"
