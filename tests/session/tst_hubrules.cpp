// The hub pages' rules: the home page's system cards, when a family page's
// empty bar shows and what it offers, the dashboard's tile widths and a found
// row's subtitle.

#include "fakes/FakeFamilyManager.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "session/HubRules.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QTest>

namespace {

// A tab with an offline station attached. The attachment is what makes the card count it as
// offline instead of as a station waiting for a connection.
std::shared_ptr<ZadezavuStore> offlineTab()
{
    auto store = TestStore::shared();
    WriteTab::of(store).connection->attachOffline(
        OfflineStation::create(QStringLiteral("Plan"), QStringLiteral("purple"), false, false));
    return store;
}

} // namespace

// Status texts are translated, so tests that compare them set the language first instead of
// relying on the one left by an earlier test.
class TestHubRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void baseStationsCard()
    {
        const SessionTestKit kit(false);
        setTestLanguage("en");
        const HubRules::Card none = HubRules::zadezavuCard({}, 60'000);
        QCOMPARE(none.status, QStringLiteral("No base stations added"));
        QCOMPARE(none.color, SystemCountColor::secondary);
        // The access field stays empty on this card; the family cards below fill it while the
        // family is on.
        QCOMPARE(none.access, std::nullopt);

        const HubRules::Card planned = HubRules::zadezavuCard(
            {StationFaces::reading(offlineTab()), StationFaces::reading(offlineTab())}, 60'000);
        QCOMPARE(planned.status, QStringLiteral("2 offline base stations"));
        // With offline stations alone the colour is purple, and no "connected" part appears in the
        // text.
        QCOMPARE(planned.color, SystemCountColor::purple);

        const HubRules::Card mixed = HubRules::zadezavuCard(
            {StationFaces::reading(TestStore::shared()), StationFaces::reading(offlineTab())}, 60'000);
        // Offline stations are counted apart: of two tabs only one can connect, so the text says 0
        // / 1 and not 0 / 2. Red stands for that one not being connected, and the offline tab does
        // not soften it.
        QCOMPARE(mixed.status, QStringLiteral("0 / 1 base stations connected · 1 offline base stations"));
        QCOMPARE(mixed.color, SystemCountColor::red);
        // The card takes its text when it is built, so a new card follows the language change at
        // once.
        setTestLanguage("et");
        QCOMPARE(HubRules::zadezavuCard({}, 0).status, QStringLiteral("Baasjaamu pole lisatud"));
    }

    void familyCardOffAndOn()
    {
        const SessionTestKit kit(false);
        setTestLanguage("en");
        ScopedFakeFamilyManagers fakes({OtherSystemKind::psm1000});
        OtherSystems::shared().setEnabled(false, OtherSystemKind::psm1000);
        const HubRules::Card off = HubRules::familyCard(OtherSystemKind::psm1000, 60'000);
        // Compares the whole card, so a family that is off shows no access text and its last field
        // is false.
        QCOMPARE(off, (HubRules::Card{QStringLiteral("Turned off"), SystemCountColor::secondary, std::nullopt,
                                      false}));

        // "Turn on" leaves it on in view-only access.
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::psm1000);
        // Access was set to online just before, so view-only afterwards can only come from turnOn
        // itself and not from the earlier setting.
        HubRules::turnOn(OtherSystemKind::psm1000);
        QVERIFY(OtherSystems::shared().isEnabled(OtherSystemKind::psm1000));
        QCOMPARE(OtherSystems::shared().access(OtherSystemKind::psm1000),
                 SystemAccess(SystemAccess::viewOnly));
        const HubRules::Card on = HubRules::familyCard(OtherSystemKind::psm1000, 60'000);
        // Switched on without devices, the card keeps the secondary colour but gains the access
        // text, and its last field becomes true.
        QCOMPARE(on, (HubRules::Card{QStringLiteral("No devices added"), SystemCountColor::secondary,
                                     QStringLiteral("View only"), true}));
        setTestLanguage("et");
        QCOMPARE(HubRules::familyCard(OtherSystemKind::psm1000, 0).access,
                 QStringLiteral("Ainult vaatamine"));
    }

    // The bar shows when three things hold together: the family is enabled, its access is offline
    // and it has no real device. The last three rows each break one of them.
    void emptyBar_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("access");
        QTest::addColumn<QStringList>("deviceIds");
        QTest::addColumn<bool>("shown");
        const int offline = SystemAccess::offline;
        QTest::newRow("offline, nothing") << true << offline << QStringList{} << true;
        // An id starting with "offline-" belongs to a planned device and does not count as real,
        // so the bar stays.
        QTest::newRow("offline, only planned") << true << offline << QStringList{"offline-1a2b3c4d"} << true;
        QTest::newRow("offline, a real device") << true << offline << QStringList{"10.0.0.5"} << false;
        QTest::newRow("view only") << true << int(SystemAccess::viewOnly) << QStringList{} << false;
        QTest::newRow("turned off") << false << offline << QStringList{} << false;
    }
    void emptyBar()
    {
        QFETCH(bool, enabled);
        QFETCH(int, access);
        QFETCH(QStringList, deviceIds);
        QFETCH(bool, shown);
        const SessionTestKit kit(false);
        ScopedFakeFamilyManagers fakes({OtherSystemKind::axient});
        // Besides the ids the fake devices carry hardly any data, as the id alone must tell
        // planned from real.
        for (const QString& id : deviceIds)
            fakes[OtherSystemKind::axient].devices.append(FamilyDevice{id, id, {}, {}, false, {}, {}, {}});
        OtherSystems::shared().setEnabled(enabled, OtherSystemKind::axient);
        OtherSystems::shared().setAccess(SystemAccess(SystemAccess::Value(access)), OtherSystemKind::axient);
        QCOMPARE(HubRules::showsEmptyBar(OtherSystemKind::axient), shown);
    }

    void emptyBarTextsAndPlanning()
    {
        const SessionTestKit kit(false);
        setTestLanguage("en");
        // The family's display name is put into the text; the family is not switched to offline
        // here, so the wording does not depend on its current access.
        QCOMPARE(HubRules::emptyBarText(OtherSystemKind::ewdx),
                 QStringLiteral("EW-DX is in offline mode – devices are not searched on the network."));
        QVERIFY(HubRules::offersPlanning(OtherSystemKind::d6000));
        QVERIFY(HubRules::offersPlanning(OtherSystemKind::ulxd));
        // These families have no planning to offer, so their bar must not lead there.
        for (const OtherSystemKind kind :
             {OtherSystemKind::l6000, OtherSystemKind::sbc, OtherSystemKind::dante})
            QVERIFY(!HubRules::offersPlanning(kind));
    }

    // Three sizes, 0 to 2. A stored setting outside that range is clamped to the nearest one: -1
    // gives 170 like 0, and 5 gives 275 like 2.
    void tileWidths_data()
    {
        QTest::addColumn<qint64>("setting");
        QTest::addColumn<int>("width");
        QTest::newRow("below") << qint64(-1) << 170;
        QTest::newRow("small") << qint64(0) << 170;
        QTest::newRow("medium") << qint64(1) << 215;
        QTest::newRow("large") << qint64(2) << 275;
        QTest::newRow("above") << qint64(5) << 275;
    }
    void tileWidths()
    {
        QFETCH(qint64, setting);
        QFETCH(int, width);
        QCOMPARE(HubRules::tileWidth(setting), width);
    }

    void foundRowSubtitle()
    {
        // The separator goes only between two non-empty parts, so a missing address or a missing
        // second part leaves no stray dot.
        QCOMPARE(HubRules::subtitle({"10.0.0.7", "A1B2"}), QStringLiteral("10.0.0.7 · A1B2"));
        QCOMPARE(HubRules::subtitle({"10.0.0.7", ""}), QStringLiteral("10.0.0.7"));
        QCOMPARE(HubRules::subtitle({"", "x"}), QStringLiteral("x"));
        QCOMPARE(HubRules::subtitle({"", ""}), QString());
    }
};

QTEST_GUILESS_MAIN(TestHubRules)
#include "tst_hubrules.moc"
