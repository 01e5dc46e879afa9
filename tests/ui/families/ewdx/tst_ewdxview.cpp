/*
 * Runs the whole EW-DX page: strips, selection, inspector, context menu, drag order, search,
 * sheets and stored settings. Most tests put receivers and channels straight into the shared
 * manager, while the one for peer names goes through a fake receiver and its event stream. The
 * page takes up the manager's changes in a later turn of the event loop, so tests wait with the
 * QTRY_ macros before they use the strips. Stored settings, language, scale and shell slots are
 * shared by the process and have to be set before the page that reads them is built.
 */
#include "fakes/FakeEWDXReceiver.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/UserDefaults.h"
#include "session/FamilyViewers.h"
#include "session/SessionManager.h"
#include "support/EWDXTestKit.h"
#include "support/LiveSwitch.h"
#include "support/PeerNameChecks.h"
#include "support/PeerNameSheets.h"
#include "support/SessionTestKit.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/PlanningAwareInspector.h"
#include "ui/families/ewdx/EWDXInspector.h"
#include "ui/families/ewdx/EWDXStrip.h"
#include "ui/families/ewdx/EWDXView.h"
#include "ui/families/ewdx/EWDXViews.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/ShellSlots.h"

#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

class TestEWDXView : public QObject
{
    Q_OBJECT

    std::optional<EWDXTestKit> m_kit;

    /// Receivers with channels as the manager holds them, no network asked.
    static void receivers(const QList<std::pair<QString, int>>& hostsAndChannels)
    {
        EWDXManager& m = EWDXTestKit::manager();
        for (const auto& [host, channels] : hostsAndChannels) {
            // Added with an empty password, as no test that uses this helper logs in to a
            // receiver.
            m.addDevice(host, QString());
            for (int i = 0; i < channels; ++i)
                m.chan(host, i, [](EWDXChannel&) {});
        }
    }
    /// What a strip of a linked transmitter shows: meters, antenna, battery
    /// with runtime and, on `alarms`, SYNC (a setting that differs) and MUTE.
    static void liveValues(EWDXChannel& c, bool alarms)
    {
        c.name = alarms ? QStringLiteral("BV 1") : QStringLiteral("LEAD");
        c.frequencyKHz = alarms ? 519125 : 518500;
        c.rssi = alarms ? -82 : -68;
        c.lqi = alarms ? 35 : 92;
        c.level = alarms ? -4 : -14;
        c.diversity = alarms ? 2 : 1;
        // Trim 3 against the 0 in `sync` makes the two sides differ and brings up SYNC. Without
        // alarms both are 0 and the badge stays away.
        c.tx = JSONObject{{QStringLiteral("type"), JSONValue("SKM_DX")},
                          {QStringLiteral("name"), JSONValue("LEAD")},
                          {QStringLiteral("trim"), JSONValue(alarms ? 3 : 0)}};
        c.sync = JSONObject{{QStringLiteral("trim"), JSONValue(0)}};
        c.batteryGauge = 70;
        c.batteryMinutes = 245;
        c.mute = alarms;
    }
    // The channel ids in the order the page holds its strips, for comparing with a stored or
    // expected order.
    static QStringList stripIds(const EWDXView& view)
    {
        QStringList out;
        for (const EWDXStrip* strip : view.strips())
            out.append(strip->channel().id);
        return out;
    }

private Q_SLOTS:
    void init() { m_kit.emplace(); }
    void cleanup()
    {
        // The slot outlives the test that fills it, and the function put there refers to a local
        // variable of that test. Emptying it here, also after a failed check, keeps a later page
        // from calling into a variable that is gone.
        ShellSlots::shared().plannedInspector = {};
        m_kit.reset();
    }

