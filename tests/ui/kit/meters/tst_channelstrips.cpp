/*
 * Checks the channel strips' frame, summary bar, scale and meter by painting them, measuring their
 * fonts and reading their state. init() clears the settings and the remembered heights before each
 * run, so the tests can change both without affecting one another. Layout tests show real windows
 * and wait for them, while the meter's animation and peak hold run on a manual clock that the test
 * advances. Settings are changed in the middle of a test to show that existing widgets follow
 * them.
 */
#include "foundation/kit/StripHeightMemory.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/meters/StripMeter.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A column of labels without outer margins, so its height depends on the number of rows and the
// layout's spacing. The test on height groups uses this to get a short and a tall strip.
QWidget* rows(int count)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < count; ++i)
        v->addWidget(new QLabel(QStringLiteral("row %1").arg(i), w));
    return w;
}
// Reads the painted header colour near the lower left corner. QRect::bottom() is already the last
// row inside the rectangle, so this is the row above it. The point is used directly as an image
// pixel, which assumes one device pixel per widget unit.
QColor headerPixel(ChannelStripFrame& f)
{
    const QImage img = f.grab().toImage();
    const QRect h = f.headerRect();
    return img.pixelColor(h.left() + 3, h.bottom() - 1);
}
} // namespace

class TestChannelStrips : public QObject
{
    Q_OBJECT
    TestProfile m_profile;

private Q_SLOTS:
    // QTest calls this before each test function and each data row. Tests leave settings behind,
    // such as tooltips off or a peak hold of 0, and those would change the results of later ones.
    void init()
    {
        UserDefaults::standard().remove(QStringLiteral("set.stripsAlwaysDark"));
        UserDefaults::standard().remove(QStringLiteral("set.peakHold"));
        UserDefaults::standard().remove(QStringLiteral("set.tooltips"));
        // A group's height never shrinks, so one remembered from an earlier run would decide the
        // result of the next.
        SharedInstance<StripHeightMemory>::reset();
    }

