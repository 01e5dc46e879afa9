// The monitoring chart as drawn: its titles and threshold labels readable in
// both looks, the shared cursor across charts, the tooltip only over
// samples, and the cached layer left alone by the cursor.

#include "foundation/settings/AppAppearance.h"
#include "support/InkContrast.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/metering/MonitorChart.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPalette>
#include <QScopeGuard>
#include <QTest>
#include <memory>

namespace {

// One line, "3/rssi", with a sample a second from 12:00:00 to 12:00:59, or with none. The values
// run from -60 down to -64 and start over: sample 7 has -62. Without samples the line is still
// returned, so the chart has its lane but nothing to read off.
QList<MonitorChart::Line> monitorChartLines(bool withSamples)
{
    // A fixed moment in UTC keeps the time axis independent of the clock and time zone of the
    // machine.
    const QDateTime t0 = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    MonitorSeries rssi;
    for (const MonitorSeries& series : MonitorSeries::all())
        if (series.id == u"rssi")
            rssi = series;
    QList<MonitorSample> samples;
    if (withSamples)
        for (int i = 0; i < 60; ++i) {
            MonitorSample sample;
            sample.time = t0.addSecs(i);
            sample.rssi = -60.0 - i % 5;
            samples.append(sample);
        }
    return {MonitorChart::Line{"3/rssi", "Ear", Qt::green, rssi, samples}};
}

/// One line of every series, with one sample: lanes, axes and thresholds, no strokes.
QList<MonitorChart::Line> everySeries(const QDateTime& t0)
{
    QList<MonitorChart::Line> lines;
    for (const MonitorSeries& series : MonitorSeries::all()) {
        // Only the time is set; the readings keep their defaults.
        MonitorSample sample;
        sample.time = t0;
        // The series id makes each key unique, in the same form as "3/rssi" above.
        lines.append(MonitorChart::Line{"3/" + series.id, "Ear", series.color, series, {sample}});
    }
    return lines;
}

// Four rows, each look at both scales, named like "dark, 150 %". The doubled percent sign is
// needed because addRow() formats its text as printf does.
void looksAndScales()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<double>("factor");
    for (const auto& [look, palette] :
         {std::pair{"light", AppAppearance::lightPalette()}, std::pair{"dark", AppAppearance::darkPalette()}})
        for (const double factor : {1.0, 1.5})
            QTest::addRow("%s, %d %%", look, int(factor * 100)) << palette << factor;
}

} // namespace

