// The frequency scan page's chart input offscreen, through synthesized
// mouse, wheel and key events on a 1066-pixel chart (a 1000-pixel plot):
// drag selections at their limits, Alt- and middle-button pans, the double
// click, Ctrl+wheel against a plain scroll, G/H and Ctrl+0 while the page is
// the active window and no text field has focus, a pinch, the zoom bar at its limits
// with its help, and the scroll bar with the RF channels marked.

#include "coordination/scans/FrequencyScanModel.h"
#include "coordination/scans/ScanLibrary.h"
#include "platform/SharedInstance.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/frequency/scans/FrequencyScanView.h"
#include "ui/frequency/scans/ScanChart.h"
#include "ui/frequency/scans/ScanScrollBar.h"
#include "ui/frequency/scans/ZoomableSpectrum.h"
#include "ui/kit/charts/ChartZoomKit.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>

// Test data columns store their values as Qt metatypes, and this lets a row carry an optional
// range. An empty value stands for the full range.
Q_DECLARE_METATYPE(std::optional<MHzRange>)

namespace {

/// The page's chart area over a station with two RF channels, 1066 pixels wide.
struct ScanInputPage
{
    // The order of the members matters: the area refers to the model and the model to the store's
    // tab. Destruction runs backwards, so each goes before what it uses.
    std::shared_ptr<ZadezavuStore> store = TestStore::shared();
    std::unique_ptr<FrequencyScanModel> model;
    std::unique_ptr<FrequencyScanChartArea> area;

