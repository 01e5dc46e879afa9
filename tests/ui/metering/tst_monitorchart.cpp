// The monitoring chart as drawn: the shared cursor across charts, the
// tooltip only over samples, and the cached layer left alone by the cursor.

#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/metering/MonitorChart.h"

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
