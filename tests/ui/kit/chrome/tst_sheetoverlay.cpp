// A sheet presented over a window at 100 % in English and switched live to
// 150 % and Estonian, against the same sheet presented fresh there: the panel
// is as large as the dialog's parts ask at the new scale and in the new
// words, and a dialog that sets its own size keeps the one it sets. In
// between, the panel grows as its parts ask for more and never shrinks.
// A sheet fitted to its room fits the window it is shown in, not the screen
// (this test's screen is far larger than its windows).

#include "foundation/settings/AppLanguage.h"
#include "support/LiveSwitch.h"
#include "support/TestProfile.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/RemovalSheetLayout.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/scale/UIScale.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

/// A dialog that words itself again when the language changes, as the app's sheets do.
class WordedSheet final : public QDialog
{
public:
    using QDialog::QDialog;
    std::function<void()> reword;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange && reword)
            reword();
        QDialog::changeEvent(event);
    }
};

/// A removal sheet of `rows` rows and its foot; its title and explanation are longer in Estonian.
QDialog* removalSheetOf(QWidget* window, int rows)
{
    auto* sheet = new WordedSheet(window);
    RemovalSheetLayout top = RemovalSheetLayout::begin(sheet, {QStringLiteral("trash"), {}, {}, {}});
    for (int i = 0; i < rows; ++i) {
        auto* row = new QLabel(QStringLiteral("IEM %1").arg(i + 1), top.rowHolder);
        UIScale::track(row, "font", [row] { row->setFont(UIScale::font(row, 13)); });
        top.rows->addWidget(row);
    }
    QLabel* explanation = top.end({});
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    auto* cancel = new QPushButton(sheet);
    foot->addWidget(cancel);
    top.column->addLayout(foot);
    sheet->reword = [title = top.title, explanation, cancel] {
        title->setText(L("Eemaldada 2 seadet jaamast ja kõigist rühmadest?", "Remove 2 devices?"));
        explanation->setText(
            L("Eemaldatut ei saa tagasi tuua. See eemaldatakse jaamast ja igast rühmast, kus "
              "see oli, ning selle seaded kustutatakse ka selles arvutis.",
              "What goes cannot be brought back."));
        cancel->setText(L("Tühista", "Cancel"));
    };
    sheet->reword();
    return sheet;
}

/// A dialog that sets its own size at every scale, and one that fixes it.
QDialog* selfSizedSheetOf(QWidget* window, bool fixed)
{
    auto* sheet = new QDialog(window);
    auto* column = new QVBoxLayout(sheet);
    column->addWidget(new QLabel(QStringLiteral("Log"), sheet));
    UIScale::track(sheet, "size", [sheet, fixed] {
        const QSize size(UIScale::px(sheet, 300), UIScale::px(sheet, 200));
        if (fixed)
            sheet->setFixedSize(size);
        else
            sheet->resize(size);
    });
    return sheet;
}

struct PresentedSheet
{
    std::unique_ptr<QMainWindow> window;
    QPointer<QDialog> sheet;
    QPointer<SheetOverlay> overlay;
};

/// The sheet of `kind` presented over a scaled window, a scaled root of its own as the app's are. Those
/// that fit the window at 150 % are fitted to it as the app's are; a removal sheet does not, and where a
/// fitted factor settles depends on the sizes it was measured at, live or fresh.
PresentedSheet presentSheetOf(const QString& kind)
{
    PresentedSheet p{std::make_unique<QMainWindow>(), {}, {}};
    p.window->setCentralWidget(new QWidget);
    auto& scale = UIScaleController::shared();
    scale.addRoot(p.window->centralWidget());
    p.window->resize(900, 900);
    p.window->show();
    (void)QTest::qWaitForWindowExposed(p.window.get());
    const bool removal = kind.startsWith(u"removal");
    // Made in the window's root: its own factor is then the rest above the window's.
    QWidget* root = p.window->centralWidget();
    if (removal)
        p.sheet = removalSheetOf(root, kind == u"removal, scrolling" ? 14 : 2);
    else
        p.sheet = selfSizedSheetOf(root, kind == u"fixed by itself");
    scale.addRoot(p.sheet, !removal);
    p.overlay = SheetOverlay::present(p.sheet, p.window.get());
    [] { QVERIFY(WidgetsQuiet::settle()); }();
    return p;
}

