// Which devices the mobile devices page shows, in which order, and the view
// state its rows share: the open-device hand-off, the flash of added
// devices and the selection kept to existing devices.

#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

MobileDevice mdDevice(qint64 id, const char* json)
{
    return MobileDevice{id, *JSONValue::parse(QByteArray(json))};
}

QList<MobileDevice> mdStation()
{
    return {mdDevice(5, R"({"type":"SKM","serial":"K5","name":"Vox"})"),
            mdDevice(2, R"({"type":"SEK","serial":"E2","name":""})"), mdDevice(9, R"({"serial":"U9"})"),
            mdDevice(3, R"({"type":"SEK","serial":"E3","name":"Vox"})"), mdDevice(7, R"([1,2])")};
}

QList<qint64> mdIds(const QList<MobileDevice>& devices)
{
    QList<qint64> ids;
    for (const MobileDevice& d : devices)
        ids.append(d.id);
    return ids;
}

} // namespace

class TestMobileDevicesModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typeFilterKeepsStationOrder_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("none") << "" << QList<qint64>{5, 2, 9, 3, 7};
        QTest::newRow("SEK") << "SEK" << QList<qint64>{2, 3};
        QTest::newRow("SKM") << "SKM" << QList<qint64>{5};
        QTest::newRow("no type counts as ?") << "?" << QList<qint64>{9, 7};
    }
    void typeFilterKeepsStationOrder()
    {
        QFETCH(QString, filter);
        QFETCH(QList<qint64>, ids);
        QCOMPARE(mdIds(MobileDevicesRules::shownDevices(mdStation(), filter)), ids);
    }

    void visibleOrderFollowsSectionsAndSkipsCollapsedOnes()
    {
        const QList<MobileDevice> shown = MobileDevicesRules::shownDevices(mdStation(), QString());
        QCOMPARE(MobileDevicesRules::visibleOrder(shown, {}, QStringLiteral("ungrouped")),
                 (QList<qint64>{5, 2, 9, 3, 7}));

        const DeviceGroup band{QUuid::createUuid(),
                               QStringLiteral("Band"),
                               QStringLiteral("red"),
                               {QStringLiteral("E3"), QStringLiteral("uid:7")}};
        QCOMPARE(MobileDevicesRules::visibleOrder(shown, {band}, QString()), (QList<qint64>{3, 7, 5, 2, 9}));
        QCOMPARE(MobileDevicesRules::visibleOrder(shown, {band}, QStringLiteral("ungrouped")),
                 (QList<qint64>{3, 7}));
        QCOMPARE(MobileDevicesRules::visibleOrder(shown, {band}, band.id.toString(QUuid::WithoutBraces)),
                 (QList<qint64>{5, 2, 9}));
    }

    void openDeviceExpandsThatRowOnceAndTheKeyIsGone()
    {
        TestProfile profile;
        MobileDevicesState state(QUuid::createUuid());
        QVERIFY(!state.consumeOpenDevice());
        UserDefaults::standard().set(QStringLiteral("openDevice"), qint64(9));
        QVERIFY(state.consumeOpenDevice());
        QCOMPARE(state.expanded, QSet<qint64>{9});
        QVERIFY(!UserDefaults::standard().contains(QStringLiteral("openDevice")));
        state.expanded.clear();
        QVERIFY(!state.consumeOpenDevice());
        QVERIFY(state.expanded.isEmpty());
    }

    void addedDevicesFlashByDisplayKeyAndANewerFlashWins()
    {
        const QUuid storeId = QUuid::createUuid();
        MobileDevicesState state(storeId);
        QSignalSpy scrolls(&state, &MobileDevicesState::scrollRequested);

        QCOMPARE(MobileDevicesRules::displayKey(mdStation()[1]), QStringLiteral("SEK E2"));
        QCOMPARE(MobileDevicesRules::displayKey(mdStation()[2]), QStringLiteral("? U9"));
        QCOMPARE(MobileDevicesRules::displayKey(mdStation()[4]), QStringLiteral("? "));

        // Another station, no match: nothing.
        QVERIFY(!state.flashAdded(QUuid::createUuid(), {QStringLiteral("Vox")}, mdStation()));
        QVERIFY(!state.flashAdded(storeId, {QStringLiteral("Nobody")}, mdStation()));
        QVERIFY(!state.flashAdded(QUuid(), {QStringLiteral("Vox")}, mdStation()));
        QVERIFY(state.flashed().isEmpty());

        // A shared name flashes both devices, the first is scrolled to.
        const std::optional<int> first = state.flashAdded(storeId, {QStringLiteral("Vox")}, mdStation());
        QVERIFY(first);
        QCOMPARE(state.flashed(), (QList<qint64>{5, 3}));
        QCOMPARE(scrolls.takeFirst().at(0).toLongLong(), 5);

        const std::optional<int> second = state.flashAdded(storeId, {QStringLiteral("SEK E2")}, mdStation());
        QVERIFY(second);
        QCOMPARE(state.flashed(), QList<qint64>{2});
        state.endFlash(*first);
        QCOMPARE(state.flashed(), QList<qint64>{2});
        state.endFlash(*second);
        QVERIFY(state.flashed().isEmpty());
    }

    void selectionKeepsOnlyExistingDevices()
    {
        MobileDevicesState state(QUuid::createUuid());
        state.selection = {2, 3, 42};
        state.expanded = {42};
        state.pruneSelection(mdStation());
        QCOMPARE(state.selection, (QSet<qint64>{2, 3}));
        QCOMPARE(state.expanded, QSet<qint64>{42});
    }
};

QTEST_GUILESS_MAIN(TestMobileDevicesModel)
#include "tst_mobiledevicesmodel.moc"
