// The spectrum charts' zoom model as the zoomable container uses it: the
// narrowest window, the way back to the whole range, the history without
// repeats and its depth, the arrows and the scroll bar, the range text; and
// as the frequency scan page sets it up: anchors beyond the plot, the wheel,
// a double-click on the whole range, bounds that move under a zoom, reveal
// and the zoom bar's help for each state.

#include "coordination/scans/ScanZoomTexts.h"
#include "coordination/scans/SpectrumZoom.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>
#include <memory>

using ZoomWindow = std::optional<KHzRange>;
// Lets KHzRange travel through addColumn and QFETCH as a Qt meta-type. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(KHzRange)

namespace {

// The chart is 1066 pixels wide; less 56 on the left and 10 on the right this leaves 1000 for the
// plot. A window of 10 MHz therefore has 10 kHz a pixel, the scale used by the zoomAround and
// wheel rows.
SpectrumZoom containerZoom()
{
    SpectrumZoom z;
    z.bounds = {470000, 700000};
    z.historyDepth = 50;
    z.collapseRepeats = true;
    z.plotLeft = 56;
    z.plotRight = 10;
    z.chartWidth = 1066;
    return z;
}

/// The frequency scan page's zoom, on a 1000-pixel plot.
SpectrumZoom scanPageZoom()
{
    SpectrumZoom z = containerZoom();
    // An anchor beside the plot zooms around the middle here, whereas the container takes the
    // nearer end of the plot.
    z.outsideAnchorIsMiddle = true;
    z.pinchAroundMiddle = true;
    // With this set, showWhole() records the view even when the whole range is already shown.
    z.wholeRemembered = true;
    return z;
}

} // namespace

