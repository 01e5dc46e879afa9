// The session sync banner and sheet offscreen: the banner follows every
// planning family and hides until the count changes; the sheet opens with
// every row ticked, sends only online families and is empty when in sync.
#include "fakes/LoopbackStation.h"
#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/settings/AppSettings.h"
#include "session/SessionManager.h"
#include "shell/AppModel.h"
#include "support/SessionTestKit.h"
#include "support/SyncDiffKit.h"
#include "support/WidgetsQuiet.h"
#include "ui/planning/sync/SessionSyncBanner.h"
#include "ui/planning/sync/SessionSyncSheet.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

// Runs the session sync banner and sheet against fake family links, with a plan and device values
// that differ by a known count. Tests change the plan through SessionManager, or a device by
// editing what its link holds and then calling announce. Banner and sheet take up such changes
// through the event loop, so counts and rows are awaited and not read at once. The kit is new for
// each test, while language and shell slots are shared, so tests that change those put them back.
class TestSessionSyncSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

    // Changes the planned name of one channel and nothing else: the nullopt arguments leave the
    // other planned values alone. For ewdx the device id comes out as "ewdx-rx", the one
    // planNameDifferences uses, so the call hits an existing entry and does not plan a new device.
    static void renamePlanned(OtherSystemKind kind, int channel, const QString& name)
    {
        const QString id = kind.rawValue() + QStringLiteral("-rx");
        SessionManager::shared().setPlanned(kind, id, id, QString(),
                                            SessionSync::channelKey(kind, id, channel), channel, name,
                                            std::nullopt, std::nullopt);
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    // Rows come from SessionSync::systems(), so a family added there is tested without a change
    // here.
    void bannerFollowsEveryPlanningFamily_data()
    {
        QTest::addColumn<OtherSystemKind>("kind");
        for (const OtherSystemKind kind : SessionSync::systems())
            QTest::newRow(qPrintable(kind.rawValue())) << kind;
    }
    void bannerFollowsEveryPlanningFamily()
    {
        QFETCH(OtherSystemKind, kind);
        // Two channels are planned as "Plan 1" and "Plan 2" while the device holds other names.
        // Giving the first its planned name leaves one difference, and as the banner does not
        // exist yet, no announce is needed.
        planNameDifferences(*m_kit, kind, 2, SystemAccess::viewOnly);
        m_kit->link(kind).held.first().channels.first().name = QStringLiteral("Plan 1");
        AppModel app;
        QWidget window;
        // The window owns the banner. It is declared after the app model, so it is destroyed first
        // and the banner never outlives the model it was given.
        auto* banner = new SessionSyncBanner(app, &window);
        window.show();
        QCOMPARE(banner->count(), 1);
        QVERIFY(banner->isVisible());
        QCOMPARE(
            banner->message(),
            QStringLiteral("Session and device values differ (1) – e.g. a frequency or name was changed on "
                           "the device or in the session."));

        // Only the family's own word tells the banner of a second change on the device.
        m_kit->link(kind).held.first().channels.first().name = QStringLiteral("Changed");
        m_kit->link(kind).announce();
        // Channel 1 now reads "Changed" against "Plan 1", and channel 2 still differs, which makes
        // two.
        QTRY_COMPARE(banner->count(), 2);
        m_kit->link(kind).held.first().channels[0].name = QStringLiteral("Plan 1");
        m_kit->link(kind).held.first().channels[1].name = QStringLiteral("Plan 2");
        m_kit->link(kind).announce();
        QTRY_VERIFY(!banner->isVisible());

        // The banner is hidden by now, but click() also works on a hidden button, so this checks
        // just the link to the app model.
        banner->reviewButton()->click();
        QVERIFY(app.showSync());
    }

    // Hiding is tied to the number of differences, not to which ones they are. The count goes 3,
    // 3, 4, 3, 2 here.
    void bannerStaysHiddenWhileTheCountHolds()
    {
        planNameDifferences(*m_kit, OtherSystemKind::ewdx, 3, SystemAccess::viewOnly);
        AppModel app;
        QWidget window;
        auto* banner = new SessionSyncBanner(app, &window);
        window.show();
        QVERIFY(banner->isVisible());
        banner->hideButton()->click();
        QVERIFY(!banner->isVisible());
        // One resolved, another new (a frequency the device does not report): still three.
        renamePlanned(OtherSystemKind::ewdx, 1, QStringLiteral("Live 1"));
        const QString key = SessionSync::channelKey(OtherSystemKind::ewdx, QStringLiteral("ewdx-rx"), 2);
        // The name is nullopt, so channel 2 keeps its name difference and gains one for the
        // frequency. With channel 1 resolved that is 2 + 1 = 3.
        SessionManager::shared().setPlanned(OtherSystemKind::ewdx, QStringLiteral("ewdx-rx"),
                                            QStringLiteral("ewdx-rx"), QString(), key, 2, std::nullopt,
                                            600000, std::nullopt);
        // The count is 3 before and after, so a QTRY_COMPARE would pass at once, before the banner
        // had looked at the changes. Settling first makes the check mean something.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(banner->count(), 3);
        QVERIFY(!banner->isVisible());
        renamePlanned(OtherSystemKind::ewdx, 1, QStringLiteral("Plan 1"));
        QTRY_COMPARE(banner->count(), 4);
        QVERIFY(banner->isVisible());
        // Back at 3 the banner hides again without a click: the hidden count is still remembered
        // after the banner was shown at 4.
        renamePlanned(OtherSystemKind::ewdx, 1, QStringLiteral("Live 1"));
        QTRY_COMPARE(banner->count(), 3);
        QVERIFY(!banner->isVisible());
        // A lower count shows it too; any number other than the hidden one does.
        renamePlanned(OtherSystemKind::ewdx, 3, QStringLiteral("Live 3"));
        QTRY_COMPARE(banner->count(), 2);
        QVERIFY(banner->isVisible());
    }

    void sheetOpensWithEveryRowTicked()
    {
        // Two rows for one family and three for the other give the 5 rows, and one access label
        // for each family gives the 2 labels.
        planNameDifferences(*m_kit, OtherSystemKind::psm1000, 2, SystemAccess::viewOnly);
        planNameDifferences(*m_kit, OtherSystemKind::ulxd, 3, SystemAccess::online);
        StationManager manager;
        SessionSyncSheet sheet(manager);
        sheet.show();
        QCOMPARE(sheet.shown().size(), 5);
        for (const SyncDiff& diff : sheet.shown())
            QVERIFY(sheet.checkBox(diff.id())->isChecked());
        QCOMPARE(sheet.selectionButton()->text(), QStringLiteral("Select none"));
        QVERIFY(!sheet.emptyState()->isVisible());
        const QList<QLabel*> access = sheet.findChildren<QLabel*>(QStringLiteral("access"));
        QCOMPARE(access.size(), 2);

        // A row's id joins family, channel key and field with "|". One unticked row is enough to
        // turn the button to "Select all", while the four others keep the actions enabled.
        sheet.checkBox(QStringLiteral("ulxd|ulxd-rx/2|name"))->click();
        QCOMPARE(sheet.selectionButton()->text(), QStringLiteral("Select all"));
        QVERIFY(sheet.keepButton()->isEnabled());
        // The button first completes the selection, back to 5, and only when every row is ticked
        // does the next click clear it.
        sheet.selectionButton()->click();
        QCOMPARE(sheet.review().selected().size(), 5);
        sheet.selectionButton()->click();
        QVERIFY(!sheet.sendButton()->isEnabled());
        QVERIFY(!sheet.keepButton()->isEnabled());
        QVERIFY(!sheet.checkBox(QStringLiteral("psm1000|psm1000-rx/1|name"))->isChecked());

        // Keeping one device value: its row goes once the plan tells the change.
        sheet.checkBox(QStringLiteral("psm1000|psm1000-rx/1|name"))->click();
        sheet.keepButton()->click();
        QTRY_COMPARE(sheet.shown().size(), 4);
        QVERIFY(!sheet.checkBox(QStringLiteral("psm1000|psm1000-rx/1|name")));
        // The kept row was the only ticked one, so nothing is selected once it has gone.
        QVERIFY(!sheet.keepButton()->isEnabled());
    }

    // All three rows are ticked when sending, so it is the access mode and not the selection that
    // holds d6000 back.
    void sendWritesOnlyOnlineFamilies()
    {
        planNameDifferences(*m_kit, OtherSystemKind::d6000, 1, SystemAccess::viewOnly);
        planNameDifferences(*m_kit, OtherSystemKind::ewdx, 2, SystemAccess::online);
        StationManager manager;
        SessionSyncSheet sheet(manager);
        sheet.show();
        sheet.sendButton()->click();
        QCOMPARE(m_kit->link(OtherSystemKind::ewdx).writes,
                 (QStringList{"ewdx-rx/1=Plan 1", "ewdx-rx/2=Plan 2"}));
        QVERIFY(m_kit->link(OtherSystemKind::d6000).writes.isEmpty());
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Switch to Online to send: Digital 6000"));
        // Ticks are cleared for the skipped family as well. The written rows are still listed at
        // this point, and being unticked they are not sent again by a second click.
        for (const SyncDiff& diff : sheet.shown())
            QVERIFY(!sheet.checkBox(diff.id())->isChecked());
        QVERIFY(!sheet.sendButton()->isEnabled());

        // The written rows go once the family reports the new device values.
        FamilyDevice& ewdx = m_kit->link(OtherSystemKind::ewdx).held.first();
        ewdx.channels[0].name = QStringLiteral("Plan 1");
        ewdx.channels[1].name = QStringLiteral("Plan 2");
        m_kit->link(OtherSystemKind::ewdx).announce();
        // Only the d6000 row is left; the ewdx access label goes along with its rows.
        QTRY_COMPARE(sheet.shown().size(), 1);
        QCOMPARE(sheet.findChildren<QLabel*>(QStringLiteral("access")).size(), 1);
    }

    /// The sheet stays open while the language changes under it: its rows
    /// are made again in the new words, scrolled where the user left them
    /// and still ticked as they were.
    void aLanguageSwitchKeepsTheScrollPosition()
    {
        // Sets the starting language, so that the switch to Estonian below is a real change
        // whatever was set before.
        AppSettings::shared().setLanguage(AppLanguage::en);
        // 16 rows in each of two families make the list longer than the sheet, so there is
        // something to scroll.
        planNameDifferences(*m_kit, OtherSystemKind::ewdx, 16, SystemAccess::viewOnly);
        planNameDifferences(*m_kit, OtherSystemKind::ulxd, 16, SystemAccess::online);
        StationManager manager;
        SessionSyncSheet sheet(manager);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        const QString first = sheet.shown().first().id();
        // Unticks one row, because rows open ticked: a rebuild that lost the state would show it
        // ticked again.
        sheet.checkBox(first)->click();
        // Looks the scroll bar up on each call and keeps no pointer, so it stays valid even if the
        // scroll area is made again.
        const auto bar = [&sheet] {
            return sheet.findChild<QScrollArea*>("differences")->verticalScrollBar();
        };
        // The range is known only after layout, hence the wait. A maximum above 200 puts the
        // middle at 100 or more, clearly apart from a list that jumped back to the top.
        QTRY_VERIFY(bar()->maximum() > 200);
        bar()->setValue(bar()->maximum() / 2);
        const int at = bar()->value();

        AppSettings::shared().setLanguage(AppLanguage::et);
        // The event is posted by hand to the application. postEvent takes ownership, so it must be
        // created with new and not deleted here.
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LanguageChange));
        QTRY_COMPARE(sheet.windowTitle(), QStringLiteral("Sünkroniseeri sessioon ja seadmed"));
        // The new title shows that the switch has arrived, but rows and scroll range may still be
        // settling, so the position is read only after this.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(bar()->value(), at);
        QVERIFY(!sheet.checkBox(first)->isChecked());
        AppSettings::shared().setLanguage(AppLanguage::en);
    }

    // With no plan and no opened stations there are no differences to tick, keep or send, and no
    // setup to load.
    void sheetInSync()
    {
        StationManager manager;
        SessionSyncSheet sheet(manager);
        sheet.show();
        QVERIFY(sheet.emptyState()->isVisible());
        QVERIFY(!sheet.selectionButton()->isVisible());
        QVERIFY(!sheet.keepButton()->isEnabled());
        QVERIFY(!sheet.sendButton()->isEnabled());
        QVERIFY(sheet.loadButtons().isEmpty());
        QCOMPARE(sheet.size(), QSize(720, 560));
    }

    void connectedStationWithASessionSetupOffersLoadingIt()
    {
        LoopbackStation station(QStringLiteral("1111111111"), QStringLiteral("Stage A"));
        StationManager manager;
        const StationManager::StorePtr store = StationManager::makeStore();
        manager.add(store, false);
        // Runs an event loop until the connect task has finished, so the test goes on only with
        // its outcome known.
        QCoro::waitFor(
            WriteTab::of(store).connection->connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(WriteTab::of(store).connection->state().kind(), StationState::ConnectionState::connected);
        const JSONValue setup = *JSONValue::parse(QByteArray(
            R"({"format":"TellarionSetup","version":1,"app":"Corvaneth Air","devices":[{"serial":"S1","name":"Mic"}]})"));
        // The setup is filed under the host of the station just connected, which is how the sheet
        // can match the two.
        SessionManager::shared().setOpenedStations({{station.host(), "Stage", setup}});
        QStringList asked;
        const ShellSlots::LoadSetupFactory previous = ShellSlots::shared().loadSetupSheet;
        // Records what the sheet asks for as file name, title and target station, and returns an
        // empty dialog. It holds asked by reference, so the previous factory must be back in place
        // before that list goes.
        ShellSlots::shared().loadSetupSheet = [&asked](const SetupFile& file, const QString& title,
                                                       const ShellContext& target,
                                                       QWidget* parent) -> QDialog* {
            asked.append(file.name() + QLatin1Char('|') + title + QLatin1Char('|') +
                         StationIdentity::displayName(*target.station));
            return new QDialog(parent);
        };
        {
            // The inner scope destroys the sheet while the recording factory is still installed
            // and the manager still alive.
            SessionSyncSheet sheet(manager);
            sheet.show();
            QCOMPARE(sheet.loadButtons().size(), 1);
            // A setup to load is not a difference: the empty state shows next to the load button.
            QVERIFY(sheet.emptyState()->isVisible());
            sheet.loadButtons().first()->click();
            const QString name = StationIdentity::displayName(*StationFaces::read(store));
            // The name is "Stage" from the opened station entry, while title and target carry the
            // connected station's own display name.
            QCOMPARE(asked, QStringList{"Stage|Session setup: " + name + '|' + name});
            // One load sheet at a time.
            sheet.loadButtons().first()->click();
            QCOMPARE(asked.size(), 1);

            // A station without a setup in the session is not listed.
            SessionManager::shared().setOpenedStations({});
            WriteTab::of(store).connection->disconnect();
            QTRY_VERIFY(sheet.loadButtons().isEmpty());
        }
        ShellSlots::shared().loadSetupSheet = previous;
    }
};

QTEST_MAIN(TestSessionSyncSheet)
#include "tst_sessionsyncsheet.moc"
