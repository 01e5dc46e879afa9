/*
 * Puts up the main window with a station manager behind it and measures the pages it shows: which
 * siblings overlap, what gets taller after a resize, and which texts are cut at a larger interface
 * scale or in Estonian. A test chooses its page through the manager, lets the widgets settle,
 * finds the parts by object name and compares their rectangles once they are mapped into a shared
 * parent. Environment, manager and window are built anew for each test and taken down in the
 * opposite order. Pictures can be saved along the way, but no check reads them.
 */
#include "app/compose/views/ShellPages.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Environment.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "shell/AppModel.h"
#include "support/ShellWindowKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/DetailColumn.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/main/window/StationView.h"
#include "ui/shell/ShellSlots.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace {

/// Saves the window's picture when CVAIR_SHOT_DIR names a folder, to look at.
void layoutShot(QWidget& window, const QString& name)
{
    // An unset variable and an empty one both mean no picture, so an ordinary run writes no files.
    const std::optional<QString> dir = Environment::value(QStringLiteral("CVAIR_SHOT_DIR"));
    if (dir && !dir->isEmpty())
        window.grab().save(QDir(*dir).filePath(name + QStringLiteral(".png")));
}

/// The visible children of a widget whose rectangles overlap another's.
QStringList overlappingChildren(QWidget* parent)
{
    // Only direct children are compared: their geometry is in the same parent's coordinates,
    // whereas a nested widget naturally lies over its own ancestor.
    QList<QWidget*> shown;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Visibility is asked relative to the parent, so a child counts unless it is hidden itself
        // or by something between them. Windows are left out because their geometry is in screen
        // coordinates, and a child without height covers nothing.
        if (child->isVisibleTo(parent) && !child->isWindow() && child->height() > 0)
            shown << child;
    }
    QStringList out;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Starting at i + 1 names each pair once. Rectangles that merely touch do not intersect:
        // one from y 0 with height 10 and the next from y 10 give no entry.
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                out << QStringLiteral("%1 over %2")
                           .arg(QString::fromLatin1(shown[i]->metaObject()->className()),
                                QString::fromLatin1(shown[j]->metaObject()->className()));
        }
    }
    return out;
}

} // namespace