class TestSpectrumZoom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new profile for every test and data row, so that a language set in one does not reach the
    // next.
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void zoomingInStopsAtTwoHundredKHz()
    {
        SpectrumZoom z = containerZoom();
        // Ten halvings bring 230 MHz to about 225 kHz; the eleventh would give 112 and is held at
        // the minimum of 200. The remaining steps must leave that as it is.
        for (int i = 0; i < 20; ++i)
            z.zoomBy(0.5);
        QVERIFY(z.zoom());
        QCOMPARE(z.zoom()->highKHz - z.zoom()->lowKHz, SpectrumZoom::kMinSpanKHz);
        QVERIFY(!z.canZoomIn());
        // The range is 50 kHz wide with its middle at 500025, and gets 100 kHz on each side of it.
        z.applyRange({500000, 500050}); // narrower: widened around its middle
        QCOMPARE(z.zoom(), ZoomWindow(KHzRange{499925, 500125}));
    }

    void zoomingOutReachesTheWholeRange()
    {
        SpectrumZoom z = containerZoom();
        z.zoomBy(0.5);
        QVERIFY(z.zoom() && z.canPanLower() && z.canPanHigher());
        // 115 MHz doubled is the whole range again. That state is kept as no zoom at all, never as
        // a window equal to the bounds, and canPanLower(), canPanHigher() and reset() depend on
        // it.
        z.zoomBy(2);
        QCOMPARE(z.zoom(), std::nullopt);
        QVERIFY(!z.canPanLower() && !z.canPanHigher());
        QVERIFY(!z.reset()); // "Default" has nothing to do
    }

    void arrowsKeepTheWidthAndStopAtTheEnds()
    {
        SpectrumZoom z = containerZoom();
        z.applyRange({680000, 690000});
        // A pan moves by a share of the window: a quarter of 10 MHz is 2.5 MHz. Once the upper end
        // reaches 700 MHz further pans stop there; the window is shifted, not squeezed.
        z.panBy(0.25);
        QCOMPARE(z.zoom(), ZoomWindow(KHzRange{682500, 692500}));
        for (int i = 0; i < 10; ++i)
            z.panBy(0.25);
        QCOMPARE(z.zoom(), ZoomWindow(KHzRange{690000, 700000}));
        QVERIFY(!z.canPanHigher() && z.canPanLower());
        z.moveLowerTo(100000); // the scroll bar: held inside, not remembered
        QCOMPARE(z.zoom(), ZoomWindow(KHzRange{470000, 480000}));
        // With the whole range shown there is nothing to move, so neither call may create a window
        // or a history entry.
        SpectrumZoom whole = containerZoom();
        whole.panBy(0.25);
        whole.moveLowerTo(500000);
        QCOMPARE(whole.zoom(), std::nullopt);
        QVERIFY(whole.history().isEmpty());
    }

    void historyKeepsFiftyWithoutRepeats()
    {
        SpectrumZoom z = containerZoom();
        z.pushHistory();
        // The view has not changed since the first push, so with collapseRepeats on there is still
        // one entry.
        z.pushHistory();
        QCOMPARE(z.history().size(), qsizetype(1));
        // The factors alternate between 0.9 and 2: 230 MHz goes to 207, then doubles past the
        // whole range and is whole again. Each step differs from the one before, so nothing
        // collapses and only the depth of 50 limits the history.
        for (int i = 0; i < 55; ++i)
            z.zoomBy(i % 2 ? 2.0 : 0.9);
        QCOMPARE(z.history().size(), qsizetype(50));
        // New bounds given this way drop both window and history, unlike setBounds(), which keeps
        // the history.
        z.resetTo({400000, 500000});
        QVERIFY(z.history().isEmpty() && !z.zoom());

        // Back to a none entry shows the whole range; a range is fitted into the bounds.
        SpectrumZoom b = containerZoom();
        // zoomBy() records the view it leaves: first none, then 115 MHz. Going back returns them
        // in reverse order, and a third back() finds nothing and says so.
        b.zoomBy(0.5);
        b.zoomBy(0.5);
        QVERIFY(b.back());
        QCOMPARE(b.zoom()->highKHz - b.zoom()->lowKHz, qint64(115000));
        QVERIFY(b.back());
        QCOMPARE(b.zoom(), std::nullopt);
        QVERIFY(!b.back());
    }

    void zoomButtonsAtTheirLimits()
    {
        SpectrumZoom z = scanPageZoom();
        z.applyRange({500000, 500300});
        QVERIFY(z.canZoomIn());
        // Half of 300 kHz is 150, so the window gets the minimum of 200 around the old middle at
        // 500150. canZoomIn() was true before because a smaller step was still possible.
        z.zoomBy(0.5); // 0.15 MHz would be too narrow
        QCOMPARE(z.zoom(), ZoomWindow(KHzRange{500050, 500250}));
        QVERIFY(!z.canZoomIn());

        z.applyRange({500000, 620000}); // wider than half the whole range
        // 120 MHz doubled is 240, more than the 230 of the bounds, so the zoom is dropped.
        z.zoomBy(2);
        QCOMPARE(z.zoom(), std::nullopt);

        z.applyRange({690000, 699000});
        // A quarter of 9 MHz is 2.25, which would end at 701.25 MHz; the window stops at 700 with
        // its width kept.
        z.panBy(0.25);
        QCOMPARE(z.zoom(), ZoomWindow(KHzRange{691000, 700000}));
        QVERIFY(!z.canPanHigher() && z.canPanLower());
    }

    // anchorX counts from the left edge of the chart, not of the plot. 306 − 56 is pixel 250, a
    // quarter of the way, at 502.5 MHz. That frequency stays under the pointer: the new 8 MHz
    // window begins a quarter of its width below it, at 500.5.
    void zoomAround_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("anchorX");
        QTest::addColumn<bool>("scanPage");
        QTest::addColumn<ZoomWindow>("after"); ///< from 500…510 MHz, 10 kHz a pixel
        QTest::newRow("in around the pointer")
            << 0.8 << 306.0 << true << ZoomWindow(KHzRange{500500, 508500});
        QTest::newRow("out around the pointer")
            << 1.25 << 556.0 << true << ZoomWindow(KHzRange{498750, 511250});
        QTest::newRow("left of the plot: the middle")
            << 0.8 << 20.0 << true << ZoomWindow(KHzRange{501000, 509000});
        QTest::newRow("right of the plot: the middle")
            << 0.8 << 1060.0 << true << ZoomWindow(KHzRange{501000, 509000});
        QTest::newRow("left of the plot, container: its end")
            << 0.8 << 20.0 << false << ZoomWindow(KHzRange{500000, 508000});
        // Factors that are zero, negative or not finite are refused, and the window stays as it
        // was.
        QTest::newRow("zero") << 0.0 << 306.0 << true << ZoomWindow(KHzRange{500000, 510000});
        QTest::newRow("negative") << -0.8 << 306.0 << true << ZoomWindow(KHzRange{500000, 510000});
        QTest::newRow("not a number") << qQNaN() << 306.0 << true << ZoomWindow(KHzRange{500000, 510000});
        QTest::newRow("infinite") << qInf() << 306.0 << true << ZoomWindow(KHzRange{500000, 510000});
        QTest::newRow("past the whole range") << 100.0 << 306.0 << true << ZoomWindow();
    }
    void zoomAround()
    {
        QFETCH(double, factor);
        QFETCH(double, anchorX);
        QFETCH(bool, scanPage);
        QFETCH(ZoomWindow, after);
        SpectrumZoom z = scanPage ? scanPageZoom() : containerZoom();
        z.applyRange({500000, 510000});
        // zoomAround() returns whether the view changed, so the expected answer follows from the
        // expected window.
        const bool moves = after != z.zoom();
        QCOMPARE(z.zoomAround(factor, anchorX), moves);
        QCOMPARE(z.zoom(), after);
        // zoomAround() records nothing by itself; a caller that wants a way back has to use
        // pushHistory() first.
        QVERIFY(z.history().isEmpty());
    }

    // With the command key the vertical delta zooms around the pointer; without it only a sideways
    // delta is used, to pan. The result tells whether the event was taken.
    void wheel_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<bool>("precise");
        QTest::addColumn<bool>("command");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<ZoomWindow>("after"); ///< from 500…510 MHz, the pointer in the middle
        QTest::newRow("notch up: in by 0.8")
            << 0.0 << 1.0 << false << true << true << ZoomWindow(KHzRange{501000, 509000});
        QTest::newRow("notch down: out by 1.25")
            << 0.0 << -1.0 << false << true << true << ZoomWindow(KHzRange{498750, 511250});
        // e^−0.1 ≈ 0.905 of 10 MHz, cut to whole kHz.
        QTest::newRow("trackpad dy 10")
            << 0.0 << 10.0 << true << true << true << ZoomWindow(KHzRange{500475, 509524});
        // With the command key the event counts as taken even when there is nothing to zoom by.
        QTest::newRow("no vertical delta")
            << 0.0 << 0.0 << true << true << true << ZoomWindow(KHzRange{500000, 510000});
        QTest::newRow("vertical without the command key")
            << 0.0 << -3.0 << false << false << false << ZoomWindow(KHzRange{500000, 510000});
        // A movement this small is not taken, and the window does not shift even by the 1 kHz it
        // would come to.
        QTest::newRow("sideways 0.1 points")
            << 0.1 << 0.0 << true << false << false << ZoomWindow(KHzRange{500000, 510000});
        // 100 points at 10 kHz each are 1 MHz; a negative delta moves to higher frequencies, a
        // positive one to lower.
        QTest::newRow("sideways pans")
            << -100.0 << 0.0 << true << false << true << ZoomWindow(KHzRange{501000, 511000});
        QTest::newRow("a sideways notch is 10 points")
            << 1.0 << 0.0 << false << false << true << ZoomWindow(KHzRange{499900, 509900});
    }
    void wheel()
    {
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(bool, precise);
        QFETCH(bool, command);
        QFETCH(bool, taken);
        QFETCH(ZoomWindow, after);
        SpectrumZoom z = scanPageZoom();
        z.applyRange({500000, 510000});
        // 556 is the left margin of 56 plus half of the 1000-pixel plot.
        QCOMPARE(z.wheel(dx, dy, precise, command, 556.0), taken);
        QCOMPARE(z.zoom(), after);
        QVERIFY(z.history().isEmpty());
    }

    void doubleClickAndFiftyStepsBack()
    {
        SpectrumZoom page = scanPageZoom();
        // Both calls record the whole range, and the second entry collapses into the first.
        page.showWhole();
        page.showWhole();
        QCOMPARE(page.history().size(), qsizetype(1));
        SpectrumZoom container = containerZoom();
        container.showWhole(); // the whole range is not recorded there
        QVERIFY(container.history().isEmpty());

        SpectrumZoom z = scanPageZoom();
        // 51 steps of 0.9 end near 1.07 MHz, well above the minimum width, so every step changes
        // the view and is recorded. One entry more than the depth allows is what this needs.
        for (int i = 0; i < 51; ++i)
            z.zoomBy(0.9);
        int steps = 0;
        while (z.back())
            ++steps;
        QCOMPARE(steps, 50);
    }

    // A window is cut to what it shares with the bounds. 480 to 490 becomes 485 to 490 once the
    // bounds start at 485; when they start at 495 nothing is shared and the whole range is shown.
    void boundsMoveUnderTheZoom()
    {
        SpectrumZoom z = scanPageZoom();
        z.applyRange({480000, 490000});
        z.pushHistory();
        z.setBounds({485000, 700000}); // a narrower sweep: cut, history kept
        QCOMPARE(z.zoom(), ZoomWindow(KHzRange{485000, 490000}));
        QCOMPARE(z.history().size(), qsizetype(1));
        z.setBounds({495000, 700000});
        QCOMPARE(z.zoom(), std::nullopt);
        z.setClipped(KHzRange{400000, 500000});
        QCOMPARE(z.zoom(), ZoomWindow(KHzRange{495000, 500000}));
        // A range that covers the bounds on both sides is the whole range and leaves no zoom.
        z.setClipped(KHzRange{400000, 800000});
        QCOMPARE(z.zoom(), std::nullopt);
    }

    // The window moves only when the frequency lies outside it, its edges counting as inside. It
    // keeps its 12 MHz: 699.5 MHz centred would need 693.5 to 705.5, so it is shifted back to 688
    // to 700. A frequency below the bounds leads to their start.
    void reveal_data()
    {
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<ZoomWindow>("after"); ///< from 544…556 MHz
        QTest::newRow("inside") << qint64(550000) << ZoomWindow(KHzRange{544000, 556000});
        QTest::newRow("on the edge") << qint64(556000) << ZoomWindow(KHzRange{544000, 556000});
        QTest::newRow("outside: centred") << qint64(600000) << ZoomWindow(KHzRange{594000, 606000});
        QTest::newRow("near the end: inside") << qint64(699500) << ZoomWindow(KHzRange{688000, 700000});
        QTest::newRow("below the start") << qint64(100000) << ZoomWindow(KHzRange{470000, 482000});
    }
    void reveal()
    {
        QFETCH(qint64, kHz);
        QFETCH(ZoomWindow, after);
        SpectrumZoom z = scanPageZoom();
        z.applyRange({544000, 556000});
        z.reveal(kHz);
        QCOMPARE(z.zoom(), after);
        SpectrumZoom whole = scanPageZoom();
        // With the whole range shown reveal() must not zoom in.
        whole.reveal(kHz);
        QCOMPARE(whole.zoom(), std::nullopt);
    }

    void scanBarTipsFollowTheState()
    {
        setTestLanguage("en");
        SpectrumZoom z = scanPageZoom();
        SpectrumZoomTips t = ScanZoomTexts::tips(z);
        QVERIFY(t.in.startsWith(QStringLiteral("Zooms the view in 2×")));
        QCOMPARE(t.out, QStringLiteral("The full range is already shown – cannot zoom out"));
        QCOMPARE(t.lower, QStringLiteral("Panning only works in a zoomed view"));
        QCOMPARE(t.higher, t.lower);
        QCOMPARE(t.back, QStringLiteral("There is no earlier zoom view to return to"));
        QCOMPARE(t.whole, QStringLiteral("The full scanned range is already shown"));

        // This window touches the upper bound, so only the higher arrow gets the edge text. The
        // push is needed for the back tip, since applyRange() leaves the history empty.
        z.applyRange({690000, 700000});
        z.pushHistory();
        t = ScanZoomTexts::tips(z);
        QCOMPARE(t.higher, QStringLiteral("The view is already at the right edge of the range"));
        QCOMPARE(t.lower, QStringLiteral("Moves the view to lower frequencies (25 % of the view width)"));
        QCOMPARE(t.back, QStringLiteral("Returns to the previous zoom view"));
        QCOMPARE(t.whole,
                 QStringLiteral("Shows the full scanned range again (also double-click on the chart)"));

        // 200 kHz at the lower bound meets two limits at once: the narrowest window and the left
        // edge.
        z.applyRange({470000, 470200});
        setTestLanguage("et");
        // The tips are made anew because the texts in t are still those of the language set
        // before.
        t = ScanZoomTexts::tips(z);
        QCOMPARE(t.in, QStringLiteral("Rohkem sisse suumida ei saa – vaade on juba kitsaim lubatud"));
        QCOMPARE(t.lower, QStringLiteral("Vaade on juba vahemiku vasakus servas"));
    }

    // The ends have three decimals, the width at most one, and a width in whole MHz has none. The
    // Estonian texts use a decimal comma throughout.
    void rangeText_data()
    {
        QTest::addColumn<KHzRange>("range");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        QTest::newRow("whole") << KHzRange{470000, 700000} << "470.000–700.000 MHz · 230 MHz"
                               << "470,000–700,000 MHz · 230 MHz";
        QTest::newRow("half") << KHzRange{606250, 618750} << "606.250–618.750 MHz · 12.5 MHz"
                              << "606,250–618,750 MHz · 12,5 MHz";
        QTest::newRow("ten") << KHzRange{520000, 530000} << "520.000–530.000 MHz · 10 MHz"
                             << "520,000–530,000 MHz · 10 MHz";
        // A width of 0.25 MHz is shown as 0.3, so the width may look larger than the difference of
        // the two ends.
        QTest::newRow("rounded up") << KHzRange{500000, 500250} << "500.000–500.250 MHz · 0.3 MHz"
                                    << "500,000–500,250 MHz · 0,3 MHz";
    }
    void rangeText()
    {
        QFETCH(KHzRange, range);
        QFETCH(QString, english);
        QFETCH(QString, estonian);
        setTestLanguage("en");
        QCOMPARE(SpectrumZoom::rangeText(range), english);
        setTestLanguage("et");
        QCOMPARE(SpectrumZoom::rangeText(range), estonian);
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

QTEST_MAIN(TestSpectrumZoom)
#include "tst_spectrumzoom.moc"