    // A receiver that tells hostile or careless names (its own and a
    // channel's), read from its answers and its event stream to the page:
    // each shows as its characters, cleaned as a peer's text, on one line no
    // wider than a name may be, cut with "…", its tips no longer than any tip.
    void peerNamesOnThePage_data() { PeerNameChecks::addRows(); }
    void peerNamesOnThePage()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        EWDXTestKit::setAccess(SystemAccess::online);
        FakeEWDXReceiver rx;
        // Put into the receiver's documents before it is added, so the name is already there when
        // the manager first reads them.
        rx.documents.docs.insert(QStringLiteral("/api/device/site"),
                                 JSONValue::object({{"deviceName", sent}}));
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(rx.host(), QStringLiteral("pw-names"));
        const QString channel = rx.host() + QStringLiteral("/0");
        // Events go to streams that are open. Sending before the connection, the channel and the
        // one stream are there would lose the names and the waits below would time out.
        QTRY_VERIFY(m.isConnected(rx.host()) && m.channel(channel) && rx.openStreamCount() == 1);
        for (const char* path : {"/api/channel/0", "/api/channel/1"})
            rx.sendEvent(QString::fromLatin1(path), *JSONValue::object({{"name", sent}}).encodedBytes());
        rx.sendEvent(QStringLiteral("/api/device/site"),
                     *JSONValue::object({{"deviceName", sent}}).encodedBytes());
        // Waits for the cleaned form in the manager, so the page built afterwards starts with the
        // final names.
        QTRY_COMPARE(m.channel(channel)->name, kept);
        QTRY_COMPARE(m.channel(rx.host() + QStringLiteral("/1"))->name, kept);
        QTRY_COMPARE(m.device(rx.host())->name, kept);
        m_kit->clock().advance(1000);
        EWDXView view;
        view.resize(1400, 860);
        // The checks measure real layout, so the page needs a fixed size and an exposed window
        // first.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // One channel in the inspector, then two with their names listed.
        for (const QSet<QString>& selection :
             {QSet<QString>{channel}, QSet<QString>{channel, rx.host() + QStringLiteral("/1")}}) {
            view.setSelection(selection);
            // A new selection changes the inspector, and its layout has to come to rest before
            // texts and widths are read.
            QVERIFY(WidgetsQuiet::settle());
            const QStringList faults = PeerNameChecks::faults(&view, kept);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        // Its removal sheet lists it as the page does: one line, cut with "…".
        const QStringList sheet =
            PeerNameChecks::removalSheetFaults(OtherSystemKind::ewdx, {rx.host()}, kept);
        QVERIFY2(sheet.isEmpty(), qPrintable(sheet.join(u'\n')));
    }

    void viewerAndSearchFollowShowAndHide()
    {
        EWDXTestKit::setAccess(SystemAccess::online);
        EWDXDiscovery& discovery = EWDXDiscovery::shared();
        {
            EWDXView view;
            // Building the page does not count as viewing it. show() adds the viewer and starts
            // the search, hide() takes both back.
            QCOMPARE(FamilyViewers::count(OtherSystemKind::ewdx), 0);
            view.show();
            QCOMPARE(FamilyViewers::count(OtherSystemKind::ewdx), 1);
            QVERIFY(discovery.browsing());
            view.hide();
            QCOMPARE(FamilyViewers::count(OtherSystemKind::ewdx), 0);
            QVERIFY(!discovery.browsing());
            view.show();
            // Going offline stops the search; the viewer stays counted.
            EWDXTestKit::setAccess(SystemAccess::offline);
            QVERIFY(!discovery.browsing());
            QCOMPARE(FamilyViewers::count(OtherSystemKind::ewdx), 1);
            // Searching is allowed in view only as well, and starts again without the page being
            // hidden and shown.
            EWDXTestKit::setAccess(SystemAccess::viewOnly);
            QVERIFY(discovery.browsing());
        } // deleted while shown: still balanced
        // The block above ended with the page visible, so its destructor had to give back the
        // viewer and stop the search.
        QCOMPARE(FamilyViewers::count(OtherSystemKind::ewdx), 0);
        QVERIFY(!discovery.browsing());
    }

