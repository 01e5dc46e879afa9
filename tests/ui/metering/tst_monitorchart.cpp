// The monitoring chart as drawn: the shared cursor across charts, the
// tooltip only over samples, and the cached layer left alone by the cursor.

#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/metering/MonitorChart.h"

#include <QPalette>
#include <QTest>
#include <memory>

namespace {

QList<MonitorChart::Line> monitorChartLines(bool withSamples)
{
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

} // namespace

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
            palette.setColor(QPalette::WindowText, window.lightness() > 128 ? Qt::black : Qt::white);
            QTest::addRow("%s, shared axis", theme) << window << KitColors::secondary(palette) << 4.5;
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
        const double ratio = MonitorChart::contrast(text, MonitorChart::titleBacking(text, ground), ground);
        QVERIFY2(ratio >= least, qPrintable(QString::number(ratio)));
    }

    void chartsSharingTheCursorMoveAndLeaveTogether()
    {
        const QDateTime t0 = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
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
        const int renders = upper.backgroundRenders();

        QTest::mouseMove(&upper, QPoint(20, 50)); // left of the plot
        QCOMPARE(hover.x(), std::optional<double>(upper.plotPt().left()));
        QTest::mouseMove(&upper, QPoint(200, 50));
        QCOMPARE(hover.x(), std::optional<double>(200));
        QVERIFY(upper.tooltipShown());
        QVERIFY(lower.tooltipShown());
        QCOMPARE(lower.tooltipData().rows.size(), 1);
        QVERIFY(lower.tooltipData().rows.first().value.endsWith(QStringLiteral(" dBm")));
        upper.grab();
        QCOMPARE(upper.backgroundRenders(), renders); // the cursor repaints over the cache

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&upper, &leave);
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
        chart.hover()->setX(100);
        QVERIFY(!chart.tooltipShown());
        chart.grab(); // paints the lanes, the empty text and the cursor
        const int renders = chart.backgroundRenders();
        chart.setData(monitorChartLines(true), t0, t0.addSecs(60));
        QVERIFY(chart.tooltipShown());
        chart.grab();
        QCOMPARE(chart.backgroundRenders(), renders + 1);
    }
};

QTEST_MAIN(TestMonitorChart)
#include "tst_monitorchart.moc"