// Each test gets a profile of its own. The UI scale isn't put back in cleanup(), so a test that
// changes it has to restore it itself.
class TestMonitorChart : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    // An axis title stands out from its pill in light and dark themes: the
    // secondary grey of a shared axis clearly (it was grey on grey), each
    // series' colour as far as a pill of one of two shades allows.
    void axisTitlesStandOffTheirPill_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<double>("least");
        for (const auto& [theme, window] :
             {std::pair{"light", QColor(0xef, 0xef, 0xef)}, std::pair{"dark", QColor(0x2d, 0x2d, 0x2d)}}) {
            QPalette palette(window);
            // The text colour follows from the window's lightness: 0xef is 239, above 128, and
            // gets black; 0x2d is 45 and gets white. The secondary grey below is taken from this
            // palette, so it differs between the themes.
            palette.setColor(QPalette::WindowText, window.lightness() > 128 ? Qt::black : Qt::white);
            QTest::addRow("%s, shared axis", theme) << window << KitColors::secondary(palette) << 4.5;
            // The series colours are fixed and the same in both themes, so they are held to 2.5,
            // while the grey of a shared axis has to reach 4.5.
            for (const MonitorSeries& series : MonitorSeries::all())
                QTest::addRow("%s, %s", theme, qPrintable(series.id)) << window << series.color << 2.5;
        }
    }
    void axisTitlesStandOffTheirPill()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        QFETCH(double, least);
        // The lanes' shade, black at 25 %, over the window.
        const QColor ground =
            QColor::fromRgbF(window.redF() * 0.75f, window.greenF() * 0.75f, window.blueF() * 0.75f);
        // Over the light window the ground is 239 × 0.75, about 179, and over the dark one about
        // 34. The pill is picked for the text and this ground, and contrast() is given the ground
        // as well, since a pill that lets it through changes shade with it.
        const double ratio = MonitorChart::contrast(text, MonitorChart::titleBacking(text, ground), ground);
        QVERIFY2(ratio >= least, qPrintable(QString::number(ratio)));
    }

    // Every lane's title as painted, every series on the chart: its most
    // telling glyph pixel against the pill's own pixels reads at 4.5:1 (the
    // battery title was violet on a pale pill on the dark look).
    void laneTitlesReadAsPainted_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<double>("factor");
        for (const auto& [theme, window] :
             {std::pair{"light", QColor(0xef, 0xef, 0xef)}, std::pair{"dark", QColor(0x2d, 0x2d, 0x2d)}})
            for (const double factor : {1.0, 1.5})
                QTest::addRow("%s, %d %%", theme, int(factor * 100)) << window << factor;
    }
    void laneTitlesReadAsPainted()
    {
        QFETCH(QColor, window);
        QFETCH(double, factor);
        auto& scale = UIScaleController::shared();
        scale.setFactor(factor);
        // A failed check returns from the function at once, so the factor is put back by a guard.
        // The guard is declared before the root widget and therefore runs after the widget and its
        // chart are gone.
        const auto reset = qScopeGuard([&scale] { scale.setFactor(1.0); });
        const QDateTime t0 = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
        QList<MonitorChart::Line> lines;
        for (const MonitorSeries& series : MonitorSeries::all()) {
            QList<MonitorSample> samples;
            MonitorSample sample;
            sample.time = t0;
            samples.append(sample);
            lines.append(MonitorChart::Line{"3/" + series.id, "Ear", series.color, series, samples});
        }
        QWidget root;
        // The root is registered before the chart is made in it, so the chart is under the scale
        // from the start.
        scale.addRoot(&root);
        auto* chart = new MonitorChart(&root);
        QPalette palette(window);
        palette.setColor(QPalette::WindowText, window.lightness() > 128 ? Qt::black : Qt::white);
        chart->setPalette(palette);
        chart->setData(lines, t0, t0.addSecs(60));
        // The picture grows with the factor, so the lanes have the same size in points at 100 %
        // and at 150 %. The height leaves room for the lanes of every series.
        chart->resize(int(700 * factor), int(900 * factor));
        const QImage image = chart->grab().toImage();

        QFont font = chart->font();
        // Font size, weight and the offsets below have to agree with what the chart paints. They
        // are in points, as are the lane rectangles, and are multiplied by the factor only where
        // pixels are read.
        font.setPixelSize(9);
        font.setWeight(QFont::DemiBold);
        const QFontMetricsF fm(font);
        int titles = 0;
        // A lane can have an axis on the left, on the right or on both sides, and each has its own
        // title; a missing one is skipped.
        for (const MonitorChart::Lane& lane : chart->lanes())
            for (const auto& [axis, right] : {std::pair{lane.left, false}, std::pair{lane.right, true}}) {
                if (!axis)
                    continue;
                ++titles;
                const QString title = axis->series.axisTitle();
                const QRectF measured =
                    fm.boundingRect(QRectF(0, 0, 300, 30), Qt::AlignLeft | Qt::AlignTop, title);
                // The left title starts 4 points inside the lane and the right one ends 4 points
                // inside it: with the lane's right edge at 690 and a title 40 wide, x is 646.
                const double x = right ? lane.rect.right() - 4 - measured.width() : lane.rect.left() + 4;
                const double top = lane.rect.top() + 3;
                // The pill's own shade, in its padding left of the text.
                const QColor pill = image.pixelColor(
                    QPointF((x - 1.5) * factor, (top + 3 + measured.height() / 2) * factor).toPoint());
                // The rectangle is widened to whole pixels and then cut to the image, because
                // pixelColor() must not be asked for a position outside it.
                const QRect text = QRectF(x * factor, (top + 3) * factor, measured.width() * factor,
                                          measured.height() * factor)
                                       .toAlignedRect() &
                                   image.rect();
                // 1 is the lowest contrast there is, that of a colour with itself. The highest
                // value found counts and not an average, since smoothed glyph edges are mixtures
                // of ink and pill and only the core of a stroke shows the full colour. The backing
                // is passed as transparent because the pill's shade, read from the picture,
                // already is the ground.
                double best = 1;
                for (int py = text.top(); py <= text.bottom(); ++py)
                    for (int px = text.left(); px <= text.right(); ++px)
                        best = std::max(
                            best, MonitorChart::contrast(image.pixelColor(px, py), Qt::transparent, pill));
                QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(title).arg(best)));
            }
        // Without lanes or axes the loops would check nothing and pass, so at least five titles
        // must have been seen.
        QVERIFY(titles >= 5);
    }

    // Each threshold's label ("−3 dBFS · near clip", "battery low 20 %",
    // "LQI 1") as painted in the app's two looks: its most telling glyph
    // pixel reads at 4.5:1 on the lane's shade (red and orange on the light
    // look's grey lane measured 1.7 and 1.0, red on the dark one 4.3).
    void thresholdLabelsReadAsPainted_data() { looksAndScales(); }
    void thresholdLabelsReadAsPainted()
    {
        QFETCH(QPalette, palette);
        QFETCH(double, factor);
        auto& scale = UIScaleController::shared();
        scale.setFactor(factor);
        const auto reset = qScopeGuard([&scale] { scale.setFactor(1.0); });
        const QDateTime t0 = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
        QWidget root;
        scale.addRoot(&root);
        auto* chart = new MonitorChart(&root);
        chart->setPalette(palette);
        // Every series is on the chart, so each axis that can carry a threshold is painted.
        chart->setData(everySeries(t0), t0, t0.addSecs(60));
        chart->resize(int(700 * factor), int(900 * factor));
        const QImage image = chart->grab().toImage();
        // The lanes' shade, black at 25 %, over the window.
        const QColor window = palette.color(QPalette::Window);
        const QColor ground =
            QColor::fromRgbF(window.redF() * 0.75f, window.greenF() * 0.75f, window.blueF() * 0.75f);
        // The tones are needed to ask the model for its thresholds, but only label and value are
        // used from the answer. The colour that counts is the one in the picture.
        const MonitorChartModel::Tones tones{KitColors::secondary(palette), KitColors::red(),
                                             KitColors::orange()};

        QFont font = chart->font();
        font.setPixelSize(9);
        // Medium, where the axis titles are demi-bold. With another weight the measured width, and
        // with it the place searched, would be off.
        font.setWeight(QFont::Medium);
        const QFontMetricsF fm(font);
        QStringList seen;
        QStringList low;
        for (const MonitorChart::Lane& lane : chart->lanes())
            for (const auto& [axis, right] : {std::pair{lane.left, false}, std::pair{lane.right, true}}) {
                if (!axis)
                    continue;
                for (const MonitorChartModel::Threshold& threshold :
                     MonitorChartModel::thresholds(axis->id, 20, tones)) {
                    seen << threshold.label;
                    // The same mapping from value to height that belongs to the model, so the
                    // label is looked for beside its own line.
                    const double y = MonitorChartModel::valueY(lane.rect, axis->series, threshold.value);
                    // The label sits above its line unless the line is less than 14 points below
                    // the lane's top, where it goes underneath. In a lane starting at 100, a line
                    // at 110 has its label centred on 117, and one at 130 on 123.
                    const double middle = y - lane.rect.top() < 14 ? y + 7 : y - 7;
                    const double w = fm.horizontalAdvance(threshold.label);
                    // A label stands at the side away from its axis, clear of the axis title: for
                    // a left axis it ends 6 points before the lane's right edge.
                    const double x = right ? lane.rect.left() + 6 : lane.rect.right() - 6 - w;
                    // The rectangle is given in points together with the factor, unlike the titles
                    // above, where the test converts to pixels itself. The labels have no pill, so
                    // they are measured against the lane's shade.
                    const double best = InkContrast::strongest(
                        image, factor, QRectF(x, middle - fm.height() / 2, w, fm.height()), ground);
                    // Faint labels are collected and not failed one by one, so a single run names
                    // them all with their ratios.
                    if (best < KitColors::kTextContrast)
                        low << QStringLiteral("%1 %2").arg(threshold.label).arg(best);
                }
            }
        QVERIFY2(low.isEmpty(), qPrintable(low.join(QStringLiteral(", "))));
        // Exactly three labels across all lanes. This proves that the loops found them, and has to
        // change along with the model's thresholds.
        QCOMPARE(seen.size(), 3);
    }

    void chartsSharingTheCursorMoveAndLeaveTogether()
    {
        const QDateTime t0 = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
        // Declared before the charts, which are given its address, so it outlives them.
        MonitorHover hover;
        MonitorChart upper;
        MonitorChart lower;
        for (MonitorChart* chart : {&upper, &lower}) {
            chart->setHover(&hover);
            chart->setData(monitorChartLines(true), t0, t0.addSecs(60));
            chart->resize(400, 200);
            chart->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&upper));
        // Read once the upper chart is on screen, so that the count covers the painting done on
        // showing it.
        const int renders = upper.backgroundRenders();

        QTest::mouseMove(&upper, QPoint(20, 50)); // left of the plot
        // A position left of the plot is moved to the plot's left edge and not dropped; the next
        // one, 200, lies inside and is kept as it is.
        QCOMPARE(hover.x(), std::optional<double>(upper.plotPt().left()));
        QTest::mouseMove(&upper, QPoint(200, 50));
        QCOMPARE(hover.x(), std::optional<double>(200));
        QVERIFY(upper.tooltipShown());
        // The mouse never was over the lower chart. Its tooltip follows from the shared position
        // alone, with one row for its one line.
        QVERIFY(lower.tooltipShown());
        QCOMPARE(lower.tooltipData().rows.size(), 1);
        QVERIFY(lower.tooltipData().rows.first().value.endsWith(QStringLiteral(" dBm")));
        // grab() forces a repaint with the cursor in its new place. An unchanged count means that
        // the layer with axes and lines was reused.
        upper.grab();
        QCOMPARE(upper.backgroundRenders(), renders); // the cursor repaints over the cache

        QEvent leave(QEvent::Leave);
        // sendEvent() delivers at once, so the checks need no waiting, and it doesn't take
        // ownership, so the event may live on the stack.
        QCoreApplication::sendEvent(&upper, &leave);
        // Leaving clears the shared position itself, which is why the other chart's tooltip goes
        // too.
        QVERIFY(!hover.x());
        QVERIFY(!upper.tooltipShown());
        QVERIFY(!lower.tooltipShown());
    }

    void noSamplesShowTheCursorButNoTooltip()
    {
        const QDateTime t0 = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
        MonitorChart chart;
        chart.setData(monitorChartLines(false), t0, t0.addSecs(60));
        chart.setEmptyText(QStringLiteral("No data yet – wait a few seconds."));
        chart.resize(400, 200);
        // No hover was handed in, so the chart's own is used. Setting it directly needs neither a
        // mouse nor a window on screen.
        chart.hover()->setX(100);
        QVERIFY(!chart.tooltipShown());
        chart.grab(); // paints the lanes, the empty text and the cursor
        // Taken after the first grab, so that the layer painted for the empty chart is already
        // counted.
        const int renders = chart.backgroundRenders();
        chart.setData(monitorChartLines(true), t0, t0.addSecs(60));
        // The cursor hasn't moved since: new data alone must bring up the tooltip where it rests,
        // at 100.
        QVERIFY(chart.tooltipShown());
        chart.grab();
        // New samples make the cached layer stale, so it is painted again, exactly once.
        QCOMPARE(chart.backgroundRenders(), renders + 1);
    }
};

QTEST_MAIN(TestMonitorChart)
#include "tst_monitorchart.moc"