    ScanInputPage()
    {
        // Feeds the channel list in as if the station had answered, with no connection. The
        // frequencies are in kHz and come back as the markers 550 and 606 MHz on the scroll bar.
        WriteTab::of(store).writes->path().ingest(
            "/api/rf/channels", JSONValue::array({JSONValue::object({{"id", 0}, {"frequency", 550000}}),
                                                  JSONValue::object({{"id", 1}, {"frequency", 606000}})}));
        model = std::make_unique<FrequencyScanModel>(WriteTab::of(store));
        area = std::make_unique<FrequencyScanChartArea>(*model);
        // The plot then runs from x = 56 to x = 1056. The pixel numbers in the tests depend on it:
        // over 500…510 MHz one pixel is 0.01 MHz, over 470…698 MHz it is 0.228 MHz.
        area->resize(1066, 520);
        area->show();
    }
    [[nodiscard]] ScanChart* chart() const { return area->chart(); }
    [[nodiscard]] ZoomableSpectrum* spectrum() const { return area->spectrum(); }
    [[nodiscard]] int y() const { return int(chart()->plot().center().y()); }
    // Presses, moves by way of the halfway point and releases at half the plot's height. The
    // modifiers go with the press and the release; the moves are sent without them. A test that
    // counts history entries thus also checks that several moves make one entry.
    void drag(int x0, int x1, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) const
    {
        QTest::mousePress(chart(), button, mods, QPoint(x0, y()));
        QTest::mouseMove(chart(), QPoint((x0 + x1) / 2, y()));
        QTest::mouseMove(chart(), QPoint(x1, y()));
        QTest::mouseRelease(chart(), button, mods, QPoint(x1, y()));
    }
    /// A wheel event on the chart at x; true when the page would have scrolled.
    bool wheel(int x, QPoint angle, QPoint pixels, Qt::KeyboardModifiers mods) const
    {
        // Offscreen a move without a button reaches no widget: hover as the pointer would.
        area->hoverAt(QPointF(x, y()));
        const QPointF at(x, y());
        QWheelEvent event(at, chart()->mapToGlobal(at), pixels, angle, Qt::NoButton, mods, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(chart(), &event);
        // Delivery is synchronous, so the result can be read at once. An event nobody accepted is
        // one that a scroll area around the chart would take.
        return !event.isAccepted();
    }
};

bool sameRange(const std::optional<MHzRange>& a, const std::optional<MHzRange>& b)
{
    // Two empty ranges are equal, an empty and a set one are not. Both set, each edge may differ
    // by up to 1.5 kHz, which takes up rounding.
    if (!a || !b)
        return a.has_value() == b.has_value();
    return std::abs(a->lowMHz - b->lowMHz) < 0.0015 && std::abs(a->highMHz - b->highMHz) < 0.0015;
}

} // namespace

// Each test builds its own page, so the zoom history starts empty and the view at the full range.
// The page is a local and ends before cleanup() resets the library and the environment.
class TestFrequencyScanInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        setTestLanguage("en");
    }
    void cleanup()
    {
        SharedInstance<ScanLibrary>::reset();
        m_env.reset();
    }

    // Two limits are probed: a drag must cover at least 6 pixels, and the range it picks must not
    // be too narrow. Six pixels pass on the full range, where they are 6 × 0.228 = 1.368 MHz, but
    // not in the zoomed view, where they are 0.06 MHz. In the zoomed view x = 156 lies 100 pixels
    // into the plot, at 501 MHz.
    void selections_data()
    {
        QTest::addColumn<bool>("zoomed"); ///< from 500…510 MHz, else the full 470…698 MHz
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<std::optional<MHzRange>>("after");
        const std::optional<MHzRange> unchanged = MHzRange{500, 510};
        QTest::newRow("5 points") << true << 156 << 161 << unchanged;
        QTest::newRow("6 points, 0.06 MHz") << true << 156 << 162 << unchanged;
        QTest::newRow("25 points, 0.25 MHz")
            << true << 156 << 181 << std::optional<MHzRange>(MHzRange{501, 501.25});
        // The same two points in the other order must select the same range.
        QTest::newRow("backwards") << true << 181 << 156 << std::optional<MHzRange>(MHzRange{501, 501.25});
        QTest::newRow("6 points of the full range")
            << false << 156 << 162 << std::optional<MHzRange>(MHzRange{492.8, 494.168});
        // The view stays whole, which the model reports as an empty range.
        QTest::newRow("5 points of the full range") << false << 156 << 161 << std::optional<MHzRange>();
        // Beyond the plot the selection ends at its edge.
        QTest::newRow("past the right edge")
            << true << 956 << 1064 << std::optional<MHzRange>(MHzRange{509, 510});
    }
    void selections()
    {
        QFETCH(bool, zoomed);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(std::optional<MHzRange>, after);
        ScanInputPage page;
        QVERIFY(QTest::qWaitForWindowExposed(page.area.get()));
        QCOMPARE(page.chart()->width(), 1066);
        if (zoomed)
            page.model->applyRange({500, 510});
        // Counted after applyRange(), so that the comparison below sees the drag alone.
        const qsizetype before = page.model->zoomHistory().size();
        page.drag(from, to);
        QVERIFY2(sameRange(page.model->viewRange(), after), qPrintable(page.model->viewText()));
        // Worked out from the expected row and not from the model: one history entry if the view
        // should have changed, none if the drag was refused.
        const bool moved =
            !sameRange(after, zoomed ? std::optional<MHzRange>(MHzRange{500, 510}) : std::nullopt);
        QCOMPARE(page.model->zoomHistory().size(), before + (moved ? 1 : 0));
        // range() gives real edges also where viewRange() is empty, so this holds for the full
        // view too. The chart must already have the new range without waiting.
        QCOMPARE(page.chart()->input().minMHz, page.model->range().lowMHz);
    }

    void pansAndDoubleClicks()
    {
        ScanInputPage page;
        QVERIFY(QTest::qWaitForWindowExposed(page.area.get()));
        // The full range cannot be panned.
        page.drag(300, 500, Qt::LeftButton, Qt::AltModifier);
        QCOMPARE(page.model->viewRange(), std::nullopt);
        QVERIFY(page.model->zoomHistory().isEmpty());

        page.model->applyRange({500, 510});
        // 100 pixels to the right are 1 MHz, so 500…510 becomes 499…509. The whole drag makes one
        // history entry.
        page.drag(300, 400, Qt::LeftButton, Qt::AltModifier); // right shows lower frequencies
        QVERIFY(sameRange(page.model->viewRange(), MHzRange{499, 509}));
        QCOMPARE(page.model->zoomHistory().size(), qsizetype(1));
        // 200 pixels to the left are 2 MHz upwards, from 499 to 501. The middle button pans
        // without Alt.
        page.drag(400, 200, Qt::MiddleButton);
        QVERIFY(sameRange(page.model->viewRange(), MHzRange{501, 511}));
        page.drag(500, 100, Qt::MiddleButton); // stops at the full range's end, same span
        page.drag(900, 100, Qt::MiddleButton);
        page.drag(900, 100, Qt::MiddleButton);
        page.drag(900, 100, Qt::MiddleButton);
        QVERIFY(page.model->viewRange());

        // Double-clicking shows the whole range; twice on it records it once.
        QTest::mouseDClick(page.chart(), Qt::LeftButton, {}, QPoint(500, page.y()));
        QCOMPARE(page.model->viewRange(), std::nullopt);
        // Taken after the first double click, which left a zoomed view. The next two both start
        // from the full range and together add one entry.
        const qsizetype entries = page.model->zoomHistory().size();
        QTest::mouseDClick(page.chart(), Qt::LeftButton, {}, QPoint(500, page.y()));
        QTest::mouseDClick(page.chart(), Qt::LeftButton, {}, QPoint(500, page.y()));
        QCOMPARE(page.model->zoomHistory().size(), entries + 1);
    }

    void wheel()
    {
        ScanInputPage page;
        QVERIFY(QTest::qWaitForWindowExposed(page.area.get()));
        page.model->applyRange({500, 510});
        // A notch up with Ctrl zooms in by 0.8 around the pointer (the middle here).
        QVERIFY(!page.wheel(556, {0, 120}, {}, Qt::ControlModifier));
        // The span of 10 MHz becomes 8, laid around 505 MHz. The notch down divides by the same
        // factor and restores 500…510.
        QVERIFY(sameRange(page.model->viewRange(), MHzRange{501, 509}));
        QVERIFY(!page.wheel(556, {0, -120}, {}, Qt::ControlModifier));
        QVERIFY(sameRange(page.model->viewRange(), MHzRange{500, 510}));
        // Around the pointer: the frequency under it stays.
        QVERIFY(!page.wheel(306, {0, 120}, {}, Qt::ControlModifier));
        // x = 306 is a quarter into the plot, at 502.5 MHz. A quarter of the new 8 MHz span lies
        // below it, so the view starts at 502.5 - 2 = 500.5.
        QVERIFY2(sameRange(page.model->viewRange(), MHzRange{500.5, 508.5}),
                 qPrintable(page.model->viewText()));
        // Mainly vertical without Ctrl: the page scrolls, the chart stays.
        QVERIFY(page.wheel(306, {0, -120}, {}, {}));
        QVERIFY(sameRange(page.model->viewRange(), MHzRange{500.5, 508.5}));
        // Sideways with precise deltas pans.
        QVERIFY(!page.wheel(306, {}, {-100, 0}, {}));
        // The view is 8 MHz wide, so one pixel is 0.008 MHz and 100 pixels move it by 0.8 MHz.
        QVERIFY(sameRange(page.model->viewRange(), MHzRange{501.3, 509.3}));
        // Neither the wheel's zooms and pans nor applyRange() have left an entry, unlike the
        // drags.
        QVERIFY(page.model->zoomHistory().isEmpty());
    }

    void hoverLeavesTheLayersAlone()
    {
        ScanInputPage page;
        QVERIFY(QTest::qWaitForWindowExposed(page.area.get()));
        // The first painting must be over before the counters are read, or it would be taken for a
        // redraw caused by hovering.
        QTRY_VERIFY(page.chart()->sweepDraws > 0);
        const int drawn = page.chart()->backgroundDraws + page.chart()->dataDraws + page.chart()->sweepDraws;
        for (int x = 100; x < 1000; x += 150) {
            page.area->hoverAt(QPointF(x, page.y()));
            // Lets pending repaints happen after each step, so a layer redrawn by hovering would
            // show in the sum.
            QVERIFY(WidgetsQuiet::settle());
        }
        // Proves that the hovering took effect; without it the unchanged counters would say
        // nothing.
        QVERIFY(page.chart()->hoverText().startsWith(QLatin1String("Channel")));
        QCOMPARE(page.chart()->backgroundDraws + page.chart()->dataDraws + page.chart()->sweepDraws, drawn);
    }

    void pinchAroundTheMiddle()
    {
        ScanInputPage page;
        QVERIFY(QTest::qWaitForWindowExposed(page.area.get()));
        page.model->applyRange({500, 510});
        page.area->hoverAt(QPointF(156, page.y())); // the pinch ignores the pointer
        // The events carry a position at x = 156, well away from the middle, so a zoom around the
        // pointer would give other edges than those expected.
        const auto pinch = [&page](Qt::NativeGestureType type, double value) {
            const QPointF at(156, page.y());
            QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                      page.chart()->mapToGlobal(at), value, {});
            QApplication::sendEvent(page.chart(), &event);
        };
        pinch(Qt::BeginNativeGesture, 0);
        pinch(Qt::ZoomNativeGesture, 1.0); // twice the magnification
        QVERIFY(sameRange(page.model->viewRange(), MHzRange{502.5, 507.5}));
        // The steps add up: 1 + 1.0 + 0.5 = 2.5, and the 10 MHz at the start of the gesture become
        // 4 MHz around 505. Applied to the current 5 MHz view, the step would give about 3.3 MHz.
        pinch(Qt::ZoomNativeGesture, 0.5); // 2.5 times, of the range it began on
        QVERIFY(sameRange(page.model->viewRange(), MHzRange{503, 507}));
        pinch(Qt::EndNativeGesture, 0);
        // The gesture as a whole is recorded once, however many zoom steps it had.
        QCOMPARE(page.model->zoomHistory().size(), qsizetype(1));
    }

    void keysWhileActive()
    {
        ScanInputPage page;
        auto* field = new QLineEdit(page.area.get());
        field->show();
        // The keys work while the page is the active window, so it is activated and waited for
        // before any key is sent.
        page.area->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.area.get()));
        page.area->hoverAt(QPointF(5, page.y())); // left of the plot: the middle
        QTest::keyClick(page.chart(), Qt::Key_H);
        // H zooms in by 0.8 like a wheel notch: 228 MHz become 182.4 around the middle at 584 MHz.
        // G widens that to the full 228 MHz again, which is reported as no range.
        QVERIFY(sameRange(page.model->viewRange(), MHzRange{492.8, 675.2}));
        QCOMPARE(page.model->zoomHistory().size(), qsizetype(1));
        QTest::keyClick(page.chart(), Qt::Key_G);
        QCOMPARE(page.model->viewRange(), std::nullopt);
        QCOMPARE(page.model->zoomHistory().size(), qsizetype(2));

        // A text field types its letters.
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_H);
        QCOMPARE(field->text(), QStringLiteral("h"));
        QCOMPARE(page.model->viewRange(), std::nullopt);
        // Gives the focus up again, so the field no longer holds back the page's keys in the steps
        // below.
        field->clearFocus();

        // Ctrl+0 is the page's only while zoomed.
        QKeyEvent whole(QEvent::KeyPress, Qt::Key_0, Qt::ControlModifier, QStringLiteral("0"));
        QApplication::sendEvent(page.chart(), &whole);
        QVERIFY(!whole.isAccepted());
        page.model->applyRange({500, 510});
        // A new event is used, since the first one still carries the result of its own delivery.
        QKeyEvent again(QEvent::KeyPress, Qt::Key_0, Qt::ControlModifier, QStringLiteral("0"));
        QApplication::sendEvent(page.chart(), &again);
        QVERIFY(again.isAccepted());
        QCOMPARE(page.model->viewRange(), std::nullopt);
    }

    void zoomBarAtItsLimits()
    {
        ScanInputPage page;
        QVERIFY(QTest::qWaitForWindowExposed(page.area.get()));
        ZoomableSpectrum* s = page.spectrum();
        QVERIFY(!s->defaultButton()->isEnabled() && !s->higherButton()->isEnabled());
        QCOMPARE(s->higherButton()->toolTip(), QStringLiteral("Panning only works in a zoomed view"));

        page.model->applyRange({500, 500.3});
        s->zoomButtons()->inButton()->click();
        // The view narrows from 0.3 to 0.2 MHz around its middle at 500.15. That is the narrowest
        // span, so the button goes off and its help says why.
        QVERIFY(sameRange(page.model->viewRange(), MHzRange{500.05, 500.25}));
        QVERIFY(!s->zoomButtons()->inButton()->isEnabled());
        QCOMPARE(s->zoomButtons()->inButton()->toolTip(),
                 QStringLiteral("Cannot zoom in further – the view is already the narrowest allowed"));

        page.model->applyRange({560, 697});
        s->higherButton()->click();
        // Just 1 MHz is left above 697, so the step is cut to that and the span of 137 MHz is
        // kept.
        QVERIFY(sameRange(page.model->viewRange(), MHzRange{561, 698}));
        QVERIFY(!s->higherButton()->isEnabled());
        QCOMPARE(s->higherButton()->toolTip(),
                 QStringLiteral("The view is already at the right edge of the range"));

        s->zoomButtons()->outButton()->click(); // wider than half the range: all of it
        QCOMPARE(page.model->viewRange(), std::nullopt);
        QVERIFY(!s->defaultButton()->isEnabled());
        QCOMPARE(s->rangeLabel()->text(), QStringLiteral("470.000–698.000 MHz · 228 MHz"));
        s->backButton()->click();
        // Going back returns to the view that zooming out had left.
        QVERIFY(sameRange(page.model->viewRange(), MHzRange{561, 698}));
    }

    void scrollBarUnderTheZoom()
    {
        ScanInputPage page;
        QVERIFY(QTest::qWaitForWindowExposed(page.area.get()));
        ScanScrollBar* bar = page.spectrum()->scrollBar();
        // With the whole range in view there is nothing to scroll, so the bar is hidden until a
        // zoom.
        QVERIFY(!bar->isVisible());
        page.model->applyRange({500, 510});
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->markers(), (QList<double>{550, 606}));
        // A press left of the thumb centres the view there; below the start it shows the start.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(0, 4));
        // Centring 10 MHz on the left end would give 465…475. The view is pushed up to start at
        // 470 and keeps its width.
        QVERIFY(sameRange(page.model->viewRange(), MHzRange{470, 480}));
        QVERIFY(page.model->zoomHistory().isEmpty());
    }

    void scrollBarDrags_data()
    {
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("release");
        QTest::addColumn<double>("lower"); ///< the last lower edge handed on
        // 470…698 MHz over 1000 pixels, 500…510 shown: a 43.9-pixel thumb from x = 131.6.
        QTest::newRow("beside: centred under the pointer") << 800 << 800 << 647.4;
        QTest::newRow("beside, then following it") << 800 << 900 << 670.2;
        QTest::newRow("thumb taken: no move") << 150 << 150 << 500.0;
        // The thumb can travel 1000 - 43.9 = 956.1 pixels for 218 MHz, or 0.228 MHz per pixel. 100
        // pixels therefore move the lower edge from 500 to 522.8, wherever on the thumb it was
        // taken.
        QTest::newRow("thumb dragged: scaled to the free track") << 150 << 250 << 522.8;
        QTest::newRow("thumb dragged back") << 150 << 50 << 477.2;
    }
    void scrollBarDrags()
    {
        QFETCH(int, press);
        QFETCH(int, release);
        QFETCH(double, lower);
        ScanScrollBar bar;
        bar.resize(1000, bar.height());
        bar.setRanges({470, 698}, {500, 510}, {});
        std::optional<double> moved;
        bar.setOnMove([&moved](double lowMHz) { moved = lowMHz; });
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(press, 4));
        QTest::mouseMove(&bar, QPoint(release, 4));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(release, 4));
        // The callback must have run in every row, also where the thumb is pressed and released on
        // the same spot; there it hands on the unchanged 500.
        QVERIFY(moved);
        QVERIFY2(std::abs(*moved - lower) < 0.05, qPrintable(QString::number(*moved)));
        // The labels still show 500…510 after a drag, because the bar reports the new edge and
        // this test's callback does not pass it back through setRanges().
        QCOMPARE(bar.labels(), (QStringList{QStringLiteral("470 MHz"), QStringLiteral("500.000–510.000 MHz"),
                                            QStringLiteral("698 MHz")}));
        setTestLanguage("et");
        // The labels are made when asked for, so the new language shows at once with its decimal
        // comma.
        QCOMPARE(bar.labels().at(1), QStringLiteral("500,000–510,000 MHz"));
    }

private:
    std::unique_ptr<StoreTestEnvironment> m_env;
};

QTEST_MAIN(TestFrequencyScanInput)
#include "tst_frequencyscaninput.moc"