    void bannerAndEmptyState_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("banner"); // "": none
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<bool>("searchLine");
        // The access passed here is online, but the family is switched off, and that wins: offline
        // banner, no refresh, no search line.
        QTest::newRow("switched off") << false << int(SystemAccess::online)
                                      << "Offline: no communication with EW-DX devices. Choose View only or "
                                         "Online above."
                                      << false << false;
        QTest::newRow("view only")
            << true << int(SystemAccess::viewOnly)
            << "View only: levels and status update, but nothing is sent to the devices." << true << true;
        // Online is the normal state, so there is no banner. Refresh and search behave as in view
        // only.
        QTest::newRow("online") << true << int(SystemAccess::online) << "" << true << true;
    }
    void bannerAndEmptyState()
    {
        QFETCH(bool, enabled);
        QFETCH(int, access);
        QFETCH(QString, banner);
        QFETCH(bool, refresh);
        QFETCH(bool, searchLine);
        // Set before the page is built, so these are the states it opens in rather than changes it
        // follows.
        EWDXTestKit::setAccess(SystemAccess::Value(access), enabled);
        EWDXView view;
        view.show();
        // An empty text in the row stands for a hidden banner, so both sides are true or both are
        // false.
        QCOMPARE(!view.banner()->isHidden(), !banner.isEmpty());
        if (!banner.isEmpty())
            QCOMPARE(view.bannerLabel()->text(), banner);
        QCOMPARE(view.refreshButton()->isEnabled(), refresh);
        // No receiver was added, so the empty state shows in every row, also when the family is
        // switched off.
        QVERIFY(view.emptyState()->isVisible());
        QCOMPARE(!view.searchLine()->isHidden(), searchLine);
        if (searchLine)
            QCOMPARE(view.searchLine()->text(),
                     QStringLiteral("Searching the network… found devices appear above."));
    }

    void selectionAndPruning()
    {
        receivers({{QStringLiteral("127.0.0.2"), 2}, {QStringLiteral("127.0.0.3"), 2}});
        EWDXView view;
        view.show();
        QTRY_COMPARE(view.strips().size(), 4);
        QVERIFY(!view.emptyState()->isVisible());
        // Both receivers are in the list but neither is connected, hence 0 of 2.
        QCOMPARE(view.countLabel()->text(), QStringLiteral("0 / 2 receivers online"));
        // The second argument tells whether the click extends the selection, as Shift does. False
        // replaces it.
        view.click(QStringLiteral("127.0.0.2/0"), false);
        view.click(QStringLiteral("127.0.0.3/1"), true);
        QCOMPARE(view.selection().size(), 2);
        QVERIFY(view.strips().at(0)->isSelected());
        // The inspector must work on the same channels the page has selected.
        QCOMPARE(view.inspector()->channelIds(), view.selection());
        view.click(QStringLiteral("127.0.0.3/1"), true); // Shift on a selected strip drops it
        QCOMPARE(view.selection(), QSet<QString>{QStringLiteral("127.0.0.2/0")});
        view.click(QStringLiteral("127.0.0.3/0"), true);
        view.click(QStringLiteral("127.0.0.3/0"), false); // a plain click keeps only it
        QCOMPARE(view.selection(), QSet<QString>{QStringLiteral("127.0.0.3/0")});
        {
            // The window makes its pages anew for a switch of language: the
            // page made in this one's place selects what this one selected.
            const KeptWork::Rebuild rebuild;
            // `rebuild` is declared first, so it is in force while this page is constructed and
            // ends after the page is gone. The old page is still alive and holds the selection to
            // compare with.
            EWDXView made;
            QCOMPARE(made.selection(), view.selection());
        }

        EWDXManager& m = EWDXTestKit::manager();
        m.removeDevice(QStringLiteral("127.0.0.3"));
        QTRY_COMPARE(view.strips().size(), 2);
        QVERIFY(view.selection().isEmpty());
        // With the last receiver gone, the page returns to its empty state.
        m.removeDevice(QStringLiteral("127.0.0.2"));
        QTRY_VERIFY(view.emptyState()->isVisible());
    }

    /// Strips of a planned receiver selected: the planned channels' inspector.
    void plannedSelectionGetsThePlannedInspector()
    {
        QSet<QString> seen;
        // Set before the page is built. The function notes the ids it is called with in `seen`,
        // which lives just as long as this test; cleanup() empties the slot.
        ShellSlots::shared().plannedInspector = [&seen](OtherSystemKind, const QSet<QString>& ids,
                                                        QWidget* parent) -> QWidget* {
            seen = ids;
            // The parent passed in owns the label, so nothing here deletes it.
            return new QLabel(QStringLiteral("planned"), parent);
        };
        // Plans a receiver with two channels. The returned id takes the place of the host in the
        // channel ids, so the second strip is id + "/1".
        const QString id = SessionManager::shared().addOfflineDevice(OtherSystemKind::ewdx,
                                                                     QStringLiteral("Vox"), QString(), 2);
        EWDXView view;
        view.show();
        QTRY_COMPARE(view.strips().size(), 2);
        view.click(id + "/1", false);
        QVERIFY(view.planningInspector()->showsPlanned());
        // The slot gets the clicked channel, not both channels of the planned receiver.
        QCOMPARE(seen, QSet<QString>{id + "/1"});
    }

    void stripMenu()
    {
        receivers({{QStringLiteral("127.0.0.2"), 2},
                   {QStringLiteral("127.0.0.3"), 1},
                   {QStringLiteral("127.0.0.4"), 1}});
        EWDXManager& m = EWDXTestKit::manager();
        // A planned receiver beside the three ordinary ones, with one channel of its own, to
        // compare the menus of both kinds.
        m.planning().addOfflineDevice(QStringLiteral("offline-ab"));
        m.chan(QStringLiteral("offline-ab"), 0, [](EWDXChannel&) {});
        EWDXView view;
        // Collects the texts of the menu alone, without running an action. An empty text is an
        // entry too: it stands between the identify and the remove entries.
        const auto texts = [&view](const QString& id) {
            QStringList out;
            for (const auto& [text, action] : view.stripMenu(id))
                out.append(text);
            return out;
        };
        // Two strips are selected but both belong to 127.0.0.2. The menu counts receivers, not
        // strips, so removal stays in the singular.
        view.setSelection({QStringLiteral("127.0.0.2/0"), QStringLiteral("127.0.0.2/1")});
        QCOMPARE(texts(QStringLiteral("127.0.0.2/1")),
                 (QStringList{"Identify", "Identify device (blink)", "", "Remove device…"}));
        // One strip on each of three receivers: now the same entry names 3 devices.
        view.setSelection(
            {QStringLiteral("127.0.0.2/0"), QStringLiteral("127.0.0.3/0"), QStringLiteral("127.0.0.4/0")});
        QCOMPARE(texts(QStringLiteral("127.0.0.3/0")).last(), QStringLiteral("Remove selected (3 devices)…"));
        // Outside the selection: that strip alone.
        QCOMPARE(texts(QStringLiteral("127.0.0.2/1")).last(), QStringLiteral("Remove device…"));
        // A planned receiver is offered no "Identify device (blink)"; the other entries stay.
        QCOMPARE(texts(QStringLiteral("offline-ab/0")), (QStringList{"Identify", "", "Remove device…"}));
    }

    void dragReorder()
    {
        receivers({{QStringLiteral("127.0.0.2"), 2}, {QStringLiteral("127.0.0.3"), 1}});
        EWDXView view;
        view.show();
        QTRY_COMPARE(view.strips().size(), 3);
        const QStringList before = stripIds(view);
        // Taken before the drops, so that the two without effect can be shown to write nothing at
        // all.
        const QStringList stored = SessionTestKit::storedTexts(EWDXManager::kOrderKey);
        view.dropOn({before.at(0)}, before.at(0)); // onto itself
        view.dropOn({}, before.at(2));             // nothing dropped
        QCOMPARE(SessionTestKit::storedTexts(EWDXManager::kOrderKey), stored);
        // Dropping the first strip on the third moves it to the third place and the others close
        // up: 0, 1, 2 becomes 1, 2, 0.
        view.dropOn({before.at(0)}, before.at(2));
        const QStringList after{before.at(1), before.at(2), before.at(0)};
        QCOMPARE(SessionTestKit::storedTexts(EWDXManager::kOrderKey), after);
        // The new order is stored at once, while the strips on the page follow in a later turn.
        QTRY_COMPARE(stripIds(view), after);
    }

    void mouseOnStripsAndGrid()
    {
        receivers({{QStringLiteral("127.0.0.2"), 3}});
        EWDXView view;
        // Large enough to leave empty grid space below one row of three strips, which the clicks
        // further down rely on.
        view.resize(1000, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(view.strips().size(), 3);
        EWDXStrip* first = view.strips().at(0);
        EWDXStrip* third = view.strips().at(2);
        // In the strip's own coordinates. The strips are of one size, so the same point serves for
        // the third as well.
        const QPoint inside = first->rect().center();
        QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, inside);
        QCOMPARE(view.selection(), QSet<QString>{first->channel().id});
        QTest::mouseClick(third, Qt::LeftButton, Qt::ShiftModifier, inside);
        QCOMPARE(view.selection().size(), 2);
        // Control on a selected strip takes it out again and leaves the first one selected.
        QTest::mouseClick(third, Qt::LeftButton, Qt::ControlModifier, inside);
        QCOMPARE(view.selection(), QSet<QString>{first->channel().id});
        // Empty grid space below the strips clears the selection.
        QWidget* grid = view.grid();
        // The bottom right corner of the grid, 5 pixels in from both edges, where no strip lies.
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier,
                          QPoint(grid->width() - 5, grid->height() - 5));
        QVERIFY(view.selection().isEmpty());

        // A band from the same empty space over the strips keeps what it
        // selected once the button is up; a click there still clears it.
        const QPoint below(5, third->geometry().bottom() + 6);
        // The band is drawn with events sent to the grid, so the point inside the strip has to be
        // mapped to grid coordinates.
        const QPoint over = third->mapTo(grid, inside);
        QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, below);
        QTest::mouseMove(grid, over);
        QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, over);
        // The release must not count as a click on empty space, which would clear the three strips
        // the band has just selected.
        QCOMPARE(view.selection().size(), 3);
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, below);
        QVERIFY(view.selection().isEmpty());

        // A strip's id dropped on another moves it there.
        auto* mime = new QMimeData;
        // The payload of a drag is the channel id as plain text.
        mime->setText(first->channel().id);
        // sendEvent() delivers enter and drop directly and returns when they are handled, so no
        // real drag loop is started. The event does not own the mime data.
        QDragEnterEvent enter(inside, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(third, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(inside), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(third, &drop);
        QVERIFY(drop.isAccepted());
        // Deleted after the drop, since both events point to it.
        delete mime;
        QTRY_COMPARE(stripIds(view).last(), QStringLiteral("127.0.0.2/0"));
    }

    void deleteKey()
    {
        // Fills the removal slot with a plain dialog. It deletes itself when closed, and is shown
        // at once so that the page has an open sheet to find.
        ShellSlots::shared().removalSheet = [](const OtherDeviceRemoval&, QWidget* host) -> QDialog* {
            auto* sheet = new QDialog(host);
            sheet->setAttribute(Qt::WA_DeleteOnClose);
            sheet->show();
            return sheet;
        };
        receivers({{QStringLiteral("127.0.0.2"), 2}});
        EWDXView view;
        view.resize(900, 600);
        view.show();
        // removeSelected() returns whether a removal was started. It must refuse with an empty
        // selection, with a sheet open and with a removal pending.
        QVERIFY(!view.removeSelected()); // nothing selected
        view.setSelection({QStringLiteral("127.0.0.2/0")});
        view.showPassword(QStringLiteral("127.0.0.2"));
        QVERIFY(view.openSheet());
        QVERIFY(!view.removeSelected()); // a sheet is open
        view.openSheet()->close();
        // The sheet does not have to be gone when close() returns, so wait until the page no
        // longer reports it.
        QTRY_VERIFY(!view.openSheet());
        QVERIFY(view.removeSelected());
        QVERIFY(view.openSheet());
        QVERIFY(!view.removeSelected()); // a removal is pending
        // The slot is shared by the process, so it is emptied before other tests build a page.
        ShellSlots::shared().removalSheet = {};
    }

    void storedSizes()
    {
        receivers({{QStringLiteral("127.0.0.2"), 1}});
        // 5 is no stored form of a strip size: the page falls back to normal, the segment at index
        // 1, instead of failing.
        UserDefaults::standard().set(EWDXView::kStripSizeKey, 5);
        EWDXView view;
        view.show();
        QTRY_COMPARE(view.strips().size(), 1);
        QCOMPARE(view.stripSize(), StripSize::normal);
        QVERIFY(view.sizeSegments().at(1)->isChecked());
        view.setStripSize(StripSize::large);
        // The size is stored by its number, with large as 2, and the strips on the page change in
        // the same call.
        QCOMPARE(UserDefaults::standard().integer(EWDXView::kStripSizeKey), 2);
        QCOMPARE(view.strips().first()->size(), StripSize::large);
        QVERIFY(view.inspectorShown());
        view.setInspectorShown(false);
        QCOMPARE(UserDefaults::standard().boolValue(EWDXView::kInspectorKey), false);
        // A second page built from the same defaults must open with the hidden inspector and the
        // large strips.
        EWDXView again;
        QVERIFY(!again.inspectorShown());
        QCOMPARE(again.stripSize(), StripSize::large);
    }

    /// The page in Estonian, as the shell makes it anew on a language change,
    /// switched live from 100 % to 150 % beside one built at 150 %: the
    /// first-use help, the strip-size picker, the bars and the inspector pane,
    /// and strips showing live values (meters, battery, SYNC, MUTE) in each size.
    void followsALiveScaleAndLanguageChange_data()
    {
        QTest::addColumn<bool>("receivers");
        QTest::addColumn<bool>("values");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("language");
        // No receivers: the page then shows its help for first use instead of strips.
        QTest::newRow("first use") << false << false << int(StripSize::normal) << true;
        QTest::newRow("receivers") << true << false << int(StripSize::normal) << true;
        for (const StripSize size : StripSize::allCases())
            QTest::addRow("live values, %s", qPrintable(size.caseName()))
                << true << true << int(size.rawValue()) << true;
        // A new language makes the page anew: the scale alone is the live change there.
        for (const StripSize size : StripSize::allCases())
            QTest::addRow("live values, %s, scale alone", qPrintable(size.caseName()))
                << true << true << int(size.rawValue()) << false;
    }
    void followsALiveScaleAndLanguageChange()
    {
        QFETCH(bool, receivers);
        QFETCH(bool, values);
        QFETCH(int, size);
        QFETCH(bool, language);
        // View only also brings up the banner, so its bar is part of the comparison.
        EWDXTestKit::setAccess(SystemAccess::viewOnly);
        UserDefaults::standard().set(EWDXView::kStripSizeKey, size);
        // The class name is needed in the call, because the bool fetched under the same name hides
        // the function here.
        if (receivers)
            TestEWDXView::receivers({{QStringLiteral("127.0.0.2"), 2}, {QStringLiteral("127.0.0.3"), 1}});
        if (values) {
            EWDXManager& m = EWDXTestKit::manager();
            for (const auto& [host, index] :
                 {std::pair(QStringLiteral("127.0.0.2"), 0), std::pair(QStringLiteral("127.0.0.2"), 1),
                  std::pair(QStringLiteral("127.0.0.3"), 0)})
                m.chan(host, index, [index](EWDXChannel& c) { liveValues(c, index == 1); });
        }
        // The function builds the page for both looks, the switched one and the fresh one. It must
        // therefore set up the same selection each time, or the looks would differ for that reason
        // alone.
        const auto looks = LiveSwitch::besideFresh(
            [receivers](QWidget& window) {
                auto* view = new EWDXView(&window);
                if (receivers)
                    view->setSelection({QStringLiteral("127.0.0.2/0")});
                return view;
            },
            {1200, 800}, 50, language, LiveSwitch::Language::rebuilt);
        // Put back before the comparisons, because a failing one returns from the test on the
        // spot.
        UIScaleController::shared().setFactor(1.0);
        LIVE_SWITCH_COMPARE_PLACES(looks);
        LIVE_SWITCH_COMPARE_WORDS(looks);
        LIVE_SWITCH_COMPARE_ICONS(looks);
        // The Estonian section titles wrap inside the inspector's pane.
        for (const LiveSwitch::Look* look : {&looks.first, &looks.second})
            for (const QString& line : look->places)
                QVERIFY2(!line.startsWith(u"wider") || !line.contains(u"EWDXInspector"), qPrintable(line));
    }

    /// In Estonian at 100 % too, the inspector of a channel with its receiver
    /// (the longest section titles) is no wider than its pane.
    void inspectorFitsItsPane()
    {
        UIScaleController::shared().setFactor(1.0);
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        EWDXTestKit::setAccess(SystemAccess::viewOnly);
        // One receiver with two channels, of which one is selected: the inspector then shows the
        // channel and its receiver.
        receivers({{QStringLiteral("127.0.0.2"), 2}});
        QWidget window;
        UIScaleController::shared().addRoot(&window);
        auto* column = new QVBoxLayout(&window);
        // Without margins the page gets the full 1200 pixels of the window, so the pane has its
        // real width.
        column->setContentsMargins(0, 0, 0, 0);
        auto* view = new EWDXView(&window);
        column->addWidget(view);
        view->setSelection({QStringLiteral("127.0.0.2/0")});
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const LiveSwitch::Look look = LiveSwitch::settledLook(window);
        // The look is already taken, so the language can go back now, before a failing check can
        // leave the test.
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        // Without an inspector the checks below would find no line about it and pass for nothing.
        QVERIFY(view->findChild<EWDXInspector*>());
        // A line that starts with "wider" and names the inspector reports a part too wide for its
        // place. Other lines are let through.
        for (const QString& line : look.places)
            QVERIFY2(!line.startsWith(u"wider") || !line.contains(u"EWDXInspector"), qPrintable(line));
        // Wide enough is not the whole rule: none of the inspector's texts may be cut either.
        QVERIFY2(look.cut.filter(QStringLiteral("EWDXInspector")).isEmpty(), qPrintable(look.cut.join(u' ')));
    }

    void theShellShowsThePage()
    {
        // Slots of its own instead of the shared ones, so the installed page does not reach other
        // tests.
        ShellSlots slots;
        FamilyViewRegistry registry;
        // The family has to be registered first, as installPages() hands on what the registry
        // holds by then.
        EWDXViews::registerIn(registry);
        registry.installPages(slots);
        QVERIFY(slots.familyPages.value(OtherSystemKind::ewdx));
    }
};

QTEST_MAIN(TestEWDXView)
#include "tst_ewdxview.moc"
