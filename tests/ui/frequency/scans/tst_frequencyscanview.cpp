// The frequency scan page offscreen: the scan section's slot, its title,
// the status box and the scanning tag, the coordination sheet that
// another page's "openCoordination" opens once, and the page in the
// smallest window: nothing cut, nothing under the chart drawn over it.

#include "coordination/scans/FrequencyScanModel.h"
#include "coordination/scans/ScanLibrary.h"
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppPaths.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/PanelChoice.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/frequency/FrequencyScreens.h"
#include "ui/frequency/hub/HubLibraryBar.h"
#include "ui/frequency/scans/FrequencyScanView.h"
#include "ui/frequency/scans/ScanChart.h"
#include "ui/frequency/scans/ScanToolbar.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

JSONValue viewPort(const QString& binding)
{
    return JSONValue::object(
        {{"antennaPortId", "a"},
         {"state", "Connected"},
         {"bindings", JSONValue::array({JSONValue::object({{"subAntennaId", 0}, {"binding", binding}})})}});
}

} // namespace

class TestFrequencyScanView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        setTestLanguage("en");
        m_manager = std::make_unique<StationManager>();
    }
    void cleanup()
    {
        QGuiApplication::setPalette(QPalette());
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<ShellSlots>::reset();
        m_manager.reset();
        QTest::qWait(1);
        AppPaths::resetForTesting();
        m_env.reset();
    }

    void theScanSectionShowsThePage()
    {
        FrequencyScreens::install(ShellSlots::shared());
        QVERIFY(ShellSlots::shared().sectionPages.contains(AppSection::scan));
        const StationManager::StorePtr tab = TestStore::shared();
        m_manager->add(tab, false);
        const ShellContext context{*m_manager, StationFaces::shared(tab)};
        std::unique_ptr<QWidget> page(
            ShellSlots::shared().sectionPages.value(AppSection::scan)(context, nullptr));
        auto* view = qobject_cast<FrequencyScanView*>(page.get());
        QVERIFY(view);
        QCOMPARE(view->titleLabel()->text(), QStringLiteral("Frequency Scan – Antenna A"));
    }

    void statusBoxAndScanningTagFollowTheAntenna()
    {
        int tags = 0;
        ShellSlots::shared().scanningTag = [&tags](StationRead*, const QString& id,
                                                   QWidget* parent) -> QWidget* {
            ++tags;
            return new QLabel(QStringLiteral("SCANNING ") + id, parent);
        };
        const auto store = TestStore::shared();
        WriteTab::of(store).writes->path().ingest("/api/rf/antennas", JSONValue::array({viewPort("Off")}));
        FrequencyScanView view(WriteTab::of(store), *m_manager);
        view.resize(900, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QLabel* status = view.chartArea()->statusBox();
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QStringLiteral("Scanning is off – turn on the switch above."));
        QVERIFY(!view.scanningTag());

        WriteTab::of(store).writes->path().ingest("/api/rf/antennas", JSONValue::array({viewPort("Scan")}));
        QTRY_VERIFY(view.scanningTag());
        QCOMPARE(tags, 1);
        QCOMPARE(status->text(), QStringLiteral("Scanning, please wait…"));

        // A sweep removes the box and goes to the chart; the hover reads the peak hold.
        view.model().takeResults(
            JSONValue::object({{"start", 470000},
                               {"inc", 1000},
                               {"results", JSONValue::array({-60, -60, -60, -60, -60, -60, -60, -60})}}));
        QTRY_VERIFY(!status->isVisible());
        ScanChart* chart = view.chartArea()->chart();
        QCOMPARE(chart->input().peakHold.size(), 8);
        view.chartArea()->hoverAt(QPointF(chart->xOf(471), 200));
        QCOMPARE(chart->hoverText(),
                 QStringLiteral(
                     "Channel 21 · 470–478 MHz · cursor 471.00 MHz\navg -60 dBm · max -60 dBm · occupied"));
        view.chartArea()->hoverAt(QPointF(5, 200)); // in the left margin
        QVERIFY(chart->hoverText().isEmpty());
    }

    void theStatusBoxCoversThePlotUnderIt_data()
    {
        QTest::addColumn<int>("appearance");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("binding");
        QTest::newRow("light") << int(AppAppearance::light) << 1.0 << 900 << QStringLiteral("Off");
        QTest::newRow("dark") << int(AppAppearance::dark) << 1.0 << 900 << QStringLiteral("Off");
        QTest::newRow("150 %, a long note in a narrow chart")
            << int(AppAppearance::light) << 1.5 << 800 << QStringLiteral("RfChannel0");
    }
    void theStatusBoxCoversThePlotUnderIt()
    {
        QFETCH(int, appearance);
        QFETCH(double, scale);
        QFETCH(int, width);
        QFETCH(QString, binding);
        AppAppearance(AppAppearance::Value(appearance)).apply();
        const auto store = TestStore::shared();
        WriteTab::of(store).writes->path().ingest("/api/rf/antennas", JSONValue::array({viewPort(binding)}));
        FrequencyScanView view(WriteTab::of(store), *m_manager);
        UIScale::setRootFactor(&view, scale);
        view.resize(width, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QLabel* status = view.chartArea()->statusBox();
        QTRY_VERIFY(status->isVisible());
        // Over the plot only: the level scale left of it stays readable.
        ScanChart* chart = view.chartArea()->chart();
        QVERIFY2(chart->plot().contains(QRectF(status->geometry())),
                 qPrintable(QStringLiteral("%1 from x %2").arg(status->width()).arg(status->x())));
        // Its padding left of the text is the tip colour, not the grid or a marker through it.
        const QImage shot = chart->grab().toImage();
        const QPoint padding = status->geometry().topLeft() + QPoint(int(4 * scale), status->height() / 2);
        QCOMPARE(shot.pixelColor(padding * shot.devicePixelRatio()),
                 status->palette().color(QPalette::ToolTipBase));
    }

    // The real save panel over the window: the page does not wait in it.
    // The file is written as the panel closes; a page left while it is up
    // takes it along and writes nothing.
    void theSavePanelWritesOnlyForAPageThatStands_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("page left") << true;
        QTest::newRow("file chosen") << false;
    }
    void theSavePanelWritesOnlyForAPageThatStands()
    {
        QFETCH(bool, leave);
        QWidget window;
        window.resize(1200, 900);
        auto* view = new FrequencyScanView(WriteTab::of(TestStore::shared()), *m_manager, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view->model().takeResults(JSONValue::object(
            {{"start", 470000}, {"inc", 1000}, {"results", JSONValue::array({-60, -70, -60})}}));
        QTRY_VERIFY(view->toolbar()->saveCSVButton()->isEnabled());
        view->toolbar()->saveCSVButton()->click();
        const QPointer<QFileDialog> panel = shownFilePanel();
        QVERIFY(panel);
        QCOMPARE(panel->acceptMode(), QFileDialog::AcceptSave);
        const QString path = m_env->profile().path() + QStringLiteral("/sweep.csv");
        if (leave) {
            delete view;
            QTRY_VERIFY(!panel || !panel->isVisible());
        } else {
            panel->selectFile(path);
            QVERIFY(QMetaObject::invokeMethod(panel, "accept"));
        }
        QCOMPARE(QFile::exists(path), !leave);
    }

    void openCoordinationOpensTheSheetOnce()
    {
        UserDefaults::standard().set(FrequencyScanModel::kOpenCoordinationKey, true);
        QWidget window;
        window.resize(1200, 900);
        auto* view = new FrequencyScanView(WriteTab::of(TestStore::shared()), *m_manager, &window);
        window.show();
        QTRY_VERIFY(view->coordinationSheet());
        QVERIFY(!UserDefaults::standard().boolValue(FrequencyScanModel::kOpenCoordinationKey));
        QWidget* first = view->coordinationSheet();
        view->hide();
        view->show();
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(view->coordinationSheet(), first);
        qobject_cast<QDialog*>(first)->reject();
        QTRY_VERIFY(!view->coordinationSheet());
    }

    void libraryRowOfAnOfflineStation()
    {
        OfflineStoreKit kit;
        std::shared_ptr<ZadezavuStore> store = TestStore::borrow(kit.store);
        FrequencyScanView view(WriteTab::of(store), *m_manager);
        QVERIFY(!view.saveToLibraryButton()->isEnabled()); // before the first sweep
        QVERIFY(view.coordinateButton()->isHidden());
        QStringList entries;
        for (const QAction* a : view.libraryBar()->scansMenu()->actions())
            entries << (a->isSeparator() && a->text().isEmpty() ? QStringLiteral("—") : a->text());
        QCOMPARE(entries, (QStringList{"Library", "The library is empty", "—", "Manage library…"}));

        // A stored scan is a chip; its click hides it on the chart and in the menu.
        const auto scan = ScanLibrary::shared().add("Soundcheck", "tinySA", {{500000, -80}, {500025, -70}});
        QVERIFY(scan);
        QTRY_COMPARE(view.traceChips().size(), 1);
        QCOMPARE(view.traceChips()[0]->text(), "Soundcheck");
        QCOMPARE(view.libraryBar()->scansButton()->text(), "Scans (1)");
        view.traceChips()[0]->click();
        QVERIFY(!ScanLibrary::shared().visible().contains(scan->id));
        QTRY_VERIFY(view.traceChips().isEmpty());
        QVERIFY(view.model().chartInput().traces.isEmpty());
        const QList<QAction*> actions = view.libraryBar()->scansMenu()->actions();
        QVERIFY(actions.size() > 1 && actions[1]->isCheckable() && !actions[1]->isChecked());
    }

    void theSmallestWindowCutsAndOverlapsNothing_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<double>("scale");
        QTest::newRow("English") << QByteArray("en") << 1.0;
        QTest::newRow("Estonian") << QByteArray("et") << 1.0;
        QTest::newRow("Estonian, 150 %") << QByteArray("et") << 1.5;
    }
    void theSmallestWindowCutsAndOverlapsNothing()
    {
        QFETCH(QByteArray, language);
        QFETCH(double, scale);
        setTestLanguage(language.constData());
        OfflineStoreKit kit; // RF 1 and RF 2 have frequencies: their row sits under the chart
        std::shared_ptr<ZadezavuStore> store = TestStore::borrow(kit.store);
        for (int i = 1; i <= 6; ++i) // chips that together are wider than the page
            QVERIFY(ScanLibrary::shared().add(QStringLiteral("Soundcheck stage left %1").arg(i), "tinySA",
                                              {{500000, -80}, {500025, -70}}));
        FrequencyScanView view(WriteTab::of(store), *m_manager);
        UIScale::setRootFactor(&view, scale);
        view.resize(810, 600); // the detail column of a 1040 × 680 window
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(WidgetsQuiet::settle());
        QWidget* content = view.toolbar()->parentWidget();
        QCOMPARE(view.traceChips().size(), 6);
        QVERIFY(content->width() <= view.width());
        // Every text of the toolbar and the library row has its whole width.
        QList<QWidget*> texts;
        for (QWidget* row :
             {static_cast<QWidget*>(view.toolbar()), static_cast<QWidget*>(view.libraryBar())}) {
            for (QWidget* w : row->findChildren<QWidget*>()) {
                if ((qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) && w->isVisibleTo(&view))
                    texts.append(w);
            }
        }
        QVERIFY(texts.size() >= 10);
        for (const QWidget* w : texts) {
            const QString name = qobject_cast<const QLabel*>(w)
                                     ? qobject_cast<const QLabel*>(w)->text()
                                     : qobject_cast<const QAbstractButton*>(w)->text();
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(name));
            QVERIFY2(w->mapTo(&view, QPoint(w->width(), 0)).x() <= view.width(), qPrintable(name));
        }

        // Under the chart, not over its axis labels.
        const int chartBottom = view.chartArea()->mapTo(content, QPoint(0, view.chartArea()->height())).y();
        int rows = 0;
        for (const QLabel* label : content->findChildren<QLabel*>()) {
            if (label->isVisibleTo(&view) && label->text().startsWith(QStringLiteral("RF "))) {
                QVERIFY2(label->mapTo(content, QPoint()).y() >= chartBottom, qPrintable(label->text()));
                ++rows;
            }
        }
        QCOMPARE(rows, 2);
        QVERIFY(view.chartArea()->chart()->height() >= UIScale::px(view.chartArea(), 380));

        // The zoom bar's range text wraps only when its row has no room left.
        const QLabel* range = nullptr;
        for (const QLabel* label : view.chartArea()->findChildren<QLabel*>())
            if (label->isVisibleTo(&view) && label->text().contains(QStringLiteral(" MHz · ")))
                range = label;
        QVERIFY(range);
        if (scale == 1.0)
            QVERIFY2(range->height() < 2 * range->fontMetrics().height(), qPrintable(range->text()));
    }

private:
    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<StationManager> m_manager;
};

QTEST_MAIN(TestFrequencyScanView)
#include "tst_frequencyscanview.moc"
