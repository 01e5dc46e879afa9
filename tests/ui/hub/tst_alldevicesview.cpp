// The all-devices page: the placeholder and its ways out, a family turned
// off with devices, a folded section after the page is made anew, a
// family's change refreshing its own section alone, and the tile-size and
// empty-state symbols after a live change of scale or look.

#include "fakes/FakeFamilyManager.h"
#include "fakes/LoopbackStation.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppAppearance.h"
#include "platform/SharedInstance.h"
#include "session/FamilyViewers.h"
#include "session/SystemCounts.h"
#include "shell/AppModel.h"
#include "support/PeerNameChecks.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/hub/AllDevicesView.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/PageZoomContainer.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/zadezavu/tiles/DeviceTileScreens.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// A hub section over a fake family: its devices, its count as summary.
FamilyViews fakeHubViews(OtherSystemKind kind, int rank)
{
    FamilyViews views;
    FamilyHubSection section;
    section.word = QStringLiteral("fake") + kind.rawValue();
    section.rank = rank;
    section.content = [](int, qint64, AppModel*) -> QWidget* { return new QLabel(QStringLiteral("tiles")); };
    section.refresh = [kind](CollapsibleTileSection& shown) {
        shown.setSummary(SystemCounts::of(kind).text(), 0);
    };
    views.hubSection = section;
    return views;
}

void holdDevices(FakeFamilyManager& fake, int count)
{
    fake.devices.clear();
    for (int i = 0; i < count; ++i)
        fake.devices.append(
            FamilyDevice{QStringLiteral("10.0.0.%1").arg(i + 1), {}, {}, {}, false, {}, {}, {}});
    fake.publish();
}

/// Makes the window a scaled root, as the main window's content is.
QWidget& scaledWindow(QWidget& window)
{
    UIScaleController::shared().addRoot(&window);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    return window;
}

/// Shows the page as the shell does: in a zoom container in the window.
void showZoomed(QWidget& window, QWidget* page)
{
    window.layout()->addWidget(new PageZoomContainer(
        page, 1.0, [](double) {}, &window));
    window.resize(1100, 800);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    QVERIFY(WidgetsQuiet::settle());
}

/// The page's symbols as they are drawn, in order: the tile-size buttons and
/// the empty state's.
QList<QImage> symbolsOf(QWidget& page)
{
    QList<QImage> out;
    for (QToolButton* button :
         page.findChild<QWidget*>(QStringLiteral("tileSize"))->findChildren<QToolButton*>())
        out.append(button->grab().toImage());
    for (ShellSymbol* symbol : page.findChildren<ShellSymbol*>())
        out.append(symbol->grab().toImage());
    return out;
}

} // namespace

