// The sidebar on a page change: the highlight moves on the rows it has
// (keyboard focus stays where it was) and looks as a list built anew does;
// a change that shows other rows builds them.

#include "foundation/families/AppSection.h"
#include "platform/UserDefaults.h"
#include "shell/AppModel.h"
#include "support/NavigationValues.h"
#include "support/StoreTestEnvironment.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/sidebar/Sidebar.h"
#include "ui/main/sidebar/SidebarStationRow.h"
#include "ui/shell/SidebarRow.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <algorithm>

// Drives a shown sidebar through page and tab changes and checks whether its widgets survive. Two
// tests record the child widgets and the highlighted titles, make the change, let pending work
// settle and require the same widgets in the same order. They then force a rebuild and compare
// pictures, so a highlight moved in place must match one drawn from scratch. The last test takes
// the opposite case, where a group's row has to disappear.
class TestSidebarSelection : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

    /// The highlighted rows by title (a station tab by its name).
    static QStringList highlighted(const Sidebar& sidebar)
    {
        QStringList out;
        for (const SidebarRow* row : sidebar.rows()) {
            if (row->isSelected())
                out.append(row->title());
        }
        // Tabs are found as child widgets, apart from rows(), and come after the rows, so an
        // expected list holding both has to name the rows first.
        for (const SidebarStationRow* tab : sidebar.findChildren<SidebarStationRow*>()) {
            if (tab->isSelected())
                out.append(tab->nameText());
        }
        return out;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{
            .userName = std::nullopt, .language = QStringLiteral("en"), .manualClock = false});
        OfflineStation::testNoSave = true;
        UIScaleController::shared().install();
    }
    void cleanup()
    {
        OfflineStation::testNoSave = false;
        m_env.reset();
    }

    // Each data row expects exactly one title before and one after, so a highlight left behind on
    // the old row fails as surely as one that never arrives.
    void pageChangeMovesTheHighlightInPlace_data()
    {
        QTest::addColumn<Navigation>("from");
        QTest::addColumn<Navigation>("to");
        QTest::addColumn<bool>("collapsed"); // the Sennheiser group
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        using Page = Navigation::Page;
        const Navigation home = navigationAt(AppSection::overview, Page(HubPage::home));
        const Navigation station = navigationAt(AppSection::overview);
        const QString homeTitle = HubPage(HubPage::home).title();
        const QString all = HubPage(HubPage::allDevices).title();
        const QString coordination = FreqPage(FreqPage::coordination).title();
        QTest::newRow("hub page to hub page")
            << home << navigationAt(AppSection::overview, Page(HubPage::allDevices)) << false
            << QStringList{homeTitle} << QStringList{all};
        // The section changes to devices as well, yet only the coordination row is expected: a
        // frequency page takes the highlight from the section's row.
        QTest::newRow("hub page to frequency page")
            << home << navigationAt(AppSection::devices, Page(FreqPage::coordination)) << false
            << QStringList{homeTitle} << QStringList{coordination};
        // An offline tab is a station on line: its pages' rows are shown.
        QTest::newRow("station page to station page") << station << navigationAt(AppSection::rf) << false
                                                      << QStringList{AppSection(AppSection::overview).title()}
                                                      << QStringList{AppSection(AppSection::rf).title()};
        // The overview row lies inside the collapsed group, so the group's own row carries the
        // highlight for it.
        QTest::newRow("into a collapsed group")
            << home << station << true << QStringList{homeTitle} << QStringList{QStringLiteral("Sennheiser")};
        QTest::newRow("out of a collapsed group")
            << station << home << true << QStringList{QStringLiteral("Sennheiser")} << QStringList{homeTitle};
    }
    void pageChangeMovesTheHighlightInPlace()
    {
        QFETCH(Navigation, from);
        QFETCH(Navigation, to);
        QFETCH(bool, collapsed);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // Written before the sidebar is made, and for false too, so that the first list is already
        // built with the group in the state the data row asks for.
        UserDefaults::standard().set(Sidebar::kSennheiserCollapsedKey, collapsed);
        AppModel app;
        StationManager manager(app);
        const std::shared_ptr<ZadezavuStore> store = manager.addOffline(
            OfflineStation::create(QStringLiteral("Stage"), QStringLiteral("purple"), false, false),
            std::nullopt);
        // The start page is set before the sidebar exists, so the first highlight comes from
        // building the list and only the later change has to move it.
        navigateTo(app, from);
        Sidebar sidebar(manager, store);
        sidebar.resize(260, 900);
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
        QVERIFY(WidgetsQuiet::settle()); // the rebuilds the new station asked for are over
        QCOMPARE(highlighted(sidebar), before);
        const QList<QWidget*> widgets = sidebar.findChildren<QWidget*>();
        // A new widget can be given the address of a deleted one, so equal raw pointers alone
        // would not prove that nothing was rebuilt. A QPointer turns null when its widget is
        // destroyed.
        QList<QPointer<QWidget>> alive(widgets.cbegin(), widgets.cend());
        // With the group collapsed, focus sits on the very row that gains or loses the highlight;
        // otherwise it sits on the add button, which the page change does not concern.
        QWidget* focused = collapsed ? static_cast<QWidget*>(sidebar.row(QStringLiteral("Sennheiser")))
                                     : sidebar.findChild<QToolButton*>(QStringLiteral("addStation"));
        QVERIFY(focused);
        focused->setFocusPolicy(Qt::StrongFocus);
        focused->setFocus();

        navigateTo(app, to);
        QTRY_COMPARE(highlighted(sidebar), after);
        QVERIFY(WidgetsQuiet::settle()); // nothing is built later either
        QVERIFY(std::all_of(alive.cbegin(), alive.cend(),
                            [](const QPointer<QWidget>& w) { return !w.isNull(); }));
        QCOMPARE(sidebar.findChildren<QWidget*>(), widgets);
        // QWidget::focusWidget() gives the child that last took focus within the sidebar, so this
        // does not depend on the window being active.
        QCOMPARE(sidebar.focusWidget(), focused);

        // What it shows is what a list built for the new page shows.
        const QImage moved = sidebar.grab().toImage();
        sidebar.rebuild();
        // Old widgets still waiting for deletion are counted as children too, so the checks wait
        // until the count is back to what it was.
        QTRY_VERIFY(sidebar.findChildren<QWidget*>().size() == widgets.size());
        QCOMPARE(highlighted(sidebar), after);
        QCOMPARE(sidebar.grab().toImage(), moved);
    }

    // Another tab coming forward (as one does right after its column is
    // made) leaves a tab's list as it is, and that is what a list built
    // anew shows.
    void aTabSwitchKeepsTheRows()
    {
        AppModel app;
        StationManager manager(app);
        const std::shared_ptr<ZadezavuStore> stage = manager.addOffline(
            OfflineStation::create(QStringLiteral("Stage"), QStringLiteral("purple"), false, false),
            std::nullopt);
        const std::shared_ptr<ZadezavuStore> foh = manager.addOffline(
            OfflineStation::create(QStringLiteral("FOH"), QStringLiteral("blue"), false, false),
            std::nullopt);
        // Names the front tab outright, so the start does not depend on what adding the second
        // station did to it.
        manager.setActiveId(StationIdentity::id(*StationFaces::read(stage)));
        navigateTo(app, navigationAt(AppSection::overview));
        Sidebar sidebar(manager, stage);
        sidebar.resize(260, 900);
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
        QVERIFY(WidgetsQuiet::settle());
        const QStringList before = highlighted(sidebar);
        // Two empty lists would compare equal below, so there must be a highlight to keep.
        QVERIFY(!before.isEmpty());
        const QList<QWidget*> widgets = sidebar.findChildren<QWidget*>();
        QList<QPointer<QWidget>> alive(widgets.cbegin(), widgets.cend());

        // The sidebar stays bound to stage throughout. The first round puts foh in front of it,
        // the second brings stage back, and neither may replace a widget or move the highlight.
        for (const auto& store : {foh, stage}) {
            manager.setActiveId(StationIdentity::id(*StationFaces::read(store)));
            // Lets a rebuild the switch might have asked for run first; checked at once, the
            // widgets could look untouched merely because it was still pending.
            QVERIFY(WidgetsQuiet::settle());
            QVERIFY(std::all_of(alive.cbegin(), alive.cend(),
                                [](const QPointer<QWidget>& w) { return !w.isNull(); }));
            QCOMPARE(sidebar.findChildren<QWidget*>(), widgets);
            QCOMPARE(highlighted(sidebar), before);
        }

        const QImage kept = sidebar.grab().toImage();
        sidebar.rebuild();
        QTRY_VERIFY(sidebar.findChildren<QWidget*>().size() == widgets.size());
        QCOMPARE(highlighted(sidebar), before);
        QCOMPARE(sidebar.grab().toImage(), kept);
    }

    // Hidden Zadezavu shows its group only on the hub's overview: leaving it
    // takes the group's rows away.
    void pageChangeThatShowsOtherRowsBuildsThem()
    {
        UserDefaults::standard().set(QStringLiteral("set.hideZadezavu"), true);
        AppModel app;
        StationManager manager(app);
        Sidebar sidebar(manager, nullptr);
        sidebar.resize(260, 900);
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
        // The group must be there at the start, or its absence at the end would prove nothing.
        QVERIFY(sidebar.findChild<SidebarRow*>(QStringLiteral("groupZadezavu")));
        app.setHubPage(HubPage::home);
        // The lookup is repeated on each try and tested for null before use, since the row may not
        // exist until the new list is built.
        QTRY_VERIFY(sidebar.row(HubPage(HubPage::home).title()) &&
                    sidebar.row(HubPage(HubPage::home).title())->isSelected());
        // findChild also finds hidden widgets, so this passes only once the group's row is no
        // longer a child at all, not when it is merely out of sight.
        QTRY_VERIFY(!sidebar.findChild<SidebarRow*>(QStringLiteral("groupZadezavu")));
    }
};

QTEST_MAIN(TestSidebarSelection)
#include "tst_sidebarselection.moc"
