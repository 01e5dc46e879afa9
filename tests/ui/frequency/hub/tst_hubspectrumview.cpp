/*
 * Exercises the spectrum page with synthesized clicks, drags and events and compares the page with
 * its model, the shared stores and a fake device family. Each test gets a fresh environment,
 * station manager and fake family, the fake registered as the provider for one family kind.
 * Channels put into the fake reach the page through its model's refresh, a calculation turns them
 * into changes, and a confirmed send ends up in the fake's list of sent items. Calculation and
 * sending finish later, so tests poll for their end. Shared instances outlive a test and are reset
 * after it.
 */
#include "coordination/scans/ScanLibrary.h"
#include "coordination/stores/CoordLocks.h"
#include "coordination/stores/ManualExclusions.h"
#include "fakes/FakeFamily.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ChartKeyZoomer.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "links/sennheiser/d6000/D6KScanResult.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "ui/frequency/FrequencyScreens.h"
#include "ui/frequency/hub/FrequencyHubSpectrumView.h"
#include "ui/frequency/scans/ZoomableSpectrum.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

using HubViewPoints = QList<ScanPoint>;

/// The spectrum page offscreen: its controls, the confirmation, the chart
/// container's gestures, the cached chart layers and the 2 s refresh.
class TestHubSpectrumView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<StationManager> m_manager;
    // Shared with the provider registered in init(): tests fill its channels as input and read its
    // sent list as the result.
    std::shared_ptr<FakeFamily> m_link;

    // Builds a page whose sources all return nothing, so the channels a test puts into the fake
    // family are its input. The page refers to *m_manager and has to be gone before cleanup()
    // resets it; each test's local ownership sees to that.
    std::unique_ptr<FrequencyHubSpectrumView> makeView()
    {
        HubSpectrumModel::Sources s;
        s.tinyResult = [] { return ScanResult{}; };
        s.rfeResult = [] { return ScanResult{}; };
        s.tinyModelKnown = [] { return false; };
        s.rfeModelKnown = [] { return false; };
        s.d6kScans = [] { return QList<D6KScanResult>{}; };
        s.familyCarriers = [](OtherSystemKind) { return QList<ForeignCarrier>{}; };
        s.saveUnsavedSweeps = [] {};
        auto view = std::make_unique<FrequencyHubSpectrumView>(*m_manager, s, HubSpectrumModel::Engine{});
        view->resize(1100, 900);
        return view;
    }
    // The name is what follows the first slash of the id, so "psm1000/a" is named "a". Frequencies
    // are in kHz: the tuning range is 470 to 698 MHz. An empty current value makes a channel
    // without a frequency.
    static CoordChannel viewChannel(const QString& id, std::optional<qint64> current)
    {
        CoordChannel c;
        c.id = id;
        c.system = OtherSystemKind::psm1000;
        c.name = id.section('/', 1);
        c.currentKHz = current;
        c.tuningMinKHz = 470000;
        c.tuningMaxKHz = 698000;
        return c;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        setTestLanguage("en");
        m_manager = std::make_unique<StationManager>();
        m_link = std::make_shared<FakeFamily>();
        // The lambda captures this copy by value, so the registry keeps the fake alive and the
        // reference it returns stays valid. Capturing the member instead would capture the fixture
        // and dereference null once m_link is reset.
        const std::shared_ptr<FakeFamily> held = m_link;
        FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000, [held]() -> Family& { return *held; });
    }
    void cleanup()
    {
        // The provider goes first, so nothing that runs during the rest of the teardown is handed
        // the fake through the registry.
        FamilyRegistry::shared().restoreProvider(OtherSystemKind::psm1000);
        // An answerer set by a test captures that test's locals by reference. They are gone by
        // now, also when a failed check returned early, so it must not stay installed for the next
        // test.
        ConfirmPrompt::setAnswerer({});
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<CoordLocks>::reset();
        SharedInstance<ManualExclusions>::reset();
        SharedInstance<OtherSystems>::reset();
        SharedInstance<ToastCenter>::reset();
        SharedInstance<ShellSlots>::reset();
        m_manager.reset();
        // Runs the event loop once, so events and deferred deletions still queued by the page or
        // the manager are handled while the fake and the environment exist.
        QTest::qWait(1);
        m_link.reset();
        AppPaths::resetForTesting();
        m_env.reset();
    }

    void calculateNeedsChannelsAndSendAsksFirst()
    {
        auto view = makeView();
        view->show();
        QVERIFY(!view->calculateButton()->isEnabled());
        QVERIFY(!view->sendButton()->isVisible());

        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        m_link->channels = {viewChannel("psm1000/a", 600000), viewChannel("psm1000/b", 600000)};
        // Setting the fake's channels does not notify the page; the refresh makes the model read
        // them at once instead of at the next 2 s tick.
        view->model().refresh();
        QVERIFY(view->calculateButton()->isEnabled());
        QTest::mouseClick(view->calculateButton(), Qt::LeftButton);
        // The click only starts the calculation. The button is off while it runs, which is checked
        // before the event loop gets a chance to finish it.
        QVERIFY(!view->calculateButton()->isEnabled());
        QTRY_VERIFY(!view->model().computing());
        QVERIFY(view->sendButton()->isVisible());
        // Both channels sit on 600000 kHz, so at least one has to move and the list cannot be
        // empty. The copy is kept to compare with what is sent later.
        const QList<CoordDeployItem> changes = view->model().state().changes;
        QVERIFY(!changes.isEmpty());

        QList<ConfirmPrompt> asked;
        // Captured by reference below, so changing it alters the reply to the next prompt without
        // installing a new answerer.
        bool answer = false;
        ConfirmPrompt::setAnswerer([&](QWidget*, const ConfirmPrompt& p) {
            asked.append(p);
            return answer;
        });
        QTest::mouseClick(view->sendButton(), Qt::LeftButton);
        // With an answerer installed the prompt is answered inside the click, so the result can be
        // read without waiting.
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().destructive);
        QCOMPARE(asked.first().confirmText, QStringLiteral("Send"));
        QCOMPARE(asked.first().title, HubSpectrumModel::confirmTitle(changes));
        QVERIFY(m_link->sent.isEmpty()); // Cancel sends nothing

        answer = true;
        QTest::mouseClick(view->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(!view->model().deploying());
        // One item is sent for each change. The per-channel result is looked up by the id of the
        // change.
        QCOMPARE(m_link->sent.size(), changes.size());
        QCOMPARE(view->model().deployResults().value(changes.first().id), QStringLiteral("✓"));
    }

    // The real box over the window: the page does not wait in it. A page
    // left while it is up takes it along and sends nothing; the page made
    // anew in its place takes the answer.
    void theSendBoxAnswersOnlyToAPageThatStands_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("page left") << true;
        QTest::newRow("page made anew") << false;
    }
    void theSendBoxAnswersOnlyToAPageThatStands()
    {
        QFETCH(bool, leave);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        m_link->channels = {viewChannel("psm1000/a", 600000), viewChannel("psm1000/b", 600000)};
        QWidget window;
        window.resize(1100, 900);
        auto* layout = new QVBoxLayout(&window);
        // The layout gives the page to the window as its parent, which is why the unique_ptr lets
        // go of it here. Deleting the page by hand later is still fine, as a child takes itself
        // out of its parent.
        FrequencyHubSpectrumView* view = makeView().release();
        layout->addWidget(view);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view->model().refresh();
        QTest::mouseClick(view->calculateButton(), Qt::LeftButton);
        QTRY_VERIFY(!view->model().computing());
        // Taken as a number now, because the page and its model are deleted before the comparison
        // at the end.
        const qsizetype changes = view->model().state().changes.size();
        QVERIFY(changes > 0);

        QTest::mouseClick(view->sendButton(), Qt::LeftButton);
        // No answerer is set in this test, so a real message box opens. The QPointer becomes null
        // when the box is destroyed, which lets the checks below tell a deleted box from a hidden
        // one without touching freed memory.
        const QPointer<QMessageBox> box = window.findChild<QMessageBox*>();
        QVERIFY(box && box->isVisible());
        // Cancel is the default button, so pressing Return in the box declines the send.
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("Cancel"));
        if (leave) {
            delete view;
            QTRY_VERIFY(!box || !box->isVisible());
            QVERIFY(m_link->sent.isEmpty());
            return;
        }
        FrequencyHubSpectrumView* next = makeView().release();
        layout->addWidget(next);
        // The hand-over has to come between making the new page and deleting the old one. Deleting
        // the old page without it closes the box, as the "page left" row shows.
        AskerLink::succeed(view, next);
        delete view;
        QVERIFY(box && box->isVisible());
        const QList<QAbstractButton*> buttons = box->buttons();
        const auto send = std::ranges::find(buttons, QStringLiteral("Send"), &QAbstractButton::text);
        QVERIFY(send != buttons.end());
        (*send)->click();
        // The answer now runs on the new page's model. The number sent must equal the changes the
        // first page had calculated, although no calculation was started on the new one here.
        QTRY_VERIFY(!next->model().deploying());
        QCOMPARE(m_link->sent.size(), changes);
    }

    void wizardButtonOpensTheWizard()
    {
        auto view = makeView();
        view->show();
        QTest::mouseClick(view->wizardButton(), Qt::LeftButton);
        QCOMPARE(m_manager->freqPage(), std::optional<FreqPage>(FreqPage::coordination));
    }

    // Time comes from the environment's clock, so no real waiting is needed. 1999 ms after the
    // start nothing has happened, one more millisecond completes the 2000 and gives one tick. Once
    // hidden, ten further seconds add none.
    void tickRebuildsEveryTwoSecondsWhileShown()
    {
        auto view = makeView();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        const qint64 start = view->model().tick();
        m_env->clock().advance(1999);
        QCOMPARE(view->model().tick(), start);
        m_env->clock().advance(1);
        QCOMPARE(view->model().tick(), start + 1);
        view->hide();
        m_env->clock().advance(10000);
        QCOMPARE(view->model().tick(), start + 1);
    }

    void captionAndGestureHint()
    {
        auto view = makeView();
        view->show();
        // The sources from makeView() are empty and no station was added, so each of the three
        // counts is zero.
        QCOMPARE(view->captionLabel()->text(),
                 QStringLiteral("0 carriers · 0 Zadezavu RF Channels · 0 scans"));
        QVERIFY(!view->gestureHint()->text().contains(QChar(0x2318))); // no platform key symbols
        QVERIFY(view->gestureHint()->text().startsWith(QStringLiteral("Drag = zoom into a range · ")));
    }

    void chartGateHoverAndDrawing()
    {
        auto view = makeView();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        ZoomableSpectrum* spectrum = view->spectrum();
        ScanChart* chart = spectrum->chart();
        QVERIFY(!ChartInputGate::hovering().contains("hubSpectrum"));
        // Offscreen there is no real pointer, so entering and leaving are sent by hand. The gate
        // must hold the chart's name from the enter event until the leave event and no longer.
        QEnterEvent enter(QPointF(100, 100), QPointF(100, 100), QPointF(100, 100));
        QCoreApplication::sendEvent(chart, &enter);
        QVERIFY(ChartInputGate::hovering().contains("hubSpectrum"));
        const QRectF plot = chart->plot();
        spectrum->hoverAt(plot.center().x());
        QVERIFY(chart->hoverText().endsWith(QStringLiteral(" MHz")) ||
                chart->hoverText().contains(QStringLiteral("MHz")));
        spectrum->hoverAt(plot.left() - 5); // outside the plot: no read-out
        QVERIFY(chart->hoverText().isEmpty());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(chart, &leave);
        QVERIFY(!ChartInputGate::hovering().contains("hubSpectrum"));

        // In draw mode a drag stores an exclusion and keeps the zoom.
        view->model().setDrawExclusion(true);
        const int y = int(plot.center().y());
        // The drag runs from 60 % of the plot's width back to 40 %, from higher to lower
        // frequency. The lowKHz < highKHz check below therefore proves that the two ends are put
        // in order before they are stored.
        const int x0 = int(plot.left() + plot.width() * 0.6);
        const int x1 = int(plot.left() + plot.width() * 0.4);
        QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(x0, y));
        QTest::mouseMove(chart, QPoint(x1, y));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(x1, y));
        QCOMPARE(ManualExclusions::shared().items().size(), 1);
        QVERIFY(!spectrum->zoom().zoom());
        const ManualExclusion e = ManualExclusions::shared().items().first();
        QVERIFY(e.lowKHz < e.highKHz);

        // Without it the same drag zooms in.
        view->model().setDrawExclusion(false);
        QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(x0, y));
        QTest::mouseMove(chart, QPoint(x1, y));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(x1, y));
        // Still the one exclusion from before: a zooming drag must not store another.
        QCOMPARE(ManualExclusions::shared().items().size(), 1);
        QVERIFY(spectrum->zoom().zoom());
    }

    // Each grab() paints the chart at once, so the draw counters can be read right after it. The
    // first grab fills both layers and sets the baseline. A new carrier then costs one data
    // redraw, a new forbidden band one background redraw, and the other counter stays as it was.
    void onlyTheChangedLayerIsRedrawn()
    {
        ScanChart chart;
        chart.resize(600, 300);
        HubChartInput in;
        chart.setInput(in);
        chart.grab();
        const int background = chart.backgroundDraws;
        const int data = chart.dataDraws;
        in.carriers.append(ScanCarrierMarker{"c", "EW-DX", "A", 520, Qt::red, false, false});
        chart.setInput(in);
        chart.grab();
        QCOMPARE(chart.backgroundDraws, background);
        QCOMPARE(chart.dataDraws, data + 1);
        in.forbiddenBands.append({600, 610});
        chart.setInput(in);
        chart.grab();
        QCOMPARE(chart.backgroundDraws, background + 1);
        QCOMPARE(chart.dataDraws, data + 1);
    }

    void longTracesKeepEachColumnsExtremes_data()
    {
        QTest::addColumn<HubViewPoints>("points");
        QTest::addColumn<int>("columns");
        QTest::addColumn<HubViewPoints>("expected");
        const HubViewPoints few{{500000, -80}, {500500, -70}};
        // Two points on ten columns need no thinning, so they must come back unchanged.
        QTest::newRow("few points stay") << few << 10 << few;
        // Ten points 100 kHz apart, at -90 except for a peak at 500300 and a dip at 500600. The
        // first column spans 500000 to 500400 and keeps 500000 and the peak; the second keeps
        // 500500 and the dip. Where several points share the value -90, the first of them is kept.
        HubViewPoints dense;
        for (int i = 0; i < 10; ++i)
            dense.append({500000 + i * 100, i == 3 ? -40.0 : i == 6 ? -110.0 : -90.0});
        // Two columns of 500 kHz, each its lowest and highest point in frequency order.
        QTest::newRow("min and max per column")
            << dense << 2 << HubViewPoints{{500000, -90}, {500300, -40}, {500500, -90}, {500600, -110}};
    }
    void longTracesKeepEachColumnsExtremes()
    {
        QFETCH(HubViewPoints, points);
        QFETCH(int, columns);
        QFETCH(HubViewPoints, expected);
        // The points are in kHz, while the limits of the view are given in MHz.
        QCOMPARE(ScanChart::reduced(points, 500.0, 501.0, columns), expected);
    }

    void shellSlotShowsThePage()
    {
        FrequencyScreens::install(ShellSlots::shared());
        QVERIFY(ShellSlots::shared().freqPages.contains(FreqPage::spectrum));
        const ShellContext context{*m_manager, nullptr};
        std::unique_ptr<QWidget> page(
            ShellSlots::shared().freqPages.value(FreqPage::spectrum)(context, nullptr));
        // In its own vertical scroll, so a low window scrolls the page instead of piling it up.
        auto* scroll = qobject_cast<QScrollArea*>(page.get());
        // The cast gives null for any other widget type, so this must pass before the scroll area
        // is used.
        QVERIFY(scroll);
        QVERIFY(qobject_cast<FrequencyHubSpectrumView*>(scroll->widget()));
    }
};

QTEST_MAIN(TestHubSpectrumView)
#include "tst_hubspectrumview.moc"