    void widthsFollowTheSize_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("width");
        QTest::newRow("compact") << 0 << 100;
        QTest::newRow("normal") << 1 << 128;
        QTest::newRow("large") << 2 << 160;
    }
    void widthsFollowTheSize()
    {
        QFETCH(int, raw);
        QFETCH(int, width);
        // fromRaw() gives an optional that is dereferenced unchecked, so the data rows may only
        // hold raw values it knows: 0, 1 and 2.
        ChannelStripFrame f(QStringLiteral("Vocal"), *StripSize::fromRaw(raw));
        QCOMPARE(f.width(), width);
        // The minimum equals the width, so a layout can't squeeze the strip below its size.
        QCOMPARE(f.minimumWidth(), width);
    }

    void alertHeadersAndTips()
    {
        ChannelStripFrame f(QStringLiteral("Vocal"));
        f.setContent(rows(2));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QColor plain = headerPixel(f);
        f.setStripAlert(StripAlert{1, QStringLiteral("Low battery")});
        const QColor warning = headerPixel(f);
        // Bounds instead of an exact colour. The green part tells the two alerts apart: between
        // 110 and 190 is orange for level 1, below 110 is red for level 2.
        QVERIFY2(warning.red() > 200 && warning.green() > 110 && warning.green() < 190 && warning.blue() < 90,
                 qPrintable(warning.name()));
        f.setStripAlert(StripAlert{2, QStringLiteral("No RF")});
        const QColor error = headerPixel(f);
        QVERIFY2(error.red() > 200 && error.green() < 110, qPrintable(error.name()));
        QVERIFY(plain != warning);

        f.setStatusTip(QStringLiteral("S"));
        f.setNote(QStringLiteral("N"));
        // The tip joins the alert's text, the status tip and the note in this order, one per line.
        QCOMPARE(f.headerTip(), QStringLiteral("No RF\nS\nN"));
        // No event loop runs before the next check, so headerTip() has to respect the setting at
        // the moment it is called.
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        QCOMPARE(f.headerTip(), QString());
    }

    void forcedDarkFollowsTheSettingLive()
    {
        ChannelStripFrame f(QStringLiteral("Vocal"));
        f.setContent(rows(1));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!StripColorScheme::isDark(&f));
        const QImage light = f.grab().toImage();
        UserDefaults::standard().set(QStringLiteral("set.stripsAlwaysDark"), true);
        // The change must have arrived by the time set() returns, as nothing here waits for it.
        // The content has to follow along with the frame, or its labels would keep colours meant
        // for the other background.
        QVERIFY(StripColorScheme::isDark(&f));
        QVERIFY(StripColorScheme::isDark(f.content()));
        const QImage dark = f.grab().toImage();
        // A point 6 pixels above the lower edge, where the strip's body is painted and not its
        // header.
        const QPoint body(f.width() / 2, f.height() - 6);
        QVERIFY(light.pixelColor(body).lightness() > 200);
        QVERIFY(dark.pixelColor(body).lightness() < 60);
        UserDefaults::standard().set(QStringLiteral("set.stripsAlwaysDark"), false);
        QVERIFY(!StripColorScheme::isDark(&f));
    }

    void heightGroupKeepsTheTallestAndNeverShrinks()
    {
        QWidget page;
        auto* row = new QHBoxLayout(&page);
        auto* shortStrip = new ChannelStripFrame(QStringLiteral("A"), StripSize::compact);
        auto* tallStrip = new ChannelStripFrame(QStringLiteral("B"), StripSize::compact);
        shortStrip->setContent(rows(1));
        tallStrip->setContent(rows(5));
        // Aligned to the top, because the row layout would otherwise stretch both strips to one
        // height and the comparison below would pass even without a height key.
        row->addWidget(shortStrip, 0, Qt::AlignTop);
        row->addWidget(tallStrip, 0, Qt::AlignTop);
        shortStrip->setHeightKey(QStringLiteral("test.compact"));
        tallStrip->setHeightKey(QStringLiteral("test.compact"));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The shared height may take a few passes of the event loop to reach both strips, so the
        // comparison is retried until it holds or times out.
        QTRY_COMPARE(shortStrip->height(), tallStrip->height());
        const int tall = tallStrip->height();
        QVERIFY(tall >= int(tallStrip->naturalHeightPt()));
        tallStrip->setContent(rows(1)); // content gets shorter: the height stays
        // Lets pending layout work finish first. Otherwise the height might look unchanged only
        // because the shorter content had not been laid out yet.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(tallStrip->height(), tall);
        QCOMPARE(shortStrip->height(), tall);
        const auto stored = StripHeightMemory::shared().height(QStringLiteral("test.compact"));
        // The remembered height is a whole number: rounding it up changes nothing.
        QVERIFY(stored && *stored == std::ceil(*stored));
    }

    void summaryBar()
    {
        StripSummaryBar bar;
        bar.setItems({QStringLiteral("8 channels"), QStringLiteral("2 warnings")});
        QCOMPARE(bar.text(), QStringLiteral("8 channels \u00B7 2 warnings"));
        // isHidden() and not isVisible(): the bar itself is not shown yet, so isVisible() would be
        // false for the button in either case.
        QVERIFY(bar.identifyButton()->isHidden());
        int identified = 0;
        // Setting a callback is what brings the button out. It becomes visible together with the
        // bar.
        bar.setOnIdentifyAll([&] { ++identified; });
        bar.show();
        QVERIFY(bar.identifyButton()->isVisible());
        QCOMPARE(bar.identifyButton()->text(), QStringLiteral("Identify all"));
        bar.identifyButton()->click();
        QCOMPARE(identified, 1);
        // An empty list gives an empty text, with no separator left over.
        bar.setItems({});
        QCOMPARE(bar.text(), QString());
    }

    void scaleNumbersFitInsideTheScale_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<double>("factor");
        QTest::newRow("compact") << 0 << 1.0;
        QTest::newRow("normal") << 1 << 1.0;
        QTest::newRow("large") << 2 << 1.0;
        QTest::newRow("normal at 150 %") << 1 << 1.5;
    }
    void scaleNumbersFitInsideTheScale()
    {
        QFETCH(int, raw);
        QFETCH(double, factor);
        auto& scaling = UIScaleController::shared();
        // The factor belongs to the shared controller and outlives this test, which is why the end
        // of the function puts it back to 1.0.
        scaling.setFactor(factor);
        QWidget root;
        scaling.addRoot(&root);
        const StripSize size = *StripSize::fromRaw(raw);
        // Scale and meter get the same size and the same range of -60 to 0, so a height in one can
        // be compared with a height in the other.
        auto* scale = new StripScale({0, -20, -40, -60}, {-60, 0}, size, &root);
        auto* meter =
            new StripMeter({-60, 0}, QStringLiteral("AF"), size, StripMeterStyle::audioZones(), &root);
        scale->resize(scale->sizeHint());
        meter->resize(meter->sizeHint());
        // Every sign takes one width, the minus as a digit: the numbers line up and never jitter.
        QVERIFY(qAbs(scale->labelRect(-20).width() - 3 * scale->labelRect(0).width()) < 0.01);
        const QRectF inside(QPointF(0, 0), QSizeF(scale->size()));
        for (double mark : {0.0, -20.0, -40.0, -60.0}) {
            const QRectF label = scale->labelRect(mark);
            QVERIFY2(inside.contains(label), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                                            .arg(mark)
                                                            .arg(label.x())
                                                            .arg(label.y())
                                                            .arg(label.width())
                                                            .arg(label.height())
                                                            .arg(scale->width())
                                                            .arg(scale->height())));
            // Each number sits centred on its height in the meter's column.
            const double markY =
                meter->columnRect().bottom() - meter->columnRect().height() * (mark + 60) / 60;
            // The mark's share of the column is counted from the bottom: -20 gives (-20 + 60) /
            // 60, two thirds of the way up. That height must fall within the label, less than half
            // its height from the centre.
            QVERIFY(qAbs(label.center().y() - markY) < label.height() / 2);
        }
        scaling.setFactor(1.0);
    }

    void captionAndReadoutFitTheMeter_data()
    {
        QTest::addColumn<int>("raw");
        QTest::newRow("compact") << 0;
        QTest::newRow("normal") << 1;
        QTest::newRow("large") << 2;
    }
    void captionAndReadoutFitTheMeter()
    {
        QFETCH(int, raw);
        const StripSize size = *StripSize::fromRaw(raw);
        StripMeter m({-100, -40}, QStringLiteral("AF"), size, StripMeterStyle::rfZones());
        m.resize(m.sizeHint());
        m.setActive(true);
        // The low end of the range is also its longest reading, four signs, and so the hardest one
        // to fit.
        m.setValue(-100);
        // The caption shares its line with the lamp, so 7 scaled points are added to the text's
        // width.
        const double lamp = UIScale::pt(&m, 5 + 2);
        QVERIFY(QFontMetricsF(m.captionFont()).horizontalAdvance(QStringLiteral("AF")) + lamp <= m.width());
        QVERIFY(QFontMetricsF(m.readoutFont()).horizontalAdvance(QStringLiteral("-100")) <= m.width());
        // Short texts keep the full size.
        m.setValue(-50);
        // After the long reading the font must return to full size: shrinking depends on the
        // current text and is not kept.
        QCOMPARE(m.readoutFont().pointSizeF(), UIScale::font(&m, size.bodyFontPt()).pointSizeF());
        // Every reading of two digits takes one width, so a changing level does not jitter.
        const QFontMetricsF readout(m.readoutFont());
        // In a font with proportional digits a 1 is usually narrower than an 8, so this pair would
        // reveal it.
        QCOMPARE(readout.horizontalAdvance(QStringLiteral("-11")),
                 readout.horizontalAdvance(QStringLiteral("-88")));
    }

    void meterRisesFastFallsSlowly()
    {
        // Created before the meter, so it is also destroyed after it. Time for the animation then
        // moves only through advance().
        ScopedManualClock guard;
        StripMeter m({-60, 0}, QStringLiteral("AF"), StripSize::normal, StripMeterStyle::audioZones());
        m.setValue(-40);
        m.show(); // appearing shows the value without animation
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        // -40 lies 20 above the bottom of a range of 60, so a third of the column is filled.
        QVERIFY(qAbs(m.drawnFraction() - 20.0 / 60.0) < 1e-9);
        m.setValue(-10);
        QVERIFY(m.animating());
        guard.clock.advance(25);
        // Halfway through the 50 ms rise from 0.33 to 0.83. The wide bounds leave the curve's
        // shape open and only ask that it is under way.
        QVERIFY(m.drawnFraction() > 0.4 && m.drawnFraction() < 0.8);
        guard.clock.advance(25);
        QVERIFY(qAbs(m.drawnFraction() - 50.0 / 60.0) < 1e-9);
        m.setValue(-40);
        guard.clock.advance(150);
        // The fall is slower: after 150 ms the column is still above its goal, and only after 300
        // ms has it arrived.
        QVERIFY(m.drawnFraction() > 20.0 / 60.0 + 0.01);
        guard.clock.advance(150);
        QVERIFY(qAbs(m.drawnFraction() - 20.0 / 60.0) < 1e-9);
        QVERIFY(!m.animating());
        // The step is 0.05 of a range of 60, about 0.0008 of the scale. The readout rounds to the
        // same whole number as before.
        m.setValue(-40.05); // below 0.002 of the scale: no animation
        QVERIFY(!m.animating());
        QCOMPARE(m.readoutText(), QStringLiteral("-40"));
        m.setValue(std::nullopt);
        // Without a value the readout is a dash, and the held maximum goes too.
        QCOMPARE(m.readoutText(), QStringLiteral("\u2013"));
        QVERIFY(!m.heldValue());
    }

    void peakHoldReadsTheSettingAtEachChange()
    {
        ScopedManualClock guard;
        StripMeter m({-60, 0}, QStringLiteral("AF"), StripSize::compact, StripMeterStyle::audioZones());
        m.show();
        m.setValue(-10);
        guard.clock.advance(1000);
        m.setValue(-30);
        // One second after the maximum of -10 the lower value has not replaced it. init() removed
        // the setting, so this is the default hold time.
        QCOMPARE(m.heldValue(), -10.0);
        guard.clock.advance(600); // 1.6 s after the maximum
        m.setValue(-35);
        // Once the hold has run out, the held value falls to the current one, -35, and not to the
        // -30 seen in between.
        QCOMPARE(m.heldValue(), -35.0);
        // A hold of 0 switches it off, and the existing meter notices at its next setValue().
        UserDefaults::standard().set(QStringLiteral("set.peakHold"), 0);
        m.setValue(-20);
        QVERIFY(!m.heldValue());
        m.setPeak(-5); // the caller's peak wins
        QCOMPARE(m.heldValue(), -5.0);
    }
};

QTEST_MAIN(TestChannelStrips)
#include "tst_channelstrips.moc"
