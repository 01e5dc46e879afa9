// The zoomable spectrum container offscreen: its zoom bar following the
// zoom, the scroll bar while zoomed, select mode, middle-button pan, the
// selection labels, the hover read-out and a new full range.

#include "coordination/scans/ScanLibrary.h"
#include "platform/SharedInstance.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestFonts.h"
#include "support/TestLanguage.h"
#include "ui/frequency/scans/ScanScrollBar.h"
#include "ui/frequency/scans/ZoomableSpectrum.h"
#include "ui/kit/charts/ChartZoomKit.h"
#include "ui/kit/scale/UIScale.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <memory>

// Drives one real ZoomableSpectrum per test with synthesized clicks and mouse drags and reads the
// result back from its buttons, labels, zoom state and chart. makeSpectrum builds each one with a
// range of 470 to 700 MHz and a fixed size, so plot positions come from the chart's own xOf and
// mhzAt. Tests wait for the window to be exposed before using geometry or visibility. init and
// cleanup give each test its own store environment and drop the shared scan library.
class TestZoomableSpectrum : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZoomableSpectrum> makeSpectrum()
    {
        auto s = std::make_unique<ZoomableSpectrum>(QStringLiteral("test"));
        s->setFullRange({470, 700});
        // Echoes the asked range into the chart input, so a test can read from input() which range
        // the chart was last built for.
        s->setBuilder([](double lo, double hi) {
            ScanChartInput in;
            in.minMHz = lo;
            in.maxMHz = hi;
            return in;
        });
        // The read-out is the frequency alone with three decimals; the second argument is ignored,
        // so expected texts need only mhzAt.
        s->setInfo([](double mhz, double) { return QString::asprintf("%.3f MHz", mhz); });
        s->resize(1066, 460);
        // isVisible() is false for children of a hidden window, so the scroll bar checks need the
        // widget shown.
        s->show();
        return s;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        // Labels and hints are compared with English text, so the language must not depend on the
        // machine.
        setTestLanguage("en");
    }
    void cleanup()
    {
        // The library is dropped while the environment still exists, and the next test gets a
        // fresh one.
        SharedInstance<ScanLibrary>::reset();
        m_env.reset();
    }

    void theBarFollowsTheZoom()
    {
        auto s = makeSpectrum();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        QCOMPARE(s->rangeLabel()->text(), QStringLiteral("470.000–700.000 MHz · 230 MHz"));
        QVERIFY(!s->scrollBar()->isVisible());
        QVERIFY(!s->defaultButton()->isEnabled() && !s->lowerButton()->isEnabled() &&
                !s->higherButton()->isEnabled() && !s->backButton()->isEnabled());
        QVERIFY(!s->zoomButtons()->outButton()->isEnabled());

        // Twelve clicks are more than enough to reach the narrowest view, 0.2 MHz. click() does
        // nothing on a disabled button, so surplus clicks are harmless.
        for (int i = 0; i < 12; ++i)
            s->zoomButtons()->inButton()->click();
        QCOMPARE(s->visible().highMHz - s->visible().lowMHz, 0.2);
        QVERIFY(!s->zoomButtons()->inButton()->isEnabled());
        QVERIFY(s->scrollBar()->isVisible() && s->defaultButton()->isEnabled() &&
                s->backButton()->isEnabled());

        // Ends only when the out button turns itself off, which must coincide with the zoom being
        // empty: the whole range is stored as nullopt, not as 470 to 700.
        while (s->zoomButtons()->outButton()->isEnabled())
            s->zoomButtons()->outButton()->click();
        QCOMPARE(s->zoom().zoom(), std::nullopt);
        QVERIFY(!s->scrollBar()->isVisible());
        // The back button is left out here, unlike in the opening check; the history has to be
        // empty only after setFullRange below.
        QVERIFY(!s->defaultButton()->isEnabled() && !s->lowerButton()->isEnabled() &&
                !s->higherButton()->isEnabled());

        // A new full range shows it whole and forgets the history.
        s->zoomButtons()->inButton()->click();
        // Called while zoomed in, so both the zoom and its history have something to lose.
        s->setFullRange({400, 500});
        QCOMPARE(s->zoom().zoom(), std::nullopt);
        QVERIFY(s->zoom().history().isEmpty());
        QCOMPARE(s->chart()->input().maxMHz, 500.0);
    }

    // The range text and the figures that follow the pointer (the hover
    // read-out, the selection labels) are in fixed-pitch digits of their
    // own size, so zooming or moving the pointer does not make them jitter.
    void changingFiguresHoldStill()
    {
        auto s = makeSpectrum();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        const QFont readout = ScanChart::readoutFont(s->chart());
        // Switching to fixed-pitch digits must not change the caption size.
        QCOMPARE(readout.pointSizeF(), UIScale::textFont(s->chart(), UIScale::kCaption).pointSizeF());
        for (const QFont& font : {s->rangeLabel()->font(), readout, s->scrollBar()->labelFont()}) {
            QVERIFY(TestFonts::setInOneWidth(font));
            const QFontMetricsF metrics(font);
            // Both texts have seven characters, but "1" is narrow in many proportional fonts.
            // Equal advances mean that a changing figure keeps its width.
            QCOMPARE(metrics.horizontalAdvance(QStringLiteral("111.111")),
                     metrics.horizontalAdvance(QStringLiteral("608.950")));
        }
    }

    void selectModeHandsTheRangeOver()
    {
        auto s = makeSpectrum();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        // Stays empty until the callback runs, so a release that reports nothing fails the check.
        std::optional<std::pair<double, double>> selected;
        s->setSelectMode(true);
        s->setOnSelect([&selected](double lo, double hi) { selected = std::pair{lo, hi}; });
        ScanChart* chart = s->chart();
        const int y = int(chart->plot().center().y());
        // Truncated to a whole pixel, so x0 may lie slightly below 600 MHz. The label is therefore
        // compared with mhzAt(x0), not with 600.
        const int x0 = int(chart->xOf(600));
        QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(x0, y));
        QTest::mouseMove(chart, QPoint(x0 + 5, y)); // past the 4-point slop
        // Coming back under the slop does not cancel the drag: the slop decides only whether a
        // drag starts, not how narrow the selection may be.
        QTest::mouseMove(chart, QPoint(x0 + 3, y)); // a 3-point selection
        QVERIFY(s->selection()->active());
        QCOMPARE(s->selection()->lowLabel(), ScanSelectionOverlay::label(chart->mhzAt(x0)));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(x0 + 3, y));
        QVERIFY(selected);
        QVERIFY(selected->first < selected->second);
        // In select mode the range goes to the callback and the view stays whole; the overlay ends
        // with the release.
        QCOMPARE(s->zoom().zoom(), std::nullopt);
        QVERIFY(!s->selection()->active());

        // Zoom mode: 5 points do nothing, 60 zoom in.
        s->setSelectMode(false);
        // x0 is still valid because selecting did not change the view. These 5 points pass the
        // slop as before, so it is the zoom's own minimum width that rejects them.
        QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(x0, y));
        QTest::mouseMove(chart, QPoint(x0 + 5, y));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(x0 + 5, y));
        QCOMPARE(s->zoom().zoom(), std::nullopt);
        QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(x0, y));
        QTest::mouseMove(chart, QPoint(x0 + 60, y));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(x0 + 60, y));
        QVERIFY(s->zoom().zoom());
    }

    void middleButtonDragPansAZoomedView()
    {
        auto s = makeSpectrum();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        // A whole range leaves nothing to pan to, so the view is zoomed first.
        s->zoomButtons()->inButton()->click();
        const MHzRange before = s->visible();
        ScanChart* chart = s->chart();
        const int y = int(chart->plot().center().y());
        QTest::mousePress(chart, Qt::MiddleButton, {}, QPoint(500, y));
        QTest::mouseMove(chart, QPoint(600, y));
        QTest::mouseRelease(chart, Qt::MiddleButton, {}, QPoint(600, y));
        // Dragging 100 points to the right pulls the content along and brings lower frequencies in
        // from the left. The span must stay the same, or the pan would also zoom.
        QVERIFY(s->visible().lowMHz < before.lowMHz);
        QCOMPARE(s->visible().highMHz - s->visible().lowMHz, before.highMHz - before.lowMHz);

        // The hover read-out asks the caller inside the plot only.
        s->hoverAt(chart->xOf(600));
        QCOMPARE(chart->hoverText(), QString::asprintf("%.3f MHz", chart->mhzAt(chart->xOf(600))));
        s->hoverAt(chart->plot().left() - 5);
        QVERIFY(chart->hoverText().isEmpty());
    }

    // Over the plot only the read-out shows, never the gesture hint on top
    // of it; beside the plot the hint is the chart's tooltip.
    void theGestureHintNeverCoversTheReadOut()
    {
        auto s = makeSpectrum();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        ScanChart* chart = s->chart();
        QVERIFY(chart->toolTip().startsWith(QLatin1String("Drag = zoom into a range")));
        // Sends the tooltip event directly instead of waiting for Qt's hover delay. sendEvent
        // returns after the chart has handled it, so visibility can be read at once. It moves no
        // pointer, so the read-out must be set by a mouse move beforehand.
        const auto ask = [chart](QPoint at) {
            QHelpEvent help(QEvent::ToolTip, at, chart->mapToGlobal(at));
            QCoreApplication::sendEvent(chart, &help);
            return QToolTip::isVisible();
        };
        const int y = int(chart->plot().center().y());
        const QPoint inside(int(chart->xOf(600)), y);
        QTest::mouseMove(chart, inside);
        QVERIFY(!chart->hoverText().isEmpty());
        QVERIFY(!ask(inside));

        const QPoint beside(int(chart->plot().left()) - 5, y);
        QTest::mouseMove(chart, beside);
        QVERIFY(chart->hoverText().isEmpty());
        QVERIFY(ask(beside));
        QTest::mouseMove(chart, inside); // the read-out comes: the hint goes
        QVERIFY(!chart->hoverText().isEmpty());
        // Qt may take a tooltip down with a short delay, so this polls instead of checking once.
        QTRY_VERIFY(!QToolTip::isVisible());
    }

private:
    std::unique_ptr<StoreTestEnvironment> m_env;
};

QTEST_MAIN(TestZoomableSpectrum)
#include "tst_zoomablespectrum.moc"
