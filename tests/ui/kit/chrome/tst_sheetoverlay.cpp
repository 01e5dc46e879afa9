// A sheet presented over a window at 100 % in English and switched live to
// 150 % and Estonian, against the same sheet presented fresh there: the panel
// is as large as the dialog's parts ask at the new scale and in the new
// words, and a dialog that sets its own size keeps the one it sets. In
// between, the panel grows as its parts ask for more and never shrinks.

#include "foundation/settings/AppLanguage.h"
#include "support/LiveSwitch.h"
#include "support/TestProfile.h"
#include "ui/kit/chrome/RemovalSheetLayout.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/scale/UIScale.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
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
/// that fit the test's screen (800 × 600) at 150 % are fitted to it as the app's are; a removal sheet does
/// not, and where a fitted factor settles depends on the sizes it was measured at, live or fresh.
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
    QTest::qWait(50);
    return p;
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
        QTest::qWait(50);
        const QSize first = overlay->panelRect().size();

        status->setText(QStringLiteral("Copying the station's setup to the second of its two base stations"));
        QTRY_VERIFY(overlay->panelRect().width() > first.width());
        QVERIFY(!LiveSwitch::textCut(status));
        const QSize grown = overlay->panelRect().size();

        status->setText(QStringLiteral("Done"));
        QTest::qWait(50);
        QCOMPARE(overlay->panelRect().size(), grown);
        sheet->reject();
    }
};

QTEST_MAIN(TestSheetOverlay)
#include "tst_sheetoverlay.moc"