/// Counts the font changes a widget hears.
class FontChanges final : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            ++count;
        return false;
    }
};

/// A sheet of `kind`, sized as the app's are at every scale, ending in a button row: one of a fixed size;
/// one of a fixed width whose parts set the height; one of a least size taking its parts' size once; one
/// that sets its own size. Each fits the screen at 150 % but not a 1200 × 800 window below a header.
QDialog* fittedSheetOf(QWidget* root, const QString& kind, QPushButton** doneOut)
{
    auto* sheet = new QDialog(root);
    auto* column = new QVBoxLayout(sheet);
    auto* message = new QTextEdit(sheet);
    column->addWidget(new QLabel(QStringLiteral("Replace a device"), sheet));
    column->addWidget(message, 1);
    auto* buttons = new QDialogButtonBox(sheet);
    *doneOut = buttons->addButton(QStringLiteral("Done"), QDialogButtonBox::AcceptRole);
    column->addWidget(buttons);
    UIScaleController::shared().addRoot(sheet, true);
    if (kind == u"fixed size") {
        UIScale::track(sheet, "size",
                       [sheet] { sheet->setFixedSize(UIScale::px(sheet, 760), UIScale::px(sheet, 560)); });
    } else if (kind == u"fixed width") {
        UIScale::track(sheet, "size", [sheet, message] {
            message->setMinimumHeight(UIScale::px(sheet, 500));
            sheet->setFixedWidth(UIScale::px(sheet, 600));
        });
    } else if (kind == u"least size") {
        UIScale::track(sheet, "size", [sheet] {
            sheet->setMinimumSize(UIScale::px(sheet, 820), UIScale::px(sheet, 600));
            sheet->resize(sheet->sizeHint());
        });
    } else {
        UIScale::track(sheet, "size",
                       [sheet] { sheet->resize(UIScale::px(sheet, 600), UIScale::px(sheet, 620)); });
    }
    return sheet;
}

/// Whether the sheet lies wholly inside its host, as large as its parts need at least, and its button lies
/// wholly inside it, so all are seen.
QString outsideOf(const SheetOverlay& overlay, const QWidget& host, const QPushButton& done)
{
    const QRect panel = overlay.dialog()->geometry();
    const QSize least = overlay.dialog()->minimumSizeHint();
    const QRect button(done.mapTo(&host, QPoint(0, 0)), done.size());
    if (host.rect().contains(panel) && panel.width() >= least.width() && panel.height() >= least.height() &&
        panel.contains(button) && done.isVisible())
        return {};
    return QStringLiteral("panel %1,%2 %3x%4 (least %11x%12), button %5,%6 %7x%8 in %9x%10")
        .arg(panel.x())
        .arg(panel.y())
        .arg(panel.width())
        .arg(panel.height())
        .arg(button.x())
        .arg(button.y())
        .arg(button.width())
        .arg(button.height())
        .arg(host.width())
        .arg(host.height())
        .arg(least.width())
        .arg(least.height());
}

/// Turns of the event loop until the widget hears no font change for a while; false when it never rests.
bool comesToRest(QWidget& widget)
{
    FontChanges changes;
    widget.installEventFilter(&changes);
    int quiet = 0;
    for (int turn = 0; turn < 4000 && quiet < 60; ++turn) {
        const int before = changes.count;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        quiet = changes.count == before ? quiet + 1 : 0;
    }
    widget.removeEventFilter(&changes);
    return quiet >= 60;
}

} // namespace

