// The bulk edit sheet presented over a window at 100 % in English and
// switched live to 150 % (and Estonian), against the same sheet presented
// fresh there: as large, and alike in every size, word and place; and at a
// scale the screen cannot hold it at, fitted down so that its own size does.
// The test runs on a screen that holds the sheet at 150 % (1800 × 1200, see
// the test list), so the sheet is not fitted down to 100 % on either side.

#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/zadezavu/bulk/BulkEditSheet.h"

#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <memory>

namespace {

struct PresentedSheet
{
    std::unique_ptr<QMainWindow> window;
    QPointer<BulkEditSheet> sheet;
    QPointer<SheetOverlay> overlay;
};

/// The sheet over a scaled window that has room for it at 150 %, as the app presents it.
PresentedSheet presentOver(OfflineStoreKit& kit, const QSet<qint64>& ids)
{
    PresentedSheet p{std::make_unique<QMainWindow>(), {}, {}};
    p.window->setCentralWidget(new QWidget);
    UIScaleController::shared().addRoot(p.window->centralWidget());
    p.window->resize(1700, 1150);
    p.window->show();
    (void)QTest::qWaitForWindowExposed(p.window.get());
    BulkEditSheet::present(&TestStore::writes(kit.store), ids, p.window.get(), p.sheet);
    if (p.sheet)
        p.overlay = qobject_cast<SheetOverlay*>(p.sheet->parentWidget());
    [] { QVERIFY(WidgetsQuiet::settle()); }();
    return p;
}

} // namespace

class TestBulkEditSheet : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        LiveSwitch::start();
    }
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        QTest::qWait(1);
        m_env.reset();
    }

    void followsALiveChange_data()
    {
        QTest::addColumn<bool>("language");
        QTest::newRow("150 % and Estonian") << true;
        QTest::newRow("150 % alone") << false;
    }
    void followsALiveChange()
    {
        QFETCH(bool, language);
        QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().width() >= 1800,
                 "the test needs its wide screen");
        OfflineStoreKit kit;
        const QSet<qint64> ids{kit.addDevice("SKM", "Vox"), kit.addDevice("SEK", "Ear")};
        const PresentedSheet live = presentOver(kit, ids);
        QVERIFY(live.overlay);
        QCOMPARE(live.overlay->panelRect().size(), QSize(920, 640));
        LiveSwitch::switchNow(50, language);
        const LiveSwitch::Look liveSeen = LiveSwitch::settledLook(*live.sheet);
        const PresentedSheet fresh = presentOver(kit, ids);
        QVERIFY(fresh.overlay);
        const LiveSwitch::Look freshSeen = LiveSwitch::settledLook(*fresh.sheet);
        QCOMPARE(UIScale::factorFor(live.sheet), 1.5);
        QCOMPARE(UIScale::factorFor(fresh.sheet), 1.5);
        QCOMPARE(live.overlay->panelRect(), fresh.overlay->panelRect());
        QCOMPARE(live.overlay->panelRect().size(), QSize(1380, 960));
        LIVE_SWITCH_COMPARE_WORDS(std::make_pair(liveSeen, freshSeen));
        LIVE_SWITCH_COMPARE_PLACES(std::make_pair(liveSeen, freshSeen));
    }

    void fitsTheScreenAtTheLargestScale()
    {
        OfflineStoreKit kit;
        const QSet<qint64> ids{kit.addDevice("SKM", "Vox")};
        const PresentedSheet p = presentOver(kit, ids);
        QVERIFY(p.overlay);
        UIScaleController::shared().setFactor(2.0);
        const auto fitted = [&] { return UIScale::factorFor(p.sheet); };
        QTRY_VERIFY2(fitted() > 1.5 && fitted() < 2.0, qPrintable(QString::number(fitted())));
        const QSizeF room = *UIScale::mainScreenVisible() - QSizeF(60, 90);
        QTRY_COMPARE(p.sheet->size(), QSize(UIScale::px(p.sheet, 920), UIScale::px(p.sheet, 640)));
        QVERIFY(p.sheet->width() <= room.width() && p.sheet->height() <= room.height());
    }
};

QTEST_MAIN(TestBulkEditSheet)
#include "tst_bulkeditsheet.moc"