/// The pages at the default window size (1200 × 800) and larger: nothing
/// runs under anything else, and what should grow with the window does.
class TestPageLayouts : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<StationManager> m_manager;
    std::unique_ptr<MainWindow> m_window;

    QWidget* openFreqPage(FreqPage page)
    {
        m_manager->app().setFreqPage(page);
        // QVERIFY leaves its function with a bare return, which a function returning a pointer
        // cannot contain, so it sits in a void lambda. A failure is still recorded, but the lines
        // below run all the same.
        [] { QVERIFY(WidgetsQuiet::settle()); }();
        StationView* view = m_window->rootView()->stationView();
        // Null when there is no station view, so callers check the result before they look inside
        // it.
        return view ? view->detail()->page() : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void init()
    {
        m_env = ShellWindowKit::profile(QStringLiteral("en"));
        ShellPages::install();
        // The window is given a reference to this manager, so the manager has to exist first and
        // outlive it.
        m_manager = std::make_unique<StationManager>();
        m_window = std::make_unique<MainWindow>(*m_manager);
        m_window->resize(1200, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The tests use the station view without waiting for it, so the event loop runs here until
        // it is there.
        QTRY_VERIFY(m_window->rootView()->stationView());
    }
    void cleanup()
    {
        // The window goes before the manager it refers to, and the environment made first goes
        // last.
        m_window.reset();
        m_manager.reset();
        SharedInstance<ShellSlots>::reset();
        // A static flag outlives the test, so it is put back for the next one.
        OfflineStation::testNoSave = false;
        m_env.reset();
    }

    void theSpectrumPageScrollsRatherThanPilingUp()
    {
        QWidget* page = openFreqPage(FreqPage::spectrum);
        QVERIFY(page);
        QWidget* chart = page->findChild<QWidget*>(QStringLiteral("hubSpectrum"));
        QVERIFY(chart);
        layoutShot(*m_window, QStringLiteral("spectrum-1200x800"));
        // The chart keeps its height and everything under it starts below it.
        QVERIFY2(overlappingChildren(chart->parentWidget()).isEmpty(),
                 qPrintable(overlappingChildren(chart->parentWidget()).join(QStringLiteral(", "))));
        const QLabel* empty = nullptr;
        for (const QLabel* label : page->findChildren<QLabel*>()) {
            if (label->isVisibleTo(page) && label->text().startsWith(QStringLiteral("No channels")))
                empty = label;
        }
        QVERIFY(empty);
        // The label and the chart may have different parents, so both points are mapped to the
        // page. A chart starting at y 40 with height 300 ends at 340, and the label must start
        // there or lower.
        QVERIFY(empty->mapTo(page, QPoint()).y() >= chart->mapTo(page, QPoint(0, chart->height())).y());
    }

    void theCoordinationChartGrowsWithTheWindowAndShowsItsWholeLegend()
    {
        QWidget* page = openFreqPage(FreqPage::coordination);
        QVERIFY(page);
        QWidget* panel = page->findChild<QWidget*>(QStringLiteral("coordSpectrumPanel"));
        auto* help = page->findChild<QLabel*>(QStringLiteral("gestureHelp"));
        QVERIFY(panel && help);
        layoutShot(*m_window, QStringLiteral("coordination-1200x800"));
        const int small = panel->height();
        QVERIFY(small >= UIScale::px(panel, 320));
        // The help under the legend is seen whole, not cut by the legend's own scroll.
        const QWidget* viewport = help->parentWidget()->parentWidget();
        // A wrapped text needs more height the narrower it is, so the height is held against what
        // the label's present width asks for.
        QVERIFY(help->height() >= help->heightForWidth(help->width()));
        QVERIFY(help->mapTo(viewport, QPoint(0, help->height())).y() <= viewport->height());

        m_window->resize(1400, 1000);
        // The window became 200 pixels taller and at least 150 of them must reach the chart's
        // panel. The new layout comes through events, hence the retry.
        QTRY_VERIFY(panel->height() >= small + 150);
        layoutShot(*m_window, QStringLiteral("coordination-1400x1000"));
    }

    void audioIODefaultsAreSeenWhole_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("language");
        QTest::newRow("100 %") << 1.0 << QStringLiteral("en");
        QTest::newRow("150 %") << 1.5 << QStringLiteral("en");
        QTest::newRow("150 %, Estonian") << 1.5 << QStringLiteral("et");
    }
    void audioIODefaultsAreSeenWhole()
    {
        QFETCH(double, scale);
        QFETCH(QString, language);
        UserDefaults::standard().set(QStringLiteral("language"), language);
        UIScaleController::shared().setFactor(scale);
        const StationManager::StorePtr store = m_manager->addOffline(
            OfflineStation::create(QStringLiteral("Plan"), QStringLiteral("purple"), false, false),
            std::nullopt);
        // Adding the station need not leave it connected at once, so the section is chosen only
        // after this state is reached.
        QTRY_VERIFY(WriteTab::of(store).connection->state().kind() ==
                    StationState::ConnectionState::connected);
        m_manager->setSection(AppSection::audioIO);
        QVERIFY(WidgetsQuiet::settle());
        StationView* view = m_window->rootView()->stationView();
        QWidget* page = view ? view->detail()->page() : nullptr;
        QVERIFY(page);
        auto* help = page->findChild<QLabel*>(QStringLiteral("defaultsHelp"));
        const QList<QLabel*> summaries = page->findChildren<QLabel*>(QStringLiteral("modeSummary"));
        QVERIFY(help);
        // The exact count also keeps the loop below honest: over an empty list it would pass
        // without checking a label.
        QCOMPARE(summaries.size(), 3);
        layoutShot(*m_window, QStringLiteral("audioio-1200x800-%1-%2").arg(scale * 100).arg(language));
        // A label is cut when it runs past the page's right edge or, if it does not wrap, when it
        // is narrower than its text wants. A wrapping label may be narrower than its hint, so its
        // height is checked separately. An edge at 800 in a page 800 wide still fits, as the
        // mapped point is the first one beyond the label.
        const auto cut = [page](const QLabel* label) {
            const int right = label->mapTo(page, QPoint(label->width(), 0)).x();
            return right > page->width() ||
                   (!label->wordWrap() && label->width() < label->sizeHint().width());
        };
        for (const QLabel* summary : summaries)
            QVERIFY2(!cut(summary), qPrintable(summary->text()));
        // The mode buttons beside them show their whole short name, not "LI…".
        const QList<LinkModePicker*> pickers =
            page->findChild<QWidget*>(QStringLiteral("defaults"))->findChildren<LinkModePicker*>();
        QCOMPARE(pickers.size(), 3);
        for (const LinkModePicker* picker : pickers)
            QVERIFY2(picker->width() >= picker->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 of %3")
                                    .arg(picker->buttonText())
                                    .arg(picker->width())
                                    .arg(picker->sizeHint().width())));
        QVERIFY(!cut(help));
        QVERIFY(help->height() >= help->heightForWidth(help->width()));
        UIScaleController::shared().setFactor(1.0);
    }
};

QTEST_MAIN(TestPageLayouts)
#include "tst_pagelayouts.moc"
