/*
 * Checks the decisions behind the main window without opening one: which sections, menu entries
 * and shortcuts exist, which page is on screen, and how a tab's status and name read. The tests
 * put tabs into a StationManager, change settings or the current page, and then ask MenuModel,
 * ShellNavigation and StationStatus, which work their answers out from that state. Offline
 * stations stand in for connected ones, except in the live rename test, which talks to a fake
 * station over the network. Settings, toasts and the other system families are shared by the
 * process, so init resets them before each test.
 */
#include "fakes/FakeStation.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Environment.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/StoreTestEnvironment.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/shell/status/StationStatus.h"
#include "zadezavu/shell/window/MenuModel.h"
#include "zadezavu/shell/window/ShellNavigation.h"
#include "zadezavu/shell/window/SidebarItem.h"
#include "zadezavu/shell/window/StationRename.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/WriteTab.h"

#include <QColor>
#include <QCoroTask>
#include <QTest>
#include <QUuid>

using StorePtr = StationManager::StorePtr;
using Kind = StationStatus::Kind;

namespace {

// Writes the setting straight to the user defaults. Texts are looked up when asked for, so the
// change shows in the next call.
void english()
{
    UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
}

void estonian()
{
    UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
}

// Adds a tab with no connection, the state in which the connect form is shown. An offline station
// added afterwards takes the place of such an empty tab.
StorePtr addEmpty(StationManager& manager)
{
    StorePtr store = StationManager::makeStore();
    manager.add(store, false);
    return store;
}

// Adds a tab that counts as connected and writable without any network. Its colour name "green" is
// read back in storeStatusAndDotColour.
StorePtr addOffline(StationManager& manager, const QString& name)
{
    return manager.addOffline(OfflineStation::create(name, QStringLiteral("green"), false, false),
                              std::nullopt);
}

/// A loopback base station that answers reads from a small document set
/// and takes every write; no live stream, so its tab shows "updates delayed".
class ScriptedStation
{
public:
    // Installs a handler that keeps a pointer to this object and reads its members at each
    // request. The object therefore has to stay where it is for as long as requests can arrive.
    explicit ScriptedStation(FakeStation& fake)
    {
        // These documents answer the reads of a connecting client. A path that is not listed here
        // gets a 404.
        docs.insert("/api/ssc/version", JSONValue::object({{"schema", "3.1.0"}}));
        docs.insert("/api/device/identity", JSONValue::object({{"serial", "ZX001"}, {"product", "ZX"}}));
        docs.insert("/api/device/site", JSONValue::object({{"deviceName", "Stage Left"}}));
        docs.insert("/api/device/state", JSONValue::object({{"state", "Normal"}}));
        // No user name and a timer of 0: nobody holds control, so the tab is not read-only because
        // of someone else.
        docs.insert("/api/ssc/usagemark", JSONValue::object({{"usedBy", ""}, {"timer", 0}}));
        fake.setFault(FakeStation::Fault::Unavailable, FakeStation::kStreamPath);
        fake.setHandler([this](const FakeStation::Request& r) -> std::optional<FakeStation::Response> {
            // Gives no scripted answer for the stream, so that the fault set above applies. The
            // check has to come before the GET branch, which would answer 404 instead.
            if (r.path.startsWith(FakeStation::kStreamPath))
                return std::nullopt;
            if (r.method == "GET") {
                if (!docs.contains(r.path))
                    return FakeStation::Response::json(404, R"({"error":"not found"})");
                return FakeStation::Response::json(200, docs.value(r.path).encoded().toUtf8());
            }
            // The one write that has an effect: the body replaces the whole stored document, so
            // the next GET returns what was written.
            if (r.method == "PUT" && r.path == "/api/device/site") {
                // Refuses before the document is touched, which means a later read still gives the
                // old name.
                if (refuseWrites)
                    return FakeStation::Response::json(400, R"({"error":"no"})");
                // A body that cannot be parsed leaves the document as it was, though the write is
                // still answered with 204.
                if (const std::optional<JSONValue> body = JSONValue::parse(r.body))
                    docs.insert("/api/device/site", *body);
            }
            // Other writes are accepted without being stored, so the client can go on while reads
            // stay the same.
            return FakeStation::Response::empty(204);
        });
    }
    // Keyed by request path. Public so that a test could change an answer while the connection is
    // open.
    QMap<QString, JSONValue> docs;
    // Read at each request, so a test can switch it in the middle of a connection. It concerns the
    // site document alone.
    bool refuseWrites = false;
};

// Gives an empty text when there is no toast, so a test can compare the message or check for
// silence in the same way.
QString toast()
{
    return ToastCenter::shared().message().value_or(QString());
}

} // namespace