class TestSheetOverlay : public QObject
{
    Q_OBJECT
    TestProfile m_profile;

private Q_SLOTS:
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    }

    void panelFollowsALiveChange_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind :
             {"removal, two rows", "removal, scrolling", "sized by itself", "fixed by itself"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void panelFollowsALiveChange()
    {
        QFETCH(QString, kind);
        LiveSwitch::start();
        const PresentedSheet live = presentSheetOf(kind);
        QVERIFY(live.overlay);
        const QSize before = live.overlay->panelRect().size();
        LiveSwitch::switchNow();
        const LiveSwitch::Look liveSeen = LiveSwitch::settledLook(*live.sheet);
        const PresentedSheet fresh = presentSheetOf(kind);
        const LiveSwitch::Look freshSeen = LiveSwitch::settledLook(*fresh.sheet);
        QCOMPARE(UIScale::factorFor(live.sheet), 1.5);
        QCOMPARE(UIScale::factorFor(fresh.sheet), 1.5);
        LIVE_SWITCH_COMPARE_WORDS(std::make_pair(liveSeen, freshSeen));
        QCOMPARE(live.overlay->panelRect(), fresh.overlay->panelRect());
        QVERIFY(live.overlay->panelRect().width() > before.width());
        if (!kind.startsWith(u"removal"))
            QCOMPARE(live.sheet->size(), QSize(450, 300));
    }

    // At 150 % a sheet that fits the screen but not the window below its header was drawn at the whole
    // factor and hung out of the window, its buttons cut off; one of a fixed or least size keeps that size
    // whatever room it is placed in. It takes the factor the window's free room holds, again when the
    // window grows or shrinks, and comes to rest there.
    void aFittedSheetFitsTheWindowItIsShownIn_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"fixed size", "fixed width", "least size", "sized by itself"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void aFittedSheetFitsTheWindowItIsShownIn()
    {
        QFETCH(QString, kind);
        QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().height() >= 1100,
                 "the screen must be taller than the window");
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.5);
        QMainWindow window;
        auto* root = new QWidget;
        window.setCentralWidget(root);
        scale.addRoot(root);
        auto* header = new QWidget(root);
        UIScale::track(header, [header] { header->setFixedHeight(UIScale::px(header, 48)); });
        SheetOverlay::markHeader(header);
        auto* page = new QVBoxLayout(root);
        page->setContentsMargins(0, 0, 0, 0);
        page->addWidget(header);
        page->addStretch(1);
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QPushButton* done = nullptr;
        QDialog* sheet = fittedSheetOf(root, kind, &done);
        const QPointer<SheetOverlay> overlay = SheetOverlay::present(sheet, &window);
        QTRY_COMPARE(outsideOf(*overlay, *root, *done), QString());
        QVERIFY(comesToRest(*sheet));
        QCOMPARE(outsideOf(*overlay, *root, *done), QString());
        QCOMPARE_GE(overlay->panelRect().top(), header->height());
        // It gives up only what the room asks.
        const double fitted = UIScale::factorFor(sheet);
        QVERIFY2(fitted > 1.1, qPrintable(QString::number(fitted)));

        window.resize(1700, 1100);
        QTRY_COMPARE(UIScale::factorFor(sheet), 1.5);
        QVERIFY(comesToRest(*sheet));
        QCOMPARE(outsideOf(*overlay, *root, *done), QString());

        window.resize(1200, 800);
        QTRY_COMPARE(outsideOf(*overlay, *root, *done), QString());
        QVERIFY(comesToRest(*sheet));
        QCOMPARE(outsideOf(*overlay, *root, *done), QString());
        QCOMPARE(UIScale::factorFor(sheet), fitted);
        sheet->reject();
    }

    void panelGrowsWithItsPartsAndNeverShrinks()
    {
        LiveSwitch::start();
        QMainWindow window;
        window.setCentralWidget(new QWidget);
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* sheet = new QDialog(window.centralWidget());
        auto* column = new QVBoxLayout(sheet);
        auto* status = new QLabel(QStringLiteral("Copying"), sheet);
        column->addWidget(status);
        QPointer<SheetOverlay> overlay = SheetOverlay::present(sheet, &window);
        QVERIFY(WidgetsQuiet::settle());
        const QSize first = overlay->panelRect().size();

        status->setText(QStringLiteral("Copying the station's setup to the second of its two base stations"));
        QTRY_VERIFY(overlay->panelRect().width() > first.width());
        QVERIFY(!LiveSwitch::textCut(status));
        const QSize grown = overlay->panelRect().size();

        status->setText(QStringLiteral("Done"));
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(overlay->panelRect().size(), grown);
        sheet->reject();
    }

    // A page wider than its view (a large interface size) took its sheet over the whole page: scrolled
    // sideways, the panel lay behind the sidebar; made while the page was still outside the window (made
    // anew after a language switch), it ran past the window's edges.
    void aSheetOfAPageLiesOverWhatTheWindowShowsOfIt_data()
    {
        QTest::addColumn<QString>("when");
        for (const char* when :
             {"scrolled to its far end", "scrolled while it is open", "made before placed"})
            QTest::newRow(when) << QString::fromLatin1(when);
    }
    void aSheetOfAPageLiesOverWhatTheWindowShowsOfIt()
    {
        QFETCH(QString, when);
        QMainWindow window;
        auto* root = new QWidget;
        window.setCentralWidget(root);
        auto* row = new QHBoxLayout(root);
        row->setContentsMargins(0, 0, 0, 0);
        auto* sidebar = new QLabel(QStringLiteral("Sidebar"), root);
        sidebar->setFixedWidth(300);
        row->addWidget(sidebar);
        auto* area = new QScrollArea(root);
        row->addWidget(area, 1);
        auto* page = new QWidget;
        page->resize(1800, 600);
        auto* sheet = new QDialog(page);
        sheet->resize(500, 300);
        QPointer<SheetOverlay> overlay;
        if (when == u"made before placed")
            overlay = SheetOverlay::present(sheet, page);
        area->setWidget(page);
        window.resize(1100, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar* sideways = area->horizontalScrollBar();
        if (when == u"scrolled to its far end")
            sideways->setValue(sideways->maximum());
        if (!overlay)
            overlay = SheetOverlay::present(sheet, page);
        if (when == u"scrolled while it is open")
            sideways->setValue(sideways->maximum());
        QVERIFY(sideways->maximum() > 500);
        QCoreApplication::sendPostedEvents();
        const QRect view(area->viewport()->mapTo(&window, QPoint(0, 0)), area->viewport()->size());
        const QRect panel(sheet->mapTo(&window, QPoint(0, 0)), sheet->size());
        QVERIFY2(view.contains(panel), qPrintable(QStringLiteral("panel %1,%2 %3×%4 in view %5,%6 %7×%8")
                                                      .arg(panel.x())
                                                      .arg(panel.y())
                                                      .arg(panel.width())
                                                      .arg(panel.height())
                                                      .arg(view.x())
                                                      .arg(view.y())
                                                      .arg(view.width())
                                                      .arg(view.height())));
        QCOMPARE(panel.size(), QSize(500, 300));
        // Centred across what shows.
        QVERIFY(std::abs(panel.center().x() - view.center().x()) <= 1);
        sheet->reject();
    }

    // A host that makes its page anew while sheets are up (the window on a language change) keeps
    // them over the new page, the newer over the older, and a widget raised on purpose stays on top.
    void sheetsStayOverWhatTheHostMakesAfterThem()
    {
        QMainWindow window;
        auto* host = new QWidget;
        window.setCentralWidget(host);
        auto* column = new QVBoxLayout(host);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QLabel(QStringLiteral("Page"), host));
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto sheetOf = [host](const QSize& size) {
            auto* sheet = new QDialog(host);
            sheet->resize(size);
            return SheetOverlay::present(sheet, host->window());
        };
        const QPointer<SheetOverlay> older = sheetOf(QSize(500, 400));
        const QPointer<SheetOverlay> newer = sheetOf(QSize(300, 200));
        QVERIFY(WidgetsQuiet::settle());

        auto* page = new QLabel(QStringLiteral("Page made anew"), host);
        column->addWidget(page);
        auto* badge = new QLabel(QStringLiteral("Toast"), host);
        badge->setGeometry(0, 0, 900, 700);
        badge->show();
        badge->raise();
        QVERIFY(WidgetsQuiet::settle());

        QList<QWidget*> order;
        for (QObject* child : host->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible())
                order.append(w);
        QCOMPARE(order.indexOf(older), order.size() - 3);
        QCOMPARE(order.indexOf(newer), order.size() - 2);
        QCOMPARE(order.last(), badge);
        badge->hide();
        const QPoint inside = newer->panelRect().center();
        QCOMPARE(host->childAt(inside), newer->dialog());
        // The newer one's backdrop lies over the older sheet.
        QCOMPARE(host->childAt(older->panelRect().topLeft() + QPoint(3, 3)), newer.data());
        newer->dialog()->reject();
        older->dialog()->reject();
    }
};

QTEST_MAIN(TestSheetOverlay)
#include "tst_sheetoverlay.moc"
