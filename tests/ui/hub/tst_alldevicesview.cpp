// The all-devices page: the placeholder and its ways out, a family turned
// off with devices, a folded section after the page is made anew, and a
// family's change refreshing its own section alone.

#include "fakes/FakeFamilyManager.h"
#include "foundation/families/OtherSystems.h"
#include "session/FamilyViewers.h"
#include "session/SystemCounts.h"
#include "shell/AppModel.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/hub/AllDevicesView.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "zadezavu/stations/StationManager.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

/// A hub section over a fake family: its devices, its count as summary.
FamilyViews fakeHubViews(OtherSystemKind kind, int rank)
{
    FamilyViews views;
    FamilyHubSection section;
    section.word = QStringLiteral("fake") + kind.rawValue();
    section.rank = rank;
    section.content = [](int, qint64) -> QWidget* { return new QLabel(QStringLiteral("tiles")); };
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

} // namespace

class TestAllDevicesView : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>(false);
        setTestLanguage("en");
    }
    void cleanup() { m_kit.reset(); }

    void nothingPresentShowsThePlaceholder()
    {
        ScopedFakeFamilyManagers fakes(OtherSystemKind::allCases());
        StationManager manager;
        AllDevicesView page(manager);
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
        AllDevicesView page(manager);
        page.show();
        QVERIFY(!page.section(OtherSystemKind::axient));
        QVERIFY(page.showsEmptyState());
        QTest::qWait(20);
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
            AllDevicesView page(manager);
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
        AllDevicesView again(manager);
        again.show();
        QVERIFY(again.section(OtherSystemKind::sbc)->isCollapsed());
        QVERIFY(!again.section(OtherSystemKind::ewdx)->isCollapsed());
    }
};

QTEST_MAIN(TestAllDevicesView)
#include "tst_alldevicesview.moc"