class TestAllDevicesView : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    // The scaling style and font propagation the application runs with.
    void initTestCase() { UIScaleController::shared().install(); }
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>(false);
        setTestLanguage("en");
    }
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        AppAppearance(AppAppearance::light).apply();
        m_kit.reset();
    }

    void nothingPresentShowsThePlaceholder()
    {
        ScopedFakeFamilyManagers fakes(OtherSystemKind::allCases());
        StationManager manager;
        AllDevicesView page(ShellContext{manager, nullptr});
        page.show();
        QVERIFY(page.showsEmptyState());
        QVERIFY(page.findChild<QWidget*>("tileSize")->isVisible());
        QCOMPARE(page.findChild<QLabel*>("emptyTitle")->text(), QStringLiteral("No devices yet"));
        // The two sentences wrap at the page's 440-point text width and are
        // shown whole, not cut after the first line.
        page.resize(811, 560);
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const auto* text = page.findChild<QLabel*>("emptyText");
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
        QVERIFY(text->height() > text->fontMetrics().height());
        page.findChild<QPushButton*>("findOnNetwork")->click();
        QVERIFY(manager.app().showNetworkSearch());
        page.findChild<QPushButton*>("goHome")->click();
        QCOMPARE(manager.app().hubPage(), std::optional<HubPage>(HubPage::home));
    }

    void turnedOffFamilyHasNoSectionNoViewer()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::axient});
        ScopedFamilyViews views(OtherSystemKind::axient, fakeHubViews(OtherSystemKind::axient, 0));
        holdDevices(fakes[OtherSystemKind::axient], 2);
        OtherSystems::shared().setEnabled(false, OtherSystemKind::axient);
        StationManager manager;
        AllDevicesView page(ShellContext{manager, nullptr});
        page.show();
        QVERIFY(!page.section(OtherSystemKind::axient));
        QVERIFY(page.showsEmptyState());
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(FamilyViewers::count(OtherSystemKind::axient), 0);

        // Switched on, its section appears and keeps the family's loop alive.
        OtherSystems::shared().setEnabled(true, OtherSystemKind::axient);
        QTRY_VERIFY(page.section(OtherSystemKind::axient));
        QVERIFY(!page.showsEmptyState());
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::axient), 1);
        OtherSystems::shared().setEnabled(false, OtherSystemKind::axient);
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::axient), 0);
    }

    void foldedSectionStaysFoldedAndChangesStayInTheirSection()
    {
        const QList<OtherSystemKind> kinds{OtherSystemKind::ewdx, OtherSystemKind::sbc};
        ScopedFakeFamilyManagers fakes(kinds);
        ScopedFamilyViews ewdx(OtherSystemKind::ewdx, fakeHubViews(OtherSystemKind::ewdx, 0));
        ScopedFamilyViews sbc(OtherSystemKind::sbc, fakeHubViews(OtherSystemKind::sbc, 1));
        for (const OtherSystemKind kind : kinds) {
            OtherSystems::shared().setEnabled(true, kind);
            holdDevices(fakes[kind], 1);
        }
        StationManager manager;
        {
            AllDevicesView page(ShellContext{manager, nullptr});
            page.show();
            QCOMPARE(page.sections().size(), 2);
            QCOMPARE(page.sections().first(), page.section(OtherSystemKind::ewdx));
            page.section(OtherSystemKind::sbc)->setCollapsed(true);

            // One family's change: its section is brought up to date, the other is left alone.
            const int ewdxBefore = page.sectionRefreshes(OtherSystemKind::ewdx);
            const int sbcBefore = page.sectionRefreshes(OtherSystemKind::sbc);
            CollapsibleTileSection* kept = page.section(OtherSystemKind::ewdx);
            holdDevices(fakes[OtherSystemKind::sbc], 3);
            QTRY_COMPARE(page.sectionRefreshes(OtherSystemKind::sbc), sbcBefore + 1);
            QVERIFY(page.section(OtherSystemKind::sbc)->shownSummary().contains(QStringLiteral("3")));
            QCOMPARE(page.sectionRefreshes(OtherSystemKind::ewdx), ewdxBefore);
            QCOMPARE(page.section(OtherSystemKind::ewdx), kept);
        }
        AllDevicesView again(ShellContext{manager, nullptr});
        again.show();
        QVERIFY(again.section(OtherSystemKind::sbc)->isCollapsed());
        QVERIFY(!again.section(OtherSystemKind::ewdx)->isCollapsed());
    }

    // A connected station that tells a hostile or careless name, from its
    // replies to the page's station block: its header and its "View only –
    // …" line show the name as sent, on one line cut with "…", and the page
    // keeps the window's width, its tiles in the window.
    void stationBlockHoldsAnyName_data() { PeerNameChecks::addRows(); }
    void stationBlockHoldsAnyName()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        LoopbackStation station(QStringLiteral("1111111111"), sent);
        JSONValue::Array devices;
        for (int i = 1; i <= 15; ++i)
            devices.append(JSONValue::object({{"mtUid", i},
                                              {"serial", QString::number(3000000000 + i)},
                                              {"type", "SKM"},
                                              {"name", QStringLiteral("Mic %1").arg(i)}}));
        station.docs.insert(QStringLiteral("/api/mts/paired/all"), JSONValue(devices));
        DeviceTileScreens::install(ShellSlots::shared());
        const auto restoreSlots = qScopeGuard([] { SharedInstance<ShellSlots>::reset(); });
        StationManager manager;
        const StationManager::StorePtr store = StationManager::makeStore();
        manager.add(store, false);
        StationState& connection = *WriteTab::of(store).connection;
        QCoro::waitFor(connection.connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(connection.state().kind(), StationState::ConnectionState::connected);
        QTRY_COMPARE(StationFaces::read(store)->devices().size(), 15);
        QCOMPARE(StationIdentity::displayName(*StationFaces::read(store)), kept);
        {
            AllDevicesView page(ShellContext{manager, nullptr});
            QStringList faults = PeerNameChecks::shownFaults(page, kept, {1100, 800});
            // The header shows the name alone; the "View only – …" line a
            // sentence around it, whose name part is held to the same width
            // below: the rule's width is a name's, not a sentence's.
            for (const QLabel* label : page.findChildren<QLabel*>()) {
                if (label->property("otherStationText").toBool()) {
                    const QString wide = PeerNameChecks::detail::where(label) +
                                         QStringLiteral(": %1 px wide, ").arg(label->width());
                    faults.removeIf([&wide](const QString& fault) { return fault.startsWith(wide); });
                }
            }
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            const QString probe = PeerNameChecks::probeOf(kept);
            const int widest = UIScale::px(&page, PeerName::kWidestPt);
            int shown = 0;
            for (QLabel* label : page.findChildren<QLabel*>()) {
                if (!label->isVisibleTo(&page) || !label->text().contains(probe))
                    continue;
                ++shown;
                if (label->property("otherStationText").toBool()) {
                    const QString text = label->text();
                    const QString lead = QStringLiteral("View only – to make changes, open base station ");
                    const QString tail = QStringLiteral(" (double-click a tile)");
                    QVERIFY2(text.startsWith(lead) && text.endsWith(tail), qPrintable(text.left(80)));
                    const QString name = text.mid(lead.size(), text.size() - lead.size() - tail.size());
                    QVERIFY2(name == kept || (name.endsWith(u'…') && kept.startsWith(name.chopped(1))),
                             qPrintable(name.left(80)));
                    const int nameWidth = label->fontMetrics().horizontalAdvance(name);
                    QVERIFY2(
                        nameWidth <= widest + 1,
                        qPrintable(
                            QStringLiteral("the name takes %1 px, more than %2").arg(nameWidth).arg(widest)));
                    QVERIFY(label->fontMetrics().horizontalAdvance(text) <=
                            label->contentsRect().width() + 1);
                } else {
                    const QStringList faults = PeerNameChecks::faults(label, kept);
                    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
                }
            }
            QCOMPARE(shown, 2);
            const QScrollArea* scroll = page.findChild<QScrollArea*>();
            QVERIFY2(scroll->widget()->width() <= scroll->viewport()->width(),
                     qPrintable(QStringLiteral("the page is %1 px wide in %2")
                                    .arg(scroll->widget()->width())
                                    .arg(scroll->viewport()->width())));
        }
        connection.disconnect();
        QTest::qWait(1);
    }

    void symbolsAreDrawnAsInAPageMadeInPlace_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("alone");
        for (const bool alone : {false, true}) {
            const char* how = alone ? "made alone, then placed" : "changed live";
            QTest::addRow("150 %%, %s", how) << 1.5 << false << alone;
            QTest::addRow("dark, %s", how) << 1.0 << true << alone;
            QTest::addRow("150 %% and dark, %s", how) << 1.5 << true << alone;
        }
    }
    // The page under test starts at 100 % in light: made in its window, or on
    // its own and placed after the change (as the shell makes a hub page). The
    // other is made in its window after the change. Pixel for pixel alike.
    void symbolsAreDrawnAsInAPageMadeInPlace()
    {
        QFETCH(double, factor);
        QFETCH(bool, dark);
        QFETCH(bool, alone);
        StationManager manager;
        QWidget testedWindow;
        auto* tested =
            new AllDevicesView(ShellContext{manager, nullptr}, alone ? nullptr : &scaledWindow(testedWindow));
        if (!alone)
            showZoomed(testedWindow, tested);
        UIScaleController::shared().setFactor(factor);
        AppAppearance(dark ? AppAppearance::dark : AppAppearance::light).apply();
        if (alone)
            showZoomed(scaledWindow(testedWindow), tested);
        QWidget madeWindow;
        auto* made = new AllDevicesView(ShellContext{manager, nullptr}, &scaledWindow(madeWindow));
        showZoomed(madeWindow, made);
        const QList<QImage> drawn = symbolsOf(*tested);
        const QList<QImage> expected = symbolsOf(*made);
        QCOMPARE(drawn.size(), 4);
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            QCOMPARE(drawn[i].size(), expected[i].size());
            QVERIFY2(drawn[i] == expected[i], qPrintable(QStringLiteral("symbol %1 drawn otherwise").arg(i)));
        }
    }
};

QTEST_MAIN(TestAllDevicesView)
#include "tst_alldevicesview.moc"