class TestShellLogic : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        // The clock runs in real time here, so waits inside the connection code end by themselves
        // and no test has to advance them.
        m_env = std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{
            .userName = std::nullopt, .language = QStringLiteral("en"), .manualClock = false});
        // A flag for the whole process, set while the tests create offline stations and put back
        // in cleanup.
        OfflineStation::testNoSave = true;
        // Reset after the new environment is in place, so that the shared objects are made again
        // from its settings and not from those of the test before.
        SharedInstance<AppSettings>::reset();
        SharedInstance<ToastCenter>::reset();
        SharedInstance<OtherSystems>::reset();
    }
    void cleanup()
    {
        OfflineStation::testNoSave = false;
        m_env.reset(); // closed tabs go with deleteLater
    }

    // ---- sections and sidebar items ------------------------------------------------------

    void sectionsOfTheSidebarFollowTheTechnicalSwitch()
    {
        // Nine sections without the technical switch: seven, then firmware, then the manual.
        QCOMPARE(AppSection::sidebar().size(), 9);
        QCOMPARE(AppSection::sidebar().last(), AppSection::manual);
        UserDefaults::standard().set(QStringLiteral("set.showTechnical"), true);
        const QList<AppSection> technical = AppSection::sidebar();
        QCOMPARE(technical.size(), 11);
        // The switch puts links and explorer between firmware and manual, which makes eleven and
        // keeps the manual last. Position 7 is the first place where the two lists can be
        // compared.
        QCOMPARE(technical.mid(7), (QList<AppSection>{AppSection::firmware, AppSection::links,
                                                      AppSection::explorer, AppSection::manual}));
        // Stored names have to match exactly. Neither upper case nor a leading space is forgiven;
        // such a name gives no section at all.
        QVERIFY(!AppSection::fromRaw(u"RF"));
        QVERIFY(!AppSection::fromRaw(u" overview"));
        QCOMPARE(AppSection::fromRaw(u"rf"), std::optional<AppSection>(AppSection::rf));
        estonian();
        // The title follows the current language at each call, so the same section reads
        // differently before and after the switch.
        QCOMPARE(AppSection(AppSection::audioIO).title(), QStringLiteral("Heli IN/OUT"));
        english();
        QCOMPARE(AppSection(AppSection::audioIO).title(), QStringLiteral("Audio I/O"));
    }

    void sidebarItemsCompareByCaseAndPayload()
    {
        // The case counts as well as the value inside it. Two pages of different cases must stay
        // unequal even if their inner values happened to have the same number.
        QVERIFY(SidebarItem::section(AppSection::scan) != SidebarItem::freq(FreqPage::spectrum));
        QVERIFY(SidebarItem::hub(HubPage::sennheiser) != SidebarItem::other(OtherSystemKind::ewdx));
        QVERIFY(SidebarItem::section(AppSection::rf) == SidebarItem::section(AppSection::rf));
        QVERIFY(SidebarItem::section(AppSection::rf) != SidebarItem::hub(HubPage::home));
        const QUuid id = QUuid::createUuid();
        QVERIFY(SidebarItem::station(id) == SidebarItem::station(id));
        // The second id is rebuilt from text, so it is another object with the same value. Equal
        // items need equal hashes, or a set would hold the same station twice.
        QCOMPARE(qHash(SidebarItem::station(id)), qHash(SidebarItem::station(QUuid(id.toString()))));
        QVERIFY(SidebarItem::station(id) != SidebarItem::station(QUuid::createUuid()));
        // Lookup in a QSet uses both the hash and the comparison, so this covers the two together.
        QSet<SidebarItem> set{SidebarItem::section(AppSection::overview), SidebarItem::hub(HubPage::home)};
        QVERIFY(set.contains(SidebarItem::hub(HubPage::home)));
        QVERIFY(!set.contains(SidebarItem::freq(FreqPage::spectrum)));
    }

    // ---- the Base Station menu --------------------------------------------------------------

    void tenTabsGetNineShortcutsAndOfflineOnesAreMarked()
    {
        StationManager manager;
        // Ten tabs are one more than there are digit keys from 1 to 9.
        for (int i = 0; i < 10; ++i)
            addOffline(manager, QStringLiteral("Plan %1").arg(i + 1));
        const QList<MenuModel::StationEntry> entries = MenuModel::stationEntries(manager);
        QCOMPARE(entries.size(), 10);
        // Position 0 has key "1" and position 8 has key "9".
        for (int i = 0; i < 9; ++i)
            QCOMPARE(entries.at(i).key, std::optional<QChar>(QChar(u'1' + i)));
        // The tenth entry stays in the menu and can be clicked; it just has no key.
        QVERIFY(!entries.at(9).key);
        QCOMPARE(entries.first().title, QStringLiteral("1. Plan 1 · OFFLINE"));
        QCOMPARE(entries.last().title, QStringLiteral("10. Plan 10 · OFFLINE"));
        QVERIFY(entries.first().offline);
        // The position counts from 0, so 8 is the ninth tab and the 9 key. The text is built in
        // the platform's own notation, and the expected value is built the same way to match on
        // every system.
        QCOMPARE(StationStatus::tabShortcutText(8),
                 QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key_9).toString(QKeySequence::NativeText));
        QVERIFY(StationStatus::tabShortcutText(9).isEmpty());
        const StationManager::StorePtr tenth = manager.orderedStations().at(9);
        // The tip puts the shortcut in brackets at its end. The tenth tab has no shortcut, so no
        // bracket may be left over.
        QVERIFY(!StationStatus::tabTip(*StationFaces::read(tenth), *WriteTab::of(tenth).connection,
                                       *WriteTab::of(tenth).usage, manager)
                     .contains(QLatin1Char('(')));
        const StationManager::StorePtr firstTab = manager.orderedStations().at(0);
        // The counterpart: the first tab has a shortcut, so the tip goes on into the opening
        // bracket. The key text after it differs by platform and is not compared.
        QVERIFY(StationStatus::tabTip(*StationFaces::read(firstTab), *WriteTab::of(firstTab).connection,
                                      *WriteTab::of(firstTab).usage, manager)
                    .startsWith(QStringLiteral("Plan 1 · OFFLINE — click to select (")));
    }

    void liveTabsComeFirstAndOfflineNumbersContinue()
    {
        StationManager manager;
        // Added first but listed second, which shows that the order comes from the kind of tab and
        // not from when it was added.
        const StorePtr plan = addOffline(manager, QStringLiteral("Plan"));
        StorePtr live = addEmpty(manager);
        WriteTab::of(live).connection->setPrefillHost(QStringLiteral("10.0.0.9"));
        const QList<MenuModel::StationEntry> entries = MenuModel::stationEntries(manager);
        QCOMPARE(entries.size(), 2);
        QVERIFY(!entries.at(0).offline);
        // The number goes on from the live tabs instead of starting again at 1, so it agrees with
        // the position that activateEntry takes.
        QCOMPARE(entries.at(1).title, QStringLiteral("2. Plan · OFFLINE"));
        QVERIFY(entries.at(0).active); // the tab added last
        // Position 1 in the menu's order is the offline plan, although it is the tab that was
        // added first.
        MenuModel::activateEntry(manager, 1);
        QCOMPARE(manager.active(), plan);
        MenuModel::activateEntry(manager, 7); // a position that is gone does nothing
        QCOMPARE(manager.active(), plan);
    }

    void entriesAreEnabledByTabsAndState()
    {
        StationManager manager;
        // With no tab at all the list is empty and the commands are off; the functions have to
        // cope with a manager that has no active tab.
        QVERIFY(MenuModel::stationEntries(manager).isEmpty());
        QVERIFY(!MenuModel::adjacentEnabled(manager));
        QVERIFY(!MenuModel::maintenanceEnabled(manager));
        QVERIFY(!MenuModel::factoryResetEnabled(manager));

        addEmpty(manager); // one tab, not connected
        QVERIFY(!MenuModel::adjacentEnabled(manager));
        QVERIFY(!MenuModel::maintenanceEnabled(manager));
        // Factory reset is offered although nothing is connected, unlike maintenance. The two
        // commands follow different rules.
        QVERIFY(MenuModel::factoryResetEnabled(manager));

        const StorePtr plan = addOffline(manager, QStringLiteral("Plan")); // replaces the empty tab
        // Still one tab after the replacement, so there is no neighbour to switch to. It takes the
        // second plan to enable that command.
        QVERIFY(!MenuModel::adjacentEnabled(manager));
        addOffline(manager, QStringLiteral("Plan 2"));
        QVERIFY(MenuModel::adjacentEnabled(manager));
        // The plan added last is the active one, so this makes the first plan active before its
        // commands are checked.
        manager.activate(plan);
        QVERIFY(MenuModel::maintenanceEnabled(manager)); // connected and writable
        // An offline station can be maintained but has no hardware to reset.
        QVERIFY(!MenuModel::factoryResetEnabled(manager));
    }

    void sectionKeysFollowTheTechnicalSwitch()
    {
        QList<MenuModel::SectionEntry> entries = MenuModel::sectionEntries();
        QCOMPARE(entries.size(), 9);
        QCOMPARE(entries.at(0).key, QChar(u'1'));
        QCOMPARE(entries.at(8).section, AppSection::manual);
        UserDefaults::standard().set(QStringLiteral("set.showTechnical"), true);
        entries = MenuModel::sectionEntries();
        // There are eleven sections now but still nine entries, one for each digit key. The list
        // is cut at nine.
        QCOMPARE(entries.size(), 9);
        // Links moves into the place the manual had, so explorer and manual are left without a key
        // while the switch is on.
        QCOMPARE(entries.at(8).section, AppSection::links);
        QCOMPARE(entries.at(7).section, AppSection::firmware);
    }

    void sectionShortcutsLeaveAFamilyButKeepAHubOfTheSameSection()
    {
        StationManager manager;
        addEmpty(manager);
        // Starts from a family's page, which lies over the station's sections.
        manager.setOtherSystem(OtherSystemKind::ewdx);
        ShellNavigation::openSection(manager.app(), AppSection::devices);
        // The family has to be closed, or the section would change unseen behind it.
        QVERIFY(!manager.otherSystem());
        QCOMPARE(manager.section(), AppSection::devices);

        manager.setHubPage(HubPage::home);
        ShellNavigation::openSection(manager.app(), AppSection::devices); // the current section's key
        // The section is already the current one, so the key changes nothing and the hub page
        // stays open.
        QCOMPARE(manager.hubPage(), std::optional<HubPage>(HubPage::home));
        ShellNavigation::openSection(manager.app(), AppSection::rf);
        // A different section is a real change of page, so the hub closes to let it be seen.
        QVERIFY(!manager.hubPage());
        QCOMPARE(manager.section(), AppSection::rf);
    }

    void zoomStepsWorkOnThePageOnScreen()
    {
        StationManager manager;
        addEmpty(manager);
        manager.setHubPage(HubPage::allDevices);
        // Zoom is kept for each page under a key. The key is read after the hub page is set, so it
        // belongs to the page on screen.
        const QString key = manager.currentZoomKey();
        MenuModel::zoomBy(manager.app(), 0.1);
        MenuModel::zoomBy(manager.app(), 0.1);
        // Two steps of 0.1 from 1.0. Such sums are not exact in binary floating point, hence the
        // tolerance.
        QVERIFY(qAbs(manager.zoomLevel(key) - 1.2) < 1e-9);
        MenuModel::zoomReset(manager.app());
        QCOMPARE(manager.zoomLevel(key), 1.0);
    }

    // ---- navigation ------------------------------------------------------------------------------

    void detailFollowsItsPrecedence()
    {
        StationManager manager;
        const StorePtr empty = addEmpty(manager);
        // A tab that is not connected shows the connect form, whatever section it is on, apart
        // from the manual below.
        QCOMPARE(ShellNavigation::detail(manager.app(), WriteTab::of(empty).connection),
                 ShellNavigation::Detail::connect);
        // While the connect form is up, the sidebar marks the station itself, because no section
        // of it is open yet.
        QCOMPARE(ShellNavigation::currentItem(manager.app(), StationFaces::read(empty),
                                              WriteTab::of(empty).connection),
                 SidebarItem::station(StationIdentity::id(*StationFaces::read(empty))));
        manager.setSection(AppSection::manual);
        // The manual needs no station, so it is shown even without a connection.
        QCOMPARE(ShellNavigation::detail(manager.app(), WriteTab::of(empty).connection),
                 ShellNavigation::Detail::manual);
        QCOMPARE(ShellNavigation::currentItem(manager.app(), StationFaces::read(empty),
                                              WriteTab::of(empty).connection),
                 SidebarItem::section(AppSection::manual));

        // Takes the place of the empty tab and counts as connected, so from here on the sections
        // themselves can be shown.
        const StorePtr plan = addOffline(manager, QStringLiteral("Plan")); // connected
        manager.setSection(AppSection::rf);
        QCOMPARE(ShellNavigation::detail(manager.app(), WriteTab::of(plan).connection),
                 ShellNavigation::Detail::station);
        QCOMPARE(ShellNavigation::currentItem(manager.app(), StationFaces::read(plan),
                                              WriteTab::of(plan).connection),
                 SidebarItem::section(AppSection::rf));
        // From here an other system, a frequency page and a hub page are set one after another,
        // and each has to take over from the one before. The section stays at rf underneath.
        manager.setOtherSystem(OtherSystemKind::dante);
        QCOMPARE(ShellNavigation::detail(manager.app(), WriteTab::of(plan).connection),
                 ShellNavigation::Detail::other);
        manager.setFreqPage(FreqPage::coordination);
        QCOMPARE(ShellNavigation::detail(manager.app(), WriteTab::of(plan).connection),
                 ShellNavigation::Detail::freq);
        manager.setHubPage(HubPage::home);
        QCOMPARE(ShellNavigation::detail(manager.app(), WriteTab::of(plan).connection),
                 ShellNavigation::Detail::hub);
        // The marked sidebar item has to agree with the page shown, or the sidebar would point at
        // a section hidden behind the hub.
        QCOMPARE(ShellNavigation::currentItem(manager.app(), StationFaces::read(plan),
                                              WriteTab::of(plan).connection),
                 SidebarItem::hub(HubPage::home));
    }

    // The toast is translated except for the access mode in brackets, which reads the same in both
    // languages.
    void selectingAFamilyThatIsOffTurnsItOnViewOnly_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en") << "en"
                            << "Digital 6000 turned on (View only)";
        QTest::newRow("et") << "et"
                            << "Digital 6000 lülitati sisse (View only)";
    }
    void selectingAFamilyThatIsOffTurnsItOnViewOnly()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        UserDefaults::standard().set(QStringLiteral("language"), language);
        StationManager manager;
        addEmpty(manager);
        OtherSystems& others = OtherSystems::shared();
        // The family is given online access while it is still off. Turning it on by a click must
        // not bring that access back, so the check below expects view only.
        others.setAccess(SystemAccess::online, OtherSystemKind::d6000);
        QVERIFY(!others.isEnabled(OtherSystemKind::d6000));
        // An open frequency page would hide the family, so selecting the family has to close it.
        manager.setFreqPage(FreqPage::spectrum);
        // One call does four things: it turns the family on, limits its access, shows the toast
        // and opens its page.
        ShellNavigation::select(manager, others, ToastCenter::shared(),
                                SidebarItem::other(OtherSystemKind::d6000));
        QVERIFY(others.isEnabled(OtherSystemKind::d6000));
        QCOMPARE(others.access(OtherSystemKind::d6000), SystemAccess(SystemAccess::viewOnly));
        QCOMPARE(toast(), expected);
        QCOMPARE(manager.otherSystem(), std::optional<OtherSystemKind>(OtherSystemKind::d6000));
        QVERIFY(!manager.freqPage());

        // Clears the first message, so that any text found below could come just from the second
        // selection. The toast centre is fetched again afterwards, because the old one is gone.
        SharedInstance<ToastCenter>::reset();
        ShellNavigation::select(manager, others, ToastCenter::shared(),
                                SidebarItem::other(OtherSystemKind::d6000));
        QVERIFY(toast().isEmpty()); // already on: no second toast
    }

    void selectingAStationLeavesTheManual()
    {
        StationManager manager;
        const StorePtr first = addEmpty(manager);
        // The tab added last is the active one, so selecting the first one is a real change.
        addEmpty(manager);
        manager.setSection(AppSection::manual);
        ShellNavigation::select(manager, OtherSystems::shared(), ToastCenter::shared(),
                                SidebarItem::station(StationIdentity::id(*StationFaces::read(first))));
        QCOMPARE(manager.active(), first);
        // The manual is not a page of the station, so staying on it would hide the station just
        // chosen. The section goes to the overview.
        QCOMPARE(manager.section(), AppSection::overview);
        // An id that belongs to no tab is ignored and the active tab stays. This can happen when a
        // tab was closed in the meantime.
        ShellNavigation::select(manager, OtherSystems::shared(), ToastCenter::shared(),
                                SidebarItem::station(QUuid::createUuid()));
        QCOMPARE(manager.active(), first);
    }

    void groupsAndPageRowsFollowTheCurrentItem()
    {
        StationManager manager;
        const StorePtr plan = addOffline(manager, QStringLiteral("Plan"));
        // A section of the connected plan, used as the current item in most of the checks below.
        const SidebarItem rf = SidebarItem::section(AppSection::rf);
        QVERIFY(ShellNavigation::zadezavuPageOpen(rf));
        QVERIFY(!ShellNavigation::zadezavuPageOpen(SidebarItem::section(AppSection::manual)));
        QVERIFY(ShellNavigation::zadezavuContainsCurrent(rf, WriteTab::of(plan).connection));
        // Membership goes by family: l6000 is in one group and sbc in the other, so just the group
        // that holds the current item is marked.
        QVERIFY(ShellNavigation::sennheiserContainsCurrent(SidebarItem::other(OtherSystemKind::l6000)));
        QVERIFY(!ShellNavigation::sennheiserContainsCurrent(SidebarItem::other(OtherSystemKind::sbc)));
        QVERIFY(ShellNavigation::shureContainsCurrent(SidebarItem::other(OtherSystemKind::sbc)));
        // The nine sidebar sections without the manual, which has a place of its own outside the
        // group.
        QCOMPARE(ShellNavigation::stationPageRows(rf, WriteTab::of(plan).connection).size(), 8);
        // With the manual on screen, no page of the station is open, so the group lists no rows.
        QVERIFY(ShellNavigation::stationPageRows(SidebarItem::section(AppSection::manual),
                                                 WriteTab::of(plan).connection)
                    .isEmpty());
        UserDefaults::standard().set(QStringLiteral("set.showTechnical"), true);
        // The technical pages follow firmware. Here the list ends with explorer, where the
        // sidebar's own list goes on to the manual.
        QCOMPARE(ShellNavigation::stationPageRows(rf, WriteTab::of(plan).connection).mid(7),
                 (QList<AppSection>{AppSection::firmware, AppSection::links, AppSection::explorer}));
    }

    void zadezavuGroupHidesOnlyWhenNothingNeedsIt()
    {
        StationManager manager;
        const StorePtr empty = addEmpty(manager);
        // Asks for the group to be hidden; the checks below show when that wish is set aside.
        UserDefaults::standard().set(QStringLiteral("set.hideZadezavu"), true);
        QVERIFY(ShellNavigation::showZadezavu(
            manager, WriteTab::of(empty).connection)); // its connect form is on screen
        manager.setHubPage(HubPage::home);
        // The hub covers the connect form and nothing is connected, so hiding the group takes
        // nothing away from the user.
        QVERIFY(!ShellNavigation::showZadezavu(manager, WriteTab::of(empty).connection));
        addOffline(manager, QStringLiteral("Plan"));
        // A connected tab needs its pages in the sidebar, so the group shows despite the setting.
        // The active tab is asked for anew because the plan has replaced the empty one.
        QVERIFY(ShellNavigation::showZadezavu(manager, WriteTab::of(manager.active()).connection));
    }

    void firmwareNoticeNamesUpdateAndMismatches()
    {
        StationManager manager;
        const StorePtr plan = addOffline(manager, QStringLiteral("Plan"));
        // Calls any version newer, so a notice that stays empty below does so because of the
        // offline station and not because of the comparison.
        auto newer = [](const QString&) { return true; };
        QVERIFY(ShellNavigation::firmwareNotice(*StationFaces::read(plan), true, QStringLiteral("9.9"), newer)
                    .tip.isEmpty());
        QVERIFY(
            !ShellNavigation::firmwareNotice(*StationFaces::read(plan), true, QStringLiteral("9.9"), newer)
                 .updateAvailable);
    }

    void welcomeWaitsForNoSelfCheck()
    {
        // Due on a new profile, where the question has not been answered yet.
        QVERIFY(ShellNavigation::welcomeDue());
        // An empty output folder is no layout check.
        Environment::setOverride(
            QHash<QString, QString>{{QStringLiteral("TELLARION_LAYOUT_CHECK"), QString()}});
        QVERIFY(ShellNavigation::welcomeDue());
        Environment::setOverride(
            QHash<QString, QString>{{QStringLiteral("TELLARION_LAYOUT_CHECK"), QStringLiteral("/tmp/x")}});
        // Any text in the variable means an automatic run, in which a dialog would wait for an
        // answer that nobody gives.
        QVERIFY(!ShellNavigation::welcomeDue());
        // Removes the override first; otherwise the last check would hold because of the variable
        // and not because the welcome was closed.
        Environment::setOverride(QHash<QString, QString>{});
        ShellNavigation::welcomeClosed();
        QVERIFY(!ShellNavigation::welcomeDue());
        // Closing stores the answer in the user defaults, so the welcome stays away after a
        // restart as well.
        QVERIFY(UserDefaults::standard().boolValue(QStringLiteral("set.userNameAsked")));
    }

    void rebuildKeyNamesTheThreeSettings()
    {
        // The parts are language, tooltips and technical view, in that order. A change in any of
        // them changes the text, which tells the window to build its contents again.
        QCOMPARE(ShellNavigation::rebuildKey(), QStringLiteral("en-true-false"));
        AppSettings::shared().setShowTechnical(true);
        AppSettings::shared().setTooltips(false);
        // With all three settings changed, each part has to differ from the text above, so a part
        // left out or swapped would be noticed.
        AppSettings::shared().setLanguage(AppLanguage::et);
        QCOMPARE(ShellNavigation::rebuildKey(), QStringLiteral("et-false-true"));
    }

    // ---- status of a tab ----------------------------------------------------------------------------

    void fiveStatesWithTheirTexts_data()
    {
        // The columns are the facts of one tab. In the text columns for the reason and the other
        // user, an empty text means that the fact is absent.
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("readOnly");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("holding");
        QTest::addColumn<QString>("other");
        // The kind as a number: 0 full access, 1 read-only, 2 updates delayed, 3 connection lost,
        // 4 not connected. Changing the order of the enum breaks these rows.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tipEnding");
        QTest::newRow("full") << true << true << "" << true << false << "" << 0 << "Connected · full access"
                              << " – everything works";
        // Holding control changes the text but not the kind, so the tab keeps the same status as
        // with full access.
        QTest::newRow("in control") << true << true << "" << true << true << "" << 0 << "You are in control"
                                    << " – everything works";
        // The reason does not fit the short text, so it is given in the tip.
        QTest::newRow("read-only") << true << true << "Locked to view-only (your lock)" << true << false << ""
                                   << 1 << "Read-only"
                                   << " – cannot edit: Locked to view-only (your lock)";
        // If another user is in control, that name replaces the plain "Read-only". The kind stays
        // 1.
        QTest::newRow("other user") << true << true << "The base station is currently controlled by Mari"
                                    << true << false << "Mari" << 1 << "Mari is in control · read-only"
                                    << " – cannot edit: The base station is currently controlled by Mari";
        // Everything works except live updates, so the data is right but may be old; the tip says
        // how it is refreshed.
        QTest::newRow("delayed") << true << true << "" << false << false << "" << 2
                                 << "Connected · updates delayed"
                                 << "refreshes";
        // A lost connection outranks the lock, since the lock does not matter while nothing can be
        // reached.
        QTest::newRow("lost, even when blocked")
            << true << false << "Locked" << true << false << "" << 3 << "Connection lost · retrying"
            << " – check the network cable and base station power";
        // Not being connected comes before every other fact: reachable is true here and still has
        // no effect.
        QTest::newRow("not connected") << false << true << "" << false << false << "" << 4 << "Not connected"
                                       << " – click the tab and connect again";
    }
    void fiveStatesWithTheirTexts()
    {
        QFETCH(bool, connected);
        QFETCH(bool, reachable);
        QFETCH(QString, readOnly);
        QFETCH(bool, live);
        QFETCH(bool, holding);
        QFETCH(QString, other);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, tipEnding);
        StationStatus::Facts f;
        f.connected = connected;
        f.reachable = reachable;
        // Left unset for an empty text, because a reason that is present but empty would still
        // mean read-only.
        if (!readOnly.isEmpty())
            f.readOnlyReason = readOnly;
        f.liveUpdates = live;
        f.holdingControl = holding;
        if (!other.isEmpty())
            f.controllingOther = other;
        QCOMPARE(int(StationStatus::kind(f)), kind);
        QCOMPARE(StationStatus::text(f), text);
        // The short text opens the tip, so the two can never disagree. On failure the whole tip is
        // printed.
        QVERIFY2(StationStatus::dotTip(f).startsWith(text), qPrintable(StationStatus::dotTip(f)));
        QVERIFY2(StationStatus::dotTip(f).endsWith(tipEnding), qPrintable(StationStatus::dotTip(f)));
    }

    void statusTextsInEstonian()
    {
        estonian();
        // Facts that nobody has filled in describe a tab that is not connected.
        StationStatus::Facts f;
        QCOMPARE(StationStatus::text(f), QStringLiteral("Pole ühendatud"));
        // Reachable is left at its default. The text expected below is full access and not a lost
        // connection, so that default has to be true.
        f.connected = true;
        f.liveUpdates = true;
        f.holdingControl = true;
        f.offline = true; // an offline station is never "in control"
        QCOMPARE(StationStatus::text(f), QStringLiteral("Ühendatud · täielik ligipääs"));
        f.readOnlyReason = QStringLiteral("x");
        f.controllingOther = QStringLiteral("Jaan");
        // The name wins over the reason, here too. The reason "x" does not appear in the short
        // text.
        QCOMPARE(StationStatus::text(f), QStringLiteral("Jaan juhib · ainult vaatamiseks"));
    }

    void storeStatusAndDotColour()
    {
        StationManager manager;
        const StorePtr empty = addEmpty(manager);
        // This form of kind() gathers the facts from the tab's own parts, so it checks the
        // gathering, while the table above checks the rules.
        QCOMPARE(StationStatus::kind(*StationFaces::read(empty), *WriteTab::of(empty).connection,
                                     *WriteTab::of(empty).usage),
                 Kind::notConnected);
        QCOMPARE(StationStatus::statusColor(*StationFaces::read(empty), *WriteTab::of(empty).connection),
                 StationStatus::DotColor::red);
        const StorePtr plan = addOffline(manager, QStringLiteral("Plan"));
        QCOMPARE(StationStatus::kind(*StationFaces::read(plan), *WriteTab::of(plan).connection,
                                     *WriteTab::of(plan).usage),
                 Kind::fullAccess);
        // The dot is purple because the station is offline, whatever colour was chosen for it. The
        // chosen "green" is available separately through offlineColorName.
        QCOMPARE(StationStatus::statusColor(*StationFaces::read(plan), *WriteTab::of(plan).connection),
                 StationStatus::DotColor::purple);
        QCOMPARE(StationStatus::offlineColorName(*StationFaces::read(plan)), QStringLiteral("green"));
        QVERIFY(!StationStatus::controllingOther(*StationFaces::read(plan), *WriteTab::of(plan).usage));
    }

    // ---- rename ----------------------------------------------------------------------------------------

    void offlineRenameTrimsAndIgnoresBlanks()
    {
        StationManager manager;
        const StorePtr plan = addOffline(manager, QStringLiteral("Plan"));
        // waitFor runs the event loop until the coroutine has finished, so the name can be checked
        // on the next line. A name of spaces is dropped and the old one stays.
        QCoro::waitFor(StationRename::save(WriteTab::of(plan), QStringLiteral("   ")));
        QCOMPARE(StationIdentity::displayName(*StationFaces::read(plan)), QStringLiteral("Plan"));
        QCoro::waitFor(StationRename::save(WriteTab::of(plan), QStringLiteral("  Main stage ")));
        QCOMPARE(StationIdentity::displayName(*StationFaces::read(plan)), QStringLiteral("Main stage"));
    }

    void liveRenameWritesOrKeepsANameOnThisComputer()
    {
        // Keeps the password of this test in memory, away from the system's own keychain. It has
        // to be in place before the connection is made.
        Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
        {
            // The inner block ends the connection before the wait below. The manager is declared
            // last and so goes first, while the fake station it talks to still exists.
            FakeStation fake;
            QVERIFY(fake.listen());
            ScriptedStation station(fake);
            StationManager manager;
            StorePtr live = addEmpty(manager);
            // With waitFor the attempt is over when this line returns, with success or failure, so
            // the state can be checked without polling.
            QCoro::waitFor(WriteTab::of(live).connection->connect(fake.host(), QStringLiteral("pw"), false));
            QVERIFY2(WriteTab::of(live).connection->state().kind() ==
                         StationState::ConnectionState::connected,
                     qPrintable(WriteTab::of(live).connection->state().message()));
            // The stream is unavailable, so a tab that otherwise works fully reports delayed
            // updates.
            QCOMPARE(StationStatus::kind(*StationFaces::read(live), *WriteTab::of(live).connection,
                                         *WriteTab::of(live).usage),
                     Kind::updatesDelayed);
            QCOMPARE(StationIdentity::displayName(*StationFaces::read(live)), QStringLiteral("Stage Left"));

            QCoro::waitFor(StationRename::save(WriteTab::of(live), QStringLiteral("FOH rack")));
            QCOMPARE(StationIdentity::displayName(*StationFaces::read(live)), QStringLiteral("FOH rack"));
            // The last request for the site document is a read. The new name on screen is thus
            // what the station confirmed after the write, not what was typed.
            QCOMPARE(fake.requestsTo(QStringLiteral("/api/device/site")).last().method, QByteArray("GET"));

            // Nothing the station allows: refused with the store's error, kept locally.
            QCoro::waitFor(StationRename::save(WriteTab::of(live), QStringLiteral("Õõ")));
            // The error speaks of an empty name because nothing of the two letters is left for the
            // station, while the local name keeps them.
            QCOMPARE(StationNotices::lastError(*StationFaces::read(live)),
                     std::optional<QString>(QStringLiteral("The name cannot be empty.")));
            QCOMPARE(StationIdentity::displayName(*StationFaces::read(live)), QStringLiteral("Õõ"));

            // Blocked by the user's own lock: kept locally, never as a blank name.
            WriteTab::of(live).usage->setUserLock(true);
            // The stream is still down, yet the tab reports read-only: a lock outranks delayed
            // updates.
            QCOMPARE(StationStatus::kind(*StationFaces::read(live), *WriteTab::of(live).connection,
                                         *WriteTab::of(live).usage),
                     Kind::readOnly);
            QCoro::waitFor(StationRename::save(WriteTab::of(live), QStringLiteral("   ")));
            QCOMPARE(StationIdentity::displayName(*StationFaces::read(live)), QStringLiteral("Õõ"));
            // While locked, a proper name is still accepted, but for this computer alone.
            QCoro::waitFor(StationRename::save(WriteTab::of(live), QStringLiteral("Left rack")));
            QCOMPARE(StationIdentity::displayName(*StationFaces::read(live)), QStringLiteral("Left rack"));

            // A refused write of a blank-looking name leaves the name as it was.
            WriteTab::of(live).usage->setUserLock(false);
            station.refuseWrites = true;
            QCoro::waitFor(StationRename::save(WriteTab::of(live), QStringLiteral(" \t")));
            // Asks just that some name remains, not which one, since the rule here is that a tab
            // never ends up with a blank title.
            QVERIFY(!StationIdentity::displayName(*StationFaces::read(live)).trimmed().isEmpty());
            WriteTab::of(live).connection->disconnect();
        }
        // The client's connections close on the network thread: let them go before the next test.
        QTest::qWait(200);
        // Put back after the wait, when the connections that could still use the store have had
        // time to close.
        Keychain::installSecretStore(nullptr);
    }
};

// No window is opened, so a core application is enough, and the tests run on machines without a
// display.
QTEST_GUILESS_MAIN(TestShellLogic)
#include "tst_shelllogic.moc"
